/*
 * Runs the presentation QML tests against a live tab interface: Setup creates a Fixture once the
 * application exists and hands QML its InterfaceBridge as `ui` and the Fixture itself as `model`.
 * The Fixture builds a 390 by 844 scene whose window holds a tab bar of seven navigation stacks,
 * and a 16 ms timer syncs the bridge so QML sees each change. Tests drive the interface through
 * the bridge and through the Fixture's Q_INVOKABLEs, which present menus, alerts, sheets and
 * popovers and report back stacks, tabs, the log and presented titles. ListScreen and
 * OptionsScreen are the screens shown, and reset() restores the starting state between tests.
 */
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTimer>
#include <QtQuickTest>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/FittedHeights.h"
#include "gui/QtRunLoop.h"
#include "gui/bridge/ArtworkStore.h"
#include "gui/bridge/InterfaceBridge.h"
#include "gui/bridge/MenuModel.h"
#include "gui/symbols/QmlSymbols.h"
#include "kit/ui/HVCollectionViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/CellRegistration.h"
#include "platform/ui/CollectionLayout.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/Device.h"
#include "platform/ui/DiffableDataSource.h"
#include "platform/ui/HeaderView.h"
#include "platform/ui/ListConfiguration.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Scene.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace {

namespace ui = platform::ui;

// A list screen of a few rows; a tap on a row pushes a screen named after it.
class ListScreen : public ui::CollectionViewController {
 public:
  // The rows are given up front and shown in one section whose identifier is the empty string,
  // under a plain list layout.
  ListScreen(std::string title, std::vector<std::string> rows)
      : ui::CollectionViewController(ui::CollectionLayout::list(ui::ListConfiguration())),
        rows_(std::move(rows)) {
    setTitle(std::move(title));
  }

  // The data source is built here rather than in the constructor because it needs the loaded
  // collection view; its cell provider forwards to rowCells_, so each item string is both the
  // identity of its row and its text.
  void viewDidLoad() override {
    auto view = collectionView();
    source_ = std::make_shared<ui::DiffableDataSource<std::string, std::string>>(
        view, [this](ui::CollectionView& v, ui::IndexPath path, const std::string& item) {
          return rowCells_.dequeueConfiguredReusableCell(v, path, item);
        });
    view->setDataSource(source_);
    // shared_from_this needs the screen to be owned by a shared_ptr by the time it loads, which
    // every make_shared in this file ensures; the screen is its own delegate so it hears taps.
    view->setDelegate(std::static_pointer_cast<ListScreen>(shared_from_this()));
    ui::DiffableDataSourceSnapshot<std::string, std::string> snapshot;
    snapshot.appendSections({""});
    snapshot.appendItems(rows_);
    // Applied without animation, so the rows are in place as soon as the view loads.
    source_->apply(snapshot, false);
  }

  // A tap on row 0 of the Playlists tab pushes a ListScreen titled "Playlists 1" with a single
  // "Detail" row, and a tap on that pushes one titled "Detail", so a stack can be made as deep as
  // a test needs.
  void collectionViewDidSelectItemAtIndexPath(ui::IndexPath path) override {
    // Outside a navigation stack a tap does nothing; rows_.at throws rather than reading past the
    // rows for an index the list does not have.
    if (const auto stack = navigationController())
      stack->pushViewController(
          std::make_shared<ListScreen>(rows_.at(path.item), std::vector<std::string>{"Detail"}),
          true);
  }

 private:
  // The rows in the order given; each names the screen pushed from it.
  std::vector<std::string> rows_;
  // Held here so the data source lives as long as the screen.
  std::shared_ptr<ui::DiffableDataSource<std::string, std::string>> source_;
  // Each row shows its string as the text of a subtitle-style list cell, registered under the
  // reuse name "Row".
  ui::CellRegistration<ui::CollectionViewCell, std::string> rowCells_{
      "Row", [](ui::CollectionViewCell& cell, ui::IndexPath, const std::string& item) {
        auto content = ui::ListContentConfiguration::subtitleCell();
        content.text = ui::StyledString(item);
        cell.setContentConfiguration(content);
      }};
};

