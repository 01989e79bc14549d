#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ListSeparatorConfiguration.h"
#include "platform/ui/SwipeActionsConfiguration.h"

namespace platform::ui {

// How a list section looks and behaves: appearance, where headers come from, the separator
// rule and the swipe actions of its rows. A plain value with callbacks.
struct ListConfiguration {
  enum class Appearance { Plain, Grouped, InsetGrouped, Sidebar, SidebarPlain };
  enum class HeaderMode {
    None,
    // The section gets a header of kind kCollectionElementKindSectionHeader.
    Supplementary,
    // The first item of each section is drawn as its header.
    FirstItemInSection,
  };
  // Receives a row's position and the default separators; returns the ones to draw.
  using ItemSeparatorHandler =
      std::function<ListSeparatorConfiguration(IndexPath, ListSeparatorConfiguration)>;
  // The actions of a swiped row; null for none.
  using SwipeActionsProvider = std::function<std::shared_ptr<SwipeActionsConfiguration>(IndexPath)>;

  Appearance appearance = Appearance::Plain;
  HeaderMode headerMode = HeaderMode::None;
  bool showsSeparators = true;
  // Room above each section's header; none is 0.
  std::optional<double> headerTopPadding;
  std::optional<graphics::Color> backgroundColor;
  ItemSeparatorHandler itemSeparatorHandler;
  SwipeActionsProvider leadingSwipeActionsConfigurationProvider;
  SwipeActionsProvider trailingSwipeActionsConfigurationProvider;
  // The height a row is laid out with until the renderer reports its fitted height.
  double estimatedRowHeight = 44.0;

  explicit ListConfiguration(Appearance listAppearance = Appearance::Plain)
      : appearance(listAppearance) {}

  // Whether the lines above and below a row show, for a section of `itemCount` rows. By
  // default a row has no line above and one below, except the last row of its section; the
  // separator handler may change either; no line shows when showsSeparators is off.
  struct Separators {
    bool top = false;
    bool bottom = false;
    bool operator==(const Separators&) const = default;
  };
  Separators separatorsForItem(IndexPath indexPath, std::size_t itemCount) const {
    if (!showsSeparators) return {};
    ListSeparatorConfiguration configuration;
    if (itemSeparatorHandler) configuration = itemSeparatorHandler(indexPath, configuration);
    using V = ListSeparatorConfiguration::Visibility;
    const bool last = indexPath.item + 1 >= itemCount;
    return {configuration.topSeparatorVisibility == V::Visible,
            configuration.bottomSeparatorVisibility == V::Visible ||
                (configuration.bottomSeparatorVisibility == V::Automatic && !last)};
  }
};

}  // namespace platform::ui
