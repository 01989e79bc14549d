/*
 * Builds the root tab controller, restores and records the user's tab order, and handles a
 * repeated tap on the selected tab. make creates the tabs, and viewDidLoad makes the controller
 * its own delegate and styles the overflow list. applyStoredTabOrder reorders the tabs by the tags
 * in the kTabOrder setting. The customising callback writes the tags back to that same setting in
 * their new order.
 */
#include "app/shell/HVTabBarController.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/browse/HVSongsCollectionViewController.h"
#include "app/resources/AppResources.h"
#include "app/store/SettingsRegistry.h"
#include "platform/graphics/Color.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"

namespace orvane {

namespace ui = platform::ui;
using platform::foundation::DefaultsValue;
using platform::foundation::SerialQueue;

namespace {

// Wraps a screen in a navigation stack whose tab item carries the localized title, the symbol and
// the tag that ordering and storing rely on.
std::shared_ptr<ui::NavigationController> tab(std::shared_ptr<ui::ViewController> root,
                                              std::string_view title, std::string symbol, int tag) {
  auto navigation = ui::NavigationController::withRoot(std::move(root));
  navigation->tabBarItem().setTitle(AppResources::localizedString(title));
  navigation->tabBarItem().setSymbolName(std::move(symbol));
  navigation->tabBarItem().setTag(tag);
  return navigation;
}

// Where `tag` stands in the stored order; tags it does not list come after all listed ones.
std::size_t positionOf(int tag, const DefaultsValue::Array& order) {
  // Entries that are not integers are skipped: for a stored order of [2, 0], tag 2 is at 0, tag 0
  // at 1, and an unlisted tag 5 at 2.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i].ifInteger() && *order[i].ifInteger() == tag) return i;
  }
  return order.size();
}

}  // namespace

std::shared_ptr<HVTabBarController> HVTabBarController::make(SerialQueue::Mode dataQueueMode) {
  auto controller = std::make_shared<HVTabBarController>();
  controller->setViewControllers(
      {tab(std::make_shared<HVSongsCollectionViewController>(dataQueueMode), "Songs", "music.note",
           kSongsTag)});
  return controller;
}

void HVTabBarController::viewDidLoad() {
  TabBarController::viewDidLoad();
  // shared_from_this needs the controller to be owned by a shared_ptr already, as make provides.
  setDelegate(std::static_pointer_cast<HVTabBarController>(shared_from_this()));

  moreNavigationController()->navigationBar().prefersLargeTitles = true;
  const auto moreList = moreListController();
  moreList->setSeparatorColor(platform::graphics::Color::clear());
  // Rows are three times the body font's point size at the user's preferred text size.
  moreList->setRowHeight(3.0 * ui::Font::preferredFont(ui::TextStyle::Body)
                                   .pointSize(traitCollection().preferredContentSizeCategory));
}

void HVTabBarController::applyStoredTabOrder() {
  const auto order = SettingsRegistry::arrayValue(SettingsRegistry::kTabOrder);
  if (!order) return;
  auto tabs = viewControllers();
  // stable_sort keeps unlisted tabs, which all share one position, in their current relative
  // order: tabs tagged [0, 1, 2] with a stored [2] become [2, 0, 1].
  std::stable_sort(tabs.begin(), tabs.end(), [&](const auto& a, const auto& b) {
    return positionOf(a->tabBarItem().tag(), *order) < positionOf(b->tabBarItem().tag(), *order);
  });
  // The tabs are replaced only when the order actually changed.
  if (tabs != viewControllers()) setViewControllers(std::move(tabs));
}

bool HVTabBarController::tabBarControllerShouldSelectViewController(
    ui::TabBarController& tabBarController, const std::shared_ptr<ui::ViewController>& controller) {
  // Only a tap on the tab already selected gets extra handling; the overflow controller and an
  // empty stack are just allowed.
  if (!controller || controller != tabBarController.selectedViewController()) return true;
  if (controller == tabBarController.moreNavigationController()) return true;
  const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller);
  if (!navigation || navigation->viewControllers().empty()) return true;
  // A deeper stack is popped to its first screen; a stack already at its first screen scrolls a
  // collection list to the top, and any other first screen is left alone.
  if (navigation->viewControllers().size() >= 2) {
    navigation->popToRootViewController(true);
  } else if (const auto list = std::dynamic_pointer_cast<ui::CollectionViewController>(
                 navigation->viewControllers().front())) {
    list->collectionView()->scrollToTop(true);
  }
  return true;
}

void HVTabBarController::tabBarControllerDidEndCustomizingViewControllers(
    ui::TabBarController&, const std::vector<std::shared_ptr<ui::ViewController>>& controllers,
    bool) {
  DefaultsValue::Array tags;
  tags.reserve(controllers.size());
  for (const auto& controller : controllers)
    tags.emplace_back(static_cast<std::int64_t>(controller->tabBarItem().tag()));
  SettingsRegistry::setArray(SettingsRegistry::kTabOrder, std::move(tags));
}

}  // namespace orvane