// A list screen under a header with "Display" and "Options" buttons: Display presents a
// screen in a popover, Options an action sheet, each from its button (the action sheet's
// arrow may point where `arrows` allows).
class OptionsScreen : public hvkit::HVCollectionViewController {
 public:
  // Unlike ListScreen it takes no rows: viewDidLoad makes thirty from the title.
  explicit OptionsScreen(std::string title) { setTitle(std::move(title)); }

  // Read each time the action sheet is presented, so a change takes effect on the next tap; the
  // Fixture sets it from QML and reset() puts it back to Any.
  ui::PopoverArrowDirection arrows = ui::PopoverArrowDirection::Any;

  // Calls the base first, then replaces its layout with a list whose sections carry
  // secondaryActionHeaderItem() as a boundary header, the header that holds the two buttons.
  void viewDidLoad() override {
    HVCollectionViewController::viewDidLoad();
    const auto view = collectionView();
    // The header provider and the button actions keep only this weak pointer: they are held,
    // through source_, by this screen, so a strong one would keep the screen alive through its own
    // member.
    const std::weak_ptr<OptionsScreen> weak =
        std::static_pointer_cast<OptionsScreen>(shared_from_this());
    view->setCollectionViewLayout(std::make_shared<ui::CollectionLayout>(
        [](std::size_t, const ui::LayoutEnvironment& environment) {
          return ui::LayoutSection::list(ui::ListConfiguration(), environment);
        },
        0.0, std::vector<ui::LayoutBoundarySupplementaryItem>{secondaryActionHeaderItem()}));
    source_ = std::make_shared<ui::DiffableDataSource<std::string, std::string>>(
        view, [this](ui::CollectionView& v, ui::IndexPath path, const std::string& item) {
          return rowCells_.dequeueConfiguredReusableCell(v, path, item);
        });
    source_->setSupplementaryViewProvider(
        [weak](ui::CollectionView&, const std::string& kind,
               ui::IndexPath indexPath) -> std::shared_ptr<ui::CollectionReusableView> {
          // Once the screen is gone no view is made and null is returned.
          const auto self = weak.lock();
          auto made =
              self ? self->dequeueReusableSupplementaryViewOfKind(kind, indexPath) : nullptr;
          auto header = std::dynamic_pointer_cast<ui::HeaderView>(made);
          // Any view that is not a HeaderView is returned untouched.
          if (!header) return made;
          // Sets a button's title and its touch-up action; used for both header buttons each time
          // a header is made.
          const auto button = [](ui::Button& target, std::string title, auto tapped) {
            ui::ButtonConfiguration configuration;
            configuration.title = std::move(title);
            target.setConfiguration(configuration);
            target.addAction(ui::ControlEvent::TouchUpInside, tapped);
          };
          // Display and Options pass the tapped button on, so the popover and the action sheet
          // point at the header that was actually tapped.
          button(*header->primaryButton(), "Display", [weak](ui::Control& control) {
            if (const auto screen = weak.lock()) screen->presentDisplay(control);
          });
          button(*header->secondaryButton(), "Options", [weak](ui::Control& control) {
            if (const auto screen = weak.lock()) screen->presentOptions(control);
          });
          return made;
        });
    view->setDataSource(source_);
    ui::DiffableDataSourceSnapshot<std::string, std::string> snapshot;
    snapshot.appendSections({""});
    std::vector<std::string> rows;
    // Thirty rows, "Artists 1" to "Artists 30" on the Artists tab, enough for the header to scroll
    // out of view.
    for (int i = 1; i <= 30; ++i)
      rows.push_back(title() + " " + std::to_string(i));
    snapshot.appendItems(rows);
    source_->apply(snapshot, false);
  }

  // Title and Artist only close the sheet; none of the three actions records anything in the
  // Fixture's log.
  void presentOptions(ui::Control& button) {
    auto sheet = ui::AlertController::make("Sort", "", ui::AlertControllerStyle::ActionSheet);
    sheet->addAction("Title", ui::AlertActionStyle::Default, [](ui::AlertAction&) {});
    sheet->addAction("Artist", ui::AlertActionStyle::Default, [](ui::AlertAction&) {});
    sheet->addAction("Cancel", ui::AlertActionStyle::Cancel, [](ui::AlertAction&) {});
    // The arrow limit and the source button are set before presenting, so the sheet is placed
    // against that button.
    sheet->setPermittedArrowDirections(arrows);
    sheet->setPopoverSource(button.shared_from_this());
    // Kept weakly so presentOptionsAgain can reuse the button without keeping it alive once its
    // header is gone.
    lastOptions_ = std::static_pointer_cast<ui::Control>(button.shared_from_this());
    present(sheet, true);
  }

