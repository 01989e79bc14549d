/*
 * Mirrors a window's controller tree into properties for QML. `sync` reads, in order, the
 * appearance, the tabs, the shown screen, the More list and the chain of presented controllers. It
 * then drops the models of gone screens, syncs every kept CollectionModel, and finally reads
 * now-playing. Each step compares what it reads with the values it stored last and emits its
 * signal only on a difference. Collection models are made on demand by `modelFor`, are kept per
 * screen, and move to `leaving_` while a popped screen slides away. Each user action calls into
 * the controllers and then runs a full `sync`, so QML sees the state that the action produced.
 */
#include "gui/bridge/InterfaceBridge.h"

#include "gui/bridge/QtColor.h"
#include "platform/graphics/Color.h"
#include "platform/media/Item.h"
#include "platform/media/SystemPlayer.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Scene.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarControllerMoreList.h"

namespace orvane::gui {

namespace {

using platform::ui::NavigationController;
using platform::ui::TabBarController;
using platform::ui::ViewController;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

QString stringValue(const platform::media::Item& item, std::string_view key) {
  const auto value = item.valueForKey(key);
  const std::string* text = value.ifString();
  // A value that is missing or is not a string gives an empty QString.
  return text ? qs(*text) : QString();
}

// The system blue, the tint when the window sets none.
QColor defaultTint(bool dark) {
  return dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
}

// What a tab shows: its tab item's title, else its own or its first screen's title.
QString tabTitle(const std::shared_ptr<ViewController>& tab) {
  // Tries the tab item's title first, then the controller's own title, then the title of the first
  // screen in its stack.
  if (!tab->tabBarItem().title().empty()) return qs(tab->tabBarItem().title());
  if (!tab->title().empty()) return qs(tab->title());
  if (const auto stack = std::dynamic_pointer_cast<NavigationController>(tab);
      stack && !stack->viewControllers().empty())
    return qs(stack->viewControllers().front()->title());
  return {};
}

// The innermost stack around `screen` that holds more than one screen (a tab opened from
// the More list sits in its own stack inside the More stack); null when none can pop.
std::shared_ptr<NavigationController> poppableStack(const std::shared_ptr<ViewController>& screen) {
  // Walks outward through the enclosing stacks. For a More-list tab whose own stack holds only
  // that one screen, the inner stack is skipped and the More stack, holding two screens, is
  // returned.
  for (auto stack = screen ? screen->navigationController() : nullptr; stack;
       stack = stack->navigationController())
    if (stack->viewControllers().size() > 1) return stack;
  return nullptr;
}

// Whether two weak pointers name the same controller, even after it is gone.
bool sameController(const std::weak_ptr<ViewController>& a,
                    const std::weak_ptr<ViewController>& b) {
  // owner_before compares control blocks, so the result holds after expiry. Two empty pointers
  // also count as the same.
  return !a.owner_before(b) && !b.owner_before(a);
}

std::shared_ptr<TabBarController> tabBar(const std::shared_ptr<platform::ui::Window>& window) {
  return std::dynamic_pointer_cast<TabBarController>(window->rootViewController());
}

}  // namespace

InterfaceBridge::InterfaceBridge(std::shared_ptr<platform::ui::Window> window,
                                 ArtworkStore& artwork, QObject* parent)
    : QObject(parent), window_(std::move(window)), artwork_(artwork) {
  sync();
}

InterfaceBridge::~InterfaceBridge() = default;

std::shared_ptr<ViewController> InterfaceBridge::shownScreen() const {
  // Unwraps at most one tab bar, then at most one stack.
  auto shown = window_->rootViewController();
  if (const auto tabs = std::dynamic_pointer_cast<TabBarController>(shown))
    shown = tabs->selectedViewController();
  if (const auto stack = std::dynamic_pointer_cast<NavigationController>(shown))
    shown = stack->topViewController();
  return shown;
}

CollectionModel* InterfaceBridge::modelFor(const std::shared_ptr<ViewController>& screen) {
  const auto collectionScreen =
      std::dynamic_pointer_cast<platform::ui::CollectionViewController>(screen);
  if (!collectionScreen) return nullptr;
  // Keyed by raw pointer. A different controller at a reused address is caught by the weak-pointer
  // check, and the stale model is deleted later because QML may still hold it this turn.
  auto& entry = models_[screen.get()];
  if (entry.model && entry.screen.lock() == screen) return entry.model;
  if (entry.model) entry.model->deleteLater();
  entry = {screen, new CollectionModel(collectionScreen->collectionView(), artwork_, this)};
  // All models record into the bridge's one placements object, which outlives them.
  entry.model->setPlacements(&placements_);
  return entry.model;
}

void InterfaceBridge::pruneModels() {
  // QML lets go of a gone screen's list in this sync; it goes on the next turn.
  for (auto it = models_.begin(); it != models_.end();) {
    // Only expired screens lose their model; a live screen that is merely not shown keeps its
    // model, along with its kept position.
    if (!it->second.screen.expired()) {
      ++it;
      continue;
    }
    it->second.model->deleteLater();
    it = models_.erase(it);
  }
}

void InterfaceBridge::sync() {
  // The screen and presentation steps may create models, so they run before pruning and before the
  // model syncs; a new model therefore gets its first sync in the same pass.
  syncAppearance();
  syncTabs();
  syncScreen();
  syncMore();
  syncPresentations();
  pruneModels();
  for (const auto& entry : models_)
    entry.second.model->sync();
  syncNowPlaying();
}

void InterfaceBridge::syncTabs() {
  QStringList titles;
  QStringList symbols;
  int selected = -1;
  if (const auto tabs =
          std::dynamic_pointer_cast<TabBarController>(window_->rootViewController())) {
    const auto bar = tabs->barViewControllers();
    const auto shown = tabs->selectedViewController();
    for (std::size_t i = 0; i < bar.size(); ++i) {
      titles << tabTitle(bar[i]);
      symbols << qs(bar[i]->tabBarItem().symbolName());
      if (bar[i] == shown) selected = static_cast<int>(i);
    }
    // A tab opened from the More list lights the More item.
    if (selected < 0 && shown && bar.size() < tabs->viewControllers().size())
      selected = static_cast<int>(bar.size()) - 1;
  }
  if (titles == tabTitles_ && symbols == tabSymbols_ && selected == selectedTab_) return;
  tabTitles_ = titles;
  tabSymbols_ = symbols;
  selectedTab_ = selected;
  Q_EMIT tabsChanged();
}

void InterfaceBridge::syncScreen() {
  const auto screen = shownScreen();
  QString title;
  bool canGoBack = false;
  CollectionModel* model = nullptr;
  if (screen) {
    // The view is loaded before the title is read and before the model is made from the screen's
    // collection view.
    screen->loadViewIfNeeded();
    title = qs(screen->navigationItem().title().empty() ? screen->title()
                                                        : screen->navigationItem().title());
    canGoBack = poppableStack(screen) != nullptr;
    model = modelFor(screen);
  }
  const bool more =
      std::dynamic_pointer_cast<platform::ui::TabBarControllerMoreList>(screen) != nullptr;
  const auto before = shownWeak_.lock();
  QString operation;
  // Only a different, non-null screen can slide.
  if (screen.get() != shown_ && screen) {
    // A change of top that the stack's last push or pop made, from the screen shown before,
    // slides; a change of tab does not.
    for (auto stack = screen->navigationController(); stack;
         stack = stack->navigationController()) {
      const auto& last = stack->lastTransition();
      // The transition must lead to the screen, or to its parent for a tab that sits in its own
      // stack inside the More stack.
      if (last.to.lock() != screen && last.to.lock() != screen->parentViewController()) continue;
      const bool fromShown = sameController(last.from, shownWeak_) ||
                             (!shownParent_.expired() && sameController(last.from, shownParent_));
      if (fromShown && last.operation == platform::ui::NavigationOperation::Push)
        operation = QStringLiteral("push");
      else if (fromShown && last.operation == platform::ui::NavigationOperation::Pop)
        operation = QStringLiteral("pop");
      // Stops at the first stack whose last transition led here, even when that transition does
      // not slide.
      break;
    }
  }
  // The shown screen is recorded before the early return, so the next comparison is against this
  // screen even when nothing is emitted.
  shown_ = screen.get();
  shownWeak_ = screen;
  shownParent_ = screen ? screen->parentViewController() : nullptr;
  // When no published value changed, nothing is emitted, not even `navigated`.
  if (title == title_ && canGoBack == canGoBack_ && model == collection_ && more == moreList_)
    return;
  const QString beforeTitle = title_;
  title_ = title;
  canGoBack_ = canGoBack;
  collection_ = model;
  moreList_ = more;
  // A pop keeps the previous screen's model alive as the leaving screen; any other slide drops the
  // earlier leaving model.
  if (operation == QStringLiteral("pop"))
    beginLeaving(before, beforeTitle);
  else if (!operation.isEmpty())
    endLeaving();
  if (!operation.isEmpty()) Q_EMIT navigated(operation);
  Q_EMIT screenChanged();
}

void InterfaceBridge::beginLeaving(const std::shared_ptr<ViewController>& screen,
                                   const QString& title) {
  endLeaving();
  const auto found = screen ? models_.find(screen.get()) : models_.end();
  // The model is taken only if its entry still belongs to that screen. Erasing the entry keeps
  // `pruneModels` from deleting the model and makes `modelFor` build a fresh one if the screen
  // returns.
  if (found == models_.end() || found->second.screen.lock() != screen) return;
  leaving_ = {screen, found->second.model, title};
  models_.erase(found);
  Q_EMIT leavingChanged();
}

void InterfaceBridge::endLeaving() {
  if (!leaving_.model) return;
  leaving_.model->deleteLater();
  leaving_ = {};
  Q_EMIT leavingChanged();
}

void InterfaceBridge::syncMore() {
  QStringList titles;
  QStringList symbols;
  QStringList all;
  bool customizing = false;
  if (const auto tabs = tabBar(window_)) {
    customizing = tabs->isCustomizing();
    for (const auto& tab : tabs->overflowViewControllers()) {
      titles << tabTitle(tab);
      symbols << qs(tab->tabBarItem().symbolName());
    }
    for (const auto& tab : tabs->viewControllers())
      all << tabTitle(tab);
  }
  if (titles == moreTitles_ && symbols == moreSymbols_ && customizing == customizing_ &&
      all == allTabTitles_)
    return;
  moreTitles_ = titles;
  moreSymbols_ = symbols;
  customizing_ = customizing;
  allTabTitles_ = all;
  Q_EMIT moreChanged();
}

QVariantList InterfaceBridge::presentations() const {
  QVariantList list;
  for (auto* presentation : presentations_)
    list << QVariant::fromValue<QObject*>(presentation);
  return list;
}

void InterfaceBridge::syncPresentations() {
  std::vector<std::shared_ptr<ViewController>> chain;
  if (auto below = window_->rootViewController()) {
    while (auto presented = below->presentedViewController()) {
      chain.push_back(presented);
      below = presented;
    }
  }
  // The chain counts as the same only when it has the same controllers in the same order.
  bool same = chain.size() == presentations_.size();
  for (std::size_t i = 0; same && i < chain.size(); ++i)
    same = presentations_[i]->controller() == chain[i];
  if (!same) {
    std::vector<PresentationModel*> kept;
    for (const auto& controller : chain) {
      PresentationModel* model = nullptr;
      for (auto*& old : presentations_)
        if (old && old->controller() == controller) std::swap(model, old);
      kept.push_back(model ? model : new PresentationModel(controller, &placements_, this));
    }
    for (auto* gone : presentations_) {
      if (gone) gone->deleteLater();
    }
    presentations_ = std::move(kept);
  }
  for (auto* presentation : presentations_) {
    presentation->sync();
    const auto screen = presentation->shownScreen();
    QString title;
    // Only sheets get a title and a collection model.
    if (screen && presentation->kind() == QStringLiteral("sheet")) {
      screen->loadViewIfNeeded();
      title = qs(screen->displayedNavigationTitle());
    }
    presentation->update(
        title, poppableStack(screen) != nullptr,
        presentation->kind() == QStringLiteral("sheet") ? modelFor(screen) : nullptr);
  }
  // Every presentation is updated on each sync, but the list signal is emitted only when
  // membership changed.
  if (!same) Q_EMIT presentationsChanged();
}

void InterfaceBridge::syncAppearance() {
  const bool dark =
      window_->traitCollection().userInterfaceStyle == platform::ui::UserInterfaceStyle::Dark;
  const QColor tint =
      window_->tintColor() ? toQColor(*window_->tintColor(), dark) : defaultTint(dark);
  const double scale =
      platform::ui::contentSizeScale(window_->traitCollection().preferredContentSizeCategory);
  const bool reduceMotion = platform::ui::Device::current().isReduceMotionEnabled();
  if (dark == dark_ && tint == tint_ && scale == textScale_ && reduceMotion == reduceMotion_)
    return;
  dark_ = dark;
  tint_ = tint;
  textScale_ = scale;
  reduceMotion_ = reduceMotion;
  Q_EMIT appearanceChanged();
}

void InterfaceBridge::syncNowPlaying() {
  QString title;
  QString subtitle;
  bool playing = false;
  if (const auto player = platform::media::SystemPlayer::systemMusicPlayer()) {
    if (const auto item = player->nowPlayingItem()) {
      title = stringValue(*item, "title");
      subtitle = stringValue(*item, "artist");
    }
    playing = player->playbackState() == platform::media::PlaybackState::playing;
  }
  if (title == nowPlayingTitle_ && subtitle == nowPlayingSubtitle_ && playing == playing_) return;
  nowPlayingTitle_ = title;
  nowPlayingSubtitle_ = subtitle;
  playing_ = playing;
  Q_EMIT nowPlayingChanged();
}

void InterfaceBridge::selectTab(int index) {
  // A negative index is ignored, though the sync still runs.
  if (const auto tabs = std::dynamic_pointer_cast<TabBarController>(window_->rootViewController());
      tabs && index >= 0)
    tabs->tabBarDidSelectItemAtIndex(static_cast<std::size_t>(index));
  sync();
}

void InterfaceBridge::goBack() {
  if (const auto stack = poppableStack(shownScreen())) stack->handleBackGesture();
  sync();
}

void InterfaceBridge::selectMoreRow(int row) {
  if (const auto tabs = tabBar(window_); tabs && row >= 0)
    tabs->moreListController()->didSelectRowAtIndex(static_cast<std::size_t>(row));
  sync();
}

void InterfaceBridge::editTabs() {
  if (const auto tabs = tabBar(window_)) tabs->moreListController()->editButtonTapped();
  sync();
}

bool InterfaceBridge::moveTab(int from, int to) {
  const auto tabs = tabBar(window_);
  const bool moved =
      tabs && from >= 0 && to >= 0 &&
      tabs->moveViewController(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  sync();
  return moved;
}

void InterfaceBridge::endEditingTabs() {
  if (const auto tabs = tabBar(window_)) tabs->endCustomizingTabBar();
  sync();
}

void InterfaceBridge::togglePlayPause() {
  if (const auto player = platform::media::SystemPlayer::systemMusicPlayer()) {
    // Pauses while playing. Otherwise it plays only when there is an item to play.
    if (player->playbackState() == platform::media::PlaybackState::playing)
      player->pause();
    else if (player->nowPlayingItem())
      player->play();
  }
  sync();
}

void InterfaceBridge::reportWindowSize(double width, double height) {
  const auto frame = window_->frame();
  // An unchanged size returns without a sync.
  if (frame.size.width == width && frame.size.height == height) return;
  if (const auto scene = window_->windowScene()) scene->setScreenBounds({{}, {width, height}});
  window_->setFrame({{}, {width, height}});
  sync();
}

void InterfaceBridge::setScanProgress(bool scanning, const QString& text, double fraction) {
  // Only stores the values and signals; it runs no sync.
  if (scanning == scanning_ && text == scanText_ && fraction == scanFraction_) return;
  scanning_ = scanning;
  scanText_ = text;
  scanFraction_ = fraction;
  Q_EMIT scanChanged();
}

}  // namespace orvane::gui