  // The popover holds its own navigation stack, so a tap on List or Grid pushes inside the popover
  // rather than on the Artists stack.
  void presentDisplay(ui::Control& button) {
    auto stack = ui::NavigationController::withRoot(
        std::make_shared<ListScreen>("Display", std::vector<std::string>{"List", "Grid"}));
    stack->setModalPresentationStyle(ui::ModalPresentationStyle::Popover);
    // Asks for a 320 by 260 point popover.
    stack->setPreferredContentSize({320, 260});
    stack->setPopoverSource(button.shared_from_this());
    present(stack, true);
  }

  // The action sheet again from the button last tapped, wherever it is now (its header may
  // have scrolled away); false when none was tapped.
  bool presentOptionsAgain() {
    // lock() yields null both when no button was tapped and when the tapped one has since been
    // destroyed; either way nothing is presented.
    const auto button = lastOptions_.lock();
    if (button) presentOptions(*button);
    return button != nullptr;
  }

 private:
  std::weak_ptr<ui::Control> lastOptions_;
  std::shared_ptr<ui::DiffableDataSource<std::string, std::string>> source_;
  ui::CellRegistration<ui::CollectionViewCell, std::string> rowCells_{
      "Row", [](ui::CollectionViewCell& cell, ui::IndexPath, const std::string& item) {
        auto content = ui::ListContentConfiguration::cell();
        content.text = ui::StyledString(item);
        cell.setContentConfiguration(content);
      }};
};

// A window of seven tabs, each a stack with a list (Playlists' list is long enough to
// scroll; Artists' is an OptionsScreen), driven by QML as the program's window is; QML reads the
// model's state back through the Q_INVOKABLEs (as `model`).
class Fixture : public QObject {
  Q_OBJECT

 public:
  // Installs the Qt-driven run loop as the main run loop before any scene, window or controller is
  // made.
  Fixture() {
    loop_ = std::make_shared<orvane::gui::QtRunLoop>();
    platform::foundation::RunLoop::setMain(loop_);
    // A 390 by 844 point screen shared by the scene and its one window.
    const platform::graphics::Rect bounds{{}, {390, 844}};
    scene_ = std::make_shared<ui::Scene>(bounds);
    window_ = std::make_shared<ui::Window>(bounds);
    scene_->addWindow(window_);
    tabs_ = std::make_shared<ui::TabBarController>();
    std::vector<std::shared_ptr<ui::ViewController>> stacks;
    for (const char* name :
         {"Library", "Playlists", "Artists", "Albums", "Songs", "Genres", "Composers"}) {
      std::vector<std::string> rows;
      // Playlists gets 40 rows and every other tab 2; these names, in this order, are also the
      // first order that firstOrder() and reset() restore.
      const int count = std::string_view(name) == "Playlists" ? 40 : 2;
      for (int i = 1; i <= count; ++i)
        rows.push_back(std::string(name) + " " + std::to_string(i));
      std::shared_ptr<ui::ViewController> root;
      // Artists gets an OptionsScreen, kept in options_ so its arrows can be set; the rows built
      // for it go unused because that screen makes its own.
      if (std::string_view(name) == "Artists")
        root = options_ = std::make_shared<OptionsScreen>(name);
      else
        root = std::make_shared<ListScreen>(name, std::move(rows));
      auto stack = ui::NavigationController::withRoot(root);
      // Every tab shows the same symbol, so only the title tells the tabs apart.
      stack->tabBarItem().setTitle(name);
      stack->tabBarItem().setSymbolName("music.note");
      stacks.push_back(stack);
    }
    tabs_->setViewControllers(stacks);
    window_->setRootViewController(tabs_);
    window_->makeKeyAndVisible();
    // The bridge is made last, once the window holds the whole tab interface.
    bridge_ = std::make_unique<orvane::gui::InterfaceBridge>(window_, artwork_);
    // The timer is a member and lives as long as the Fixture; each 16 ms tick calls sync, about 60
    // times a second.
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, bridge_.get(), &orvane::gui::InterfaceBridge::sync);
    frames_.start();
  }

  // Stops the ticks before the bridge is destroyed so no sync is started after it goes, then hides
  // the window and clears the main run loop set in the constructor.
  ~Fixture() override {
    frames_.stop();
    bridge_.reset();
    window_->setHidden(true);
    platform::foundation::RunLoop::setMain(nullptr);
  }

  // Handed to QML as `ui`; the Fixture keeps ownership.
  orvane::gui::InterfaceBridge* bridge() const { return bridge_.get(); }

  // Back to the first tab's root with nothing presented and the tabs in their first order.
  Q_INVOKABLE void reset() {
    // Each pass dismisses whatever the tab bar presents, without animation, until nothing is
    // presented; a controller still being presented or dismissed ends the loop instead and may
    // stay shown.
    while (const auto presented = tabs_->presentedViewController()) {
      if (presented->isBeingPresented() || presented->isBeingDismissed()) break;
      presented->dismiss(false);
    }
    // Ends any tab customizing so the order can be checked and changed from code.
    tabs_->endCustomizingTabBar();
    auto order = tabs_->viewControllers();
    // Sorts a copy by each tab's place among the seven first names; a tab whose title is not among
    // them sorts last.
    std::sort(order.begin(), order.end(),
              [this](const auto& a, const auto& b) { return firstOrder(a) < firstOrder(b); });
    if (order != tabs_->viewControllers()) {
      tabs_->beginCustomizingTabBar();
      // Moves the tab that belongs at slot i into it, reading the current order afresh each time
      // because every move shifts the others; for [Playlists, Library, ...], i = 0 finds Library
      // at 1 and moves it to 0, and later slots already match.
      for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& tabs = tabs_->viewControllers();
        const auto at = std::find(tabs.begin(), tabs.end(), order[i]) - tabs.begin();
        tabs_->moveViewController(static_cast<std::size_t>(at), i);
      }
      tabs_->endCustomizingTabBar();
    }
    // Pops every tab's stack and the More stack to their roots, so a test starts with no pushed
    // screens anywhere.
    for (const auto& tab : tabs_->viewControllers())
      if (const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(tab))
        stack->popToRootViewController(false);
    tabs_->moreNavigationController()->popToRootViewController(false);
    // Selects Library, the tab now at index 0.
    tabs_->setSelectedIndex(0);
    // Reduce Motion, the action sheet's arrow limit, the log, the menu and the alert go back to
    // how they were at start.
    ui::Device::current().setReduceMotionEnabled(false);
    options_->arrows = ui::PopoverArrowDirection::Any;
    log_.clear();
    menu_.reset();
    alert_.reset();
    // Syncs at once so QML sees the reset state without waiting for the next timer tick.
    bridge_->sync();
  }

  // True while a presentation or a push or pop is still under way.
  Q_INVOKABLE bool transitioning() const {
    // Walks the chain of presented controllers from the tab bar; any one being presented or
    // dismissed counts as a transition.
    for (auto shown = tabs_->presentedViewController(); shown;
         shown = shown->presentedViewController()) {
      if (shown->isBeingPresented() || shown->isBeingDismissed()) return true;
      // A controller that reports itself as its own presented one would loop forever, so the walk
      // stops there.
      if (shown == shown->presentedViewController()) break;
    }
    // Then checks whether the shown stack is in the middle of a push or pop.
    const auto stack = shownStack();
    return stack && stack->isInTransition();
  }

  // --- Menus
  // Sort options as a titled single-selection group, Shuffle, a submenu, a destructive and
  // a disabled entry, and a hidden one.
  Q_INVOKABLE QObject* makeMenu() {
    // Each action appends its title to the log when run, so QML can check which entries fired and
    // in what order.
    auto record = [this](ui::Action& action) { log_ << QString::fromStdString(action.title()); };
    using Contents = ui::Action::Contents;
    // Kept in menu_ so actionState() can look actions up after QML has used the menu.
    menu_ = ui::Menu::make(
        {ui::Menu::make(
             {.title = "Sort By", .options = {.displayInline = true, .singleSelection = true}},
             {ui::Action::make({.title = "Title", .state = ui::MenuElementState::On}, record),
              ui::Action::make({.title = "Artist"}, record)}),
         ui::Action::make({.title = "Shuffle", .image = ui::SymbolImage{.name = "shuffle"}},
                          record),
         ui::Menu::make({.title = "Add to Playlist"},
                        {ui::Action::make({.title = "Road Trip"}, record),
                         ui::Action::make({.title = "Quiet"}, record)}),
         ui::Action::make(Contents{.title = "Secret", .attributes = {.hidden = true}}, record),
         ui::Menu::inlineGroup(
             {ui::Action::make(Contents{.title = "Delete", .attributes = {.destructive = true}},
                               record),
              ui::Action::make(Contents{.title = "Unavailable", .attributes = {.disabled = true}},
                               record)})});
    // The model has no parent, so by Qt's rule for objects returned from a Q_INVOKABLE the QML
    // engine owns it and deletes it when no longer used.
    return new orvane::gui::MenuModel(menu_);
  }
  // What the menu's actions ran, in order.
  Q_INVOKABLE QStringList log() const { return log_; }
  // "on", "off" or "mixed" for the menu's action titled `title`.
  Q_INVOKABLE QString actionState(const QString& title) const {
    // Empty string when no menu was made or no action has that title; on a fresh menu "Title"
    // gives "on" and "Artist" gives "off".
    const auto action = menu_ ? menu_->findAction(title.toStdString()) : nullptr;
    if (!action) return {};
    switch (action->state()) {
      case ui::MenuElementState::On:
        return QStringLiteral("on");
      case ui::MenuElementState::Mixed:
        return QStringLiteral("mixed");
      case ui::MenuElementState::Off:
        break;
    }
    // Off, and any value outside the three cases, gives "off".
    return QStringLiteral("off");
  }

  // --- Alerts
  // "Rename" with a name field, Cancel, and Save (preferred) that records the name.
  // From the top of what is presented, so an alert can stand over a sheet.
  Q_INVOKABLE void presentAlert() {
    // Replaces any alert kept from before; the text field is kept too so fieldText() and
    // fieldEditing() can read it.
    alert_ = ui::AlertController::make("Rename Playlist", "Enter a new name.",
                                       ui::AlertControllerStyle::Alert);
    field_ = alert_->addTextField([](ui::TextField& field) { field.setPlaceholder("Name"); });
    // The field logs "editing began" and then "edited" on each change, so the log shows typing as
    // well as which button closed the alert.
    field_->addAction(ui::ControlEvent::EditingDidBegin,
                      [this](ui::Control&) { log_ << QStringLiteral("editing began"); });
    field_->addAction(ui::ControlEvent::EditingChanged,
                      [this](ui::Control&) { log_ << QStringLiteral("edited"); });
    alert_->addAction("Cancel", ui::AlertActionStyle::Cancel,
                      [this](ui::AlertAction&) { log_ << QStringLiteral("Cancel"); });
    // Save logs "Save " plus the text of the alert's first text field, the one added above; typing
    // "Mix" and pressing Save logs "Save Mix".
    auto save =
        alert_->addAction("Save", ui::AlertActionStyle::Default, [this](ui::AlertAction& a) {
          log_ << QStringLiteral("Save ") +
                      QString::fromStdString(a.alertController()->textFields()[0]->text());
        });
    alert_->setPreferredAction(save);
    topmost()->present(alert_, true);
  }
  // Presented from the tab bar itself, unlike presentAlert; Delete logs "Delete" and Cancel logs
  // "Cancel".
  Q_INVOKABLE void presentActionSheet() {
    alert_ =
        ui::AlertController::make("Remove this song?", "", ui::AlertControllerStyle::ActionSheet);
    alert_->addAction("Delete from Library", ui::AlertActionStyle::Destructive,
                      [this](ui::AlertAction&) { log_ << QStringLiteral("Delete"); });
    alert_->addAction("Cancel", ui::AlertActionStyle::Cancel,
                      [this](ui::AlertAction&) { log_ << QStringLiteral("Cancel"); });
    tabs_->present(alert_, true);
  }
  // Empty until presentAlert has made a field; afterwards it reads the last field made, even after
  // its alert is gone.
  Q_INVOKABLE QString fieldText() const {
    return field_ ? QString::fromStdString(field_->text()) : QString();
  }
  // False when no field was made.
  Q_INVOKABLE bool fieldEditing() const { return field_ && field_->isEditing(); }

  // --- Sheets
  // A stack with a list in `style` ("pageSheet", "formSheet", "fullScreen"); `modal` keeps
  // the user from swiping it away.
  Q_INVOKABLE void presentSheet(const QString& style, bool modal) {
    auto stack = ui::NavigationController::withRoot(
        std::make_shared<ListScreen>("Add Songs", std::vector<std::string>{"First", "Second"}));
    // Any style other than "fullScreen" or "formSheet", a misspelled one included, gives a page
    // sheet.
    stack->setModalPresentationStyle(
        style == QStringLiteral("fullScreen")  ? ui::ModalPresentationStyle::FullScreen
        : style == QStringLiteral("formSheet") ? ui::ModalPresentationStyle::FormSheet
                                               : ui::ModalPresentationStyle::PageSheet);
    stack->setModalInPresentation(modal);
    // Presented from the tab bar, whatever is on top.
    tabs_->present(stack, true);
  }
  // The title of what the root presents; empty when nothing.
  Q_INVOKABLE QString presented() const {
    // For a presented stack this is its root's title, so "Add Songs" stays the answer after a push
    // inside the sheet.
    const auto shown = tabs_->presentedViewController();
    if (!shown) return {};
    if (const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(shown))
      return QString::fromStdString(stack->viewControllers().front()->title());
    return QString::fromStdString(shown->title());
  }
  // Animated, and does nothing when nothing is presented.
  Q_INVOKABLE void dismissFromCode() {
    if (const auto shown = tabs_->presentedViewController()) shown->dismiss(true);
  }
  // How many screens the presented stack holds: 1 for a fresh sheet, 2 after tapping "First"; 0
  // when nothing is presented or what is presented is not a stack, such as an alert.
  Q_INVOKABLE int sheetDepth() const {
    const auto stack =
        std::dynamic_pointer_cast<ui::NavigationController>(tabs_->presentedViewController());
    return stack ? static_cast<int>(stack->viewControllers().size()) : 0;
  }

  // --- Navigation and tabs
  // The titles of the shown stack, bottom first (the More stack while it is shown).
  Q_INVOKABLE QStringList stack() const {
    // Uses displayed tab titles rather than titles; the list is empty when no stack is shown.
    QStringList titles;
    if (const auto shown = shownStack())
      for (const auto& screen : shown->viewControllers())
        titles << QString::fromStdString(screen->displayedTabTitle());
    return titles;
  }
  // Empty when no tab is selected.
  Q_INVOKABLE QString selectedTab() const {
    const auto selected = tabs_->selectedViewController();
    return selected ? QString::fromStdString(selected->displayedTabTitle()) : QString();
  }
  // The tabs' displayed titles in their current order; reset() brings back the order built in the
  // constructor.
  Q_INVOKABLE QStringList tabOrder() const {
    QStringList titles;
    for (const auto& tab : tabs_->viewControllers())
      titles << QString::fromStdString(tab->displayedTabTitle());
    return titles;
  }
  Q_INVOKABLE bool customizing() const { return tabs_->isCustomizing(); }
  // The flag is inverted because the stack takes whether the gesture is enabled; it applies only
  // to the stack shown now.
  Q_INVOKABLE void disableBackGesture(bool disabled) {
    if (const auto stack = shownStack()) stack->setInteractivePopGestureEnabled(!disabled);
  }
  // --- Popovers
  // Where the Artists screen's action sheet may point its arrow: "any", or sides joined by
  // "|" ("left|right").
  Q_INVOKABLE void setOptionsArrows(const QString& sides) {
    // Each side sets its own bit, up 1, down 2, left 4, right 8, and "any" sets all four;
    // "left|right" gives 12, and unknown or empty parts add nothing, so "" gives 0.
    int bits = 0;
    for (const auto& side : sides.split(QLatin1Char('|'))) {
      if (side == QStringLiteral("up")) bits |= 1;
      if (side == QStringLiteral("down")) bits |= 2;
      if (side == QStringLiteral("left")) bits |= 4;
      if (side == QStringLiteral("right")) bits |= 8;
      if (side == QStringLiteral("any")) bits |= 15;
    }
    options_->arrows = static_cast<ui::PopoverArrowDirection>(bits);
  }
  // Forwards to the Artists screen; false when no Options button has been tapped or the tapped one
  // is gone.
  Q_INVOKABLE bool presentOptionsAgain() { return options_->presentOptionsAgain(); }

  // The user's Reduce Motion setting.
  Q_INVOKABLE void setReduceMotion(bool enabled) {
    // Syncs straight away, as reset() does, so QML sees the new setting at once.
    ui::Device::current().setReduceMotionEnabled(enabled);
    bridge_->sync();
  }

 private:
  // The index of the tab's displayed title among the first-order names, 0 for Library through 6
  // for Composers; a title not found gives 7 and sorts last.
  std::size_t firstOrder(const std::shared_ptr<ui::ViewController>& tab) const {
    static const std::vector<std::string> names{"Library", "Playlists", "Artists",  "Albums",
                                                "Songs",   "Genres",    "Composers"};
    return static_cast<std::size_t>(
        std::find(names.begin(), names.end(), tab->displayedTabTitle()) - names.begin());
  }
  // Follows presentedViewController from the tab bar to the end of the chain; the tab bar itself
  // when nothing is presented.
  std::shared_ptr<ui::ViewController> topmost() const {
    std::shared_ptr<ui::ViewController> top = tabs_;
    while (const auto presented = top->presentedViewController())
      top = presented;
    return top;
  }
  // The selected tab when it is a navigation controller, else the stack that holds it; null when
  // no tab is selected.
  std::shared_ptr<ui::NavigationController> shownStack() const {
    const auto selected = tabs_->selectedViewController();
    if (const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(selected))
      return stack;
    return selected ? selected->navigationController() : nullptr;
  }

  // Also held here, so the loop lives until the Fixture's members are destroyed, after the
  // destructor has cleared it as main.
  std::shared_ptr<orvane::gui::QtRunLoop> loop_;
  std::shared_ptr<ui::Scene> scene_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::TabBarController> tabs_;
  // The Artists tab's root, kept with its own type so its arrows and presentOptionsAgain can be
  // reached.
  std::shared_ptr<OptionsScreen> options_;
  // Given to the bridge; declared before bridge_, so it is destroyed after the bridge.
  orvane::gui::ArtworkStore artwork_;
  std::unique_ptr<orvane::gui::InterfaceBridge> bridge_;
  // Declared after bridge_ and so destroyed before it, besides the explicit stop in the
  // destructor.
  QTimer frames_;
  // Filled by menu actions and alert controls; cleared by reset().
  QStringList log_;
  // The last menu made; null until makeMenu runs and after reset().
  std::shared_ptr<ui::Menu> menu_;
  // The last alert or action sheet made, kept alive here; reset() drops it.
  std::shared_ptr<ui::AlertController> alert_;
  // The text field of the last alert from presentAlert; reset() leaves it in place.
  std::shared_ptr<ui::TextField> field_;
};

// Receives the hooks of QUICK_TEST_MAIN_WITH_SETUP and owns the one Fixture all QML tests in the
// suite share.
class Setup : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  // Runs once the application exists and before any QML engine, so the Fixture is ready when
  // qmlEngineAvailable hands it out; symbols are registered before it is built.
  void applicationAvailable() {
    orvane::gui::registerSymbols();
    fixture_ = std::make_unique<Fixture>();
  }
  void qmlEngineAvailable(QQmlEngine* engine) {
    orvane::gui::reportFittedHeights(*engine, ui::ContentSizeCategory::Large);
    // QML reaches the bridge as `ui` and the Fixture as `model`; both stay owned by the Fixture.
    engine->rootContext()->setContextProperty(QStringLiteral("ui"), fixture_->bridge());
    engine->rootContext()->setContextProperty(QStringLiteral("model"), fixture_.get());
  }
  // Tears the interface down once the tests have finished, rather than when Setup itself is
  // destroyed.
  void cleanupTestCase() { fixture_.reset(); }

 private:
  std::unique_ptr<Fixture> fixture_;
};

}  // namespace

// Expands to main(), which runs this suite's QML tests with Setup's slots called at each stage.
QUICK_TEST_MAIN_WITH_SETUP(gui_presentation_tests, Setup)

#include "main.moc"
