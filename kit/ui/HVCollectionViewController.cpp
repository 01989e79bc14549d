/*
 * Builds the layouts and supplementary views of HVKit's collection screens. viewDidLoad fills two
 * tables that map an element kind or reuse identifier to an interface-file name. The dequeue
 * methods look names up there and build the matching HVKit view in code, handing each header this
 * controller for its margins. Grid and row-band sections size themselves from this controller's
 * window, its traits and orientation, and the safe-area width minus the system minimum margins.
 * Header items get estimated heights from LayoutFittedHeights, falling back to 44 points with a
 * warning.
 */
#include "kit/ui/HVCollectionViewController.h"

#include <algorithm>
#include <utility>

#include "kit/resources/HVKitResources.h"
#include "kit/ui/HVCollectionMediaEntityHeader.h"
#include "kit/ui/HVCollectionProminentTitleReusableView.h"
#include "kit/ui/HVCollectionReusableView.h"
#include "kit/ui/HVCollectionViewElementKind.h"
#include "kit/ui/HVCollectionViewGridCell.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutFittedHeights.h"
#include "platform/ui/TextMeasurer.h"

namespace hvkit {

namespace ui = platform::ui;
using platform::foundation::Log;

namespace {

constexpr std::string_view kLogCategory = "HVCollectionViewController";
// Points between columns in a grid row; gridDimensionForColumnCount subtracts one per gap.
constexpr double kGridSpacing = 8.0;
// Points between grid rows.
constexpr double kGridRowSpacing = 16.0;
// Estimated header height used when no fitted height is known for an interface file.
constexpr double kUnknownHeaderHeight = 44.0;

// The interface files of HVKit's headers, by element kind.
struct HeaderNib {
  const char* nib;
  const char* kind;
};
// viewDidLoad registers each pair. The dequeue method later picks the view class from the name, so
// "EntityHeaderView" and "SectionHeader" matter beyond registration.
constexpr HeaderNib kHeaderNibs[] = {
    {"EntityHeaderView", HVCollectionViewEntityHeaderView},
    {"ActionSupplementaryView", HVCollectionViewActionSupplementaryView},
    {"SingleActionHeaderView", HVCollectionViewSingleActionHeaderView},
    {"SplitActionHeaderView", HVCollectionViewSplitActionHeaderView},
    {"SecondaryActionSupplementaryView", HVCollectionViewSecondaryActionSupplementaryView},
    {"SectionHeader", ui::kCollectionElementKindSectionHeader},
};

// Climbs parents first, then presenters, until neither exists, reaching the controller a window
// would hold as its root. The argument must not be null.
std::shared_ptr<ui::ViewController> topMostController(std::shared_ptr<ui::ViewController> c) {
  while (true) {
    if (auto parent = c->parentViewController()) {
      c = std::move(parent);
    } else if (auto presenting = c->presentingViewController()) {
      c = std::move(presenting);
    } else {
      return c;
    }
  }
}

}  // namespace

void HVCollectionViewController::viewDidLoad() {
  for (const auto& header : kHeaderNibs) {
    registerNibForSupplementaryViewOfKind(header.nib, header.kind);
  }
  // The cell's reuse identifier is also its interface-file name. Dequeuing builds a grid cell only
  // when that name is "GridCell".
  registerNibForCellWithReuseIdentifier(kGridCellReuseIdentifier, kGridCellReuseIdentifier);
}

// --- Window, device and orientation

std::shared_ptr<ui::Window> HVCollectionViewController::keyWindow() {
  // Looks only at the first connected scene. It returns that scene's key window, else its first
  // window, else null.
  const auto& scenes = ui::Application::shared().connectedScenes();
  if (scenes.empty()) return nullptr;
  const auto& windows = scenes.front()->windows();
  const auto key = std::find_if(windows.begin(), windows.end(),
                                [](const auto& window) { return window->isKeyWindow(); });
  if (key != windows.end()) return *key;
  return windows.empty() ? nullptr : windows.front();
}

std::shared_ptr<ui::Window> HVCollectionViewController::window() const {
  // Compares the root of this screen's whole hierarchy with each application window. keyWindow is
  // the fallback for a controller not yet in any window.
  const auto top =
      topMostController(std::const_pointer_cast<ui::ViewController>(shared_from_this()));
  for (const auto& candidate : ui::Application::shared().windows()) {
    if (candidate->rootViewController() == top) return candidate;
  }
  return keyWindow();
}

ui::TraitCollection HVCollectionViewController::windowTraits() const {
  const auto shown = window();
  // Without a window, the controller's own traits stand in.
  return shown ? shown->traitCollection() : traitCollection();
}

bool HVCollectionViewController::isWindowLandscape() const {
  // The window's own shape rather than the screen's: a tall window on a wide desktop screen
  // lays out as portrait. On phones and full-screen pads the two agree.
  const auto shown = window();
  // With no window the screen counts as portrait.
  if (!shown) return false;
  const auto size = shown->frame().size;
  return size.width > size.height;
}

// --- Grids

std::size_t HVCollectionViewController::columnCount() const {
  const auto traits = windowTraits();
  const bool landscape = isWindowLandscape();
  // Non-pad devices: 2 columns in portrait, 4 in landscape.
  if (traits.userInterfaceIdiom != ui::UserInterfaceIdiom::Pad) return landscape ? 4 : 2;
  const auto shown = window();
  // A pad window filling the screen gets 4 or 6 columns. A smaller pad window gets 3 when its
  // width is compact, else 4, in either orientation.
  if (shown && shown->fillsScreen()) return landscape ? 6 : 4;
  return traits.horizontalSizeClass == ui::UserInterfaceSizeClass::Compact ? 3 : 4;
}

double HVCollectionViewController::gridDimensionForColumnCount(std::size_t columns) {
  // At least one column, so a zero count never divides by zero.
  const auto n = static_cast<double>(std::max<std::size_t>(columns, 1));
  const auto margins = systemMinimumLayoutMargins();
  // Example: a 390-point safe width, 16-point margins and 2 columns give (390 − 32 − 8) / 2 = 175
  // points.
  const double width = view()->safeAreaLayoutFrame().size.width - margins.leading -
                       margins.trailing - kGridSpacing * (n - 1.0);
  // Clamped at zero, so a very narrow view gives zero-sized cells rather than negative ones.
  return std::max(width, 0.0) / n;
}

ui::LayoutSize HVCollectionViewController::gridSizeForColumnCount(std::size_t columns) {
  const double dimension = gridDimensionForColumnCount(columns);
  const double lineHeight =
      ui::TextMeasurer::shared()->lineHeight(ui::Font::preferredFont(ui::TextStyle::Subheadline),
                                             traitCollection().preferredContentSizeCategory);
  // The estimated height adds two subheadline lines and 12 points of gaps to the square artwork.
  // For example, 175 points wide with 20-point lines gives 175 + 40 + 12 = 227.
  return {ui::LayoutDimension::absolute(dimension),
          ui::LayoutDimension::estimated(dimension + 2.0 * lineHeight + 8.0 + 4.0)};
}

ui::LayoutSize HVCollectionViewController::gridItemForColumnCount(std::size_t columns) {
  // gridSection reads the item size through this method; it gives the same size as
  // gridSizeForColumnCount.
  return gridSizeForColumnCount(columns);
}

ui::LayoutSection HVCollectionViewController::gridSection() {
  const std::size_t columns = columnCount();
  const auto item = gridItemForColumnCount(columns);
  // Each row is one full-width horizontal group of `columns` items, as tall as the item's
  // estimate.
  auto section = ui::LayoutSection::withGroup(ui::LayoutGroup::horizontal(
      {ui::LayoutDimension::fractionalWidth(1.0), item.height}, item, columns, kGridSpacing));
  section.interGroupSpacing = kGridRowSpacing;
  section.contentInsets = systemMinimumLayoutMargins();
  section.contentInsetsReference = ui::ContentInsetsReference::SafeArea;
  section.supplementaryContentInsetsReference = ui::ContentInsetsReference::SafeArea;
  return section;
}

ui::LayoutSection HVCollectionViewController::orthogonalRowSectionWithCount(std::size_t count,
                                                                            double rowHeight) {
  // Compact width in portrait shows one column of rows; every other case shows two.
  const bool compactPortrait =
      windowTraits().horizontalSizeClass == ui::UserInterfaceSizeClass::Compact &&
      !isWindowLandscape();
  const double columns = compactPortrait ? 1.0 : 2.0;
  const auto root = view();
  // A margin under 8 points would make neighbouring columns overlap.
  const double spacing = std::max(root->directionalLayoutMargins().trailing - 8.0, 0.0);
  const auto margins = systemMinimumLayoutMargins();
  // The safe width minus margins and inter-column gaps is split evenly. For example, 390 − 32 with
  // one column gives 358 points per column.
  const double width = std::max(root->safeAreaLayoutFrame().size.width - margins.leading -
                                    margins.trailing - spacing * (columns - 1.0),
                                0.0) /
                       columns;
  // An empty band still lays out one row rather than columns of no height.
  count = std::max<std::size_t>(count, 1);
  const double rows = static_cast<double>(count);
  const ui::LayoutSize item{ui::LayoutDimension::absolute(width),
                            ui::LayoutDimension::absolute(rowHeight)};
  // Each group is one column of `count` rows stacked vertically, rowHeight × count tall, so the
  // band scrolls sideways a column at a time.
  auto section = ui::LayoutSection::withGroup(ui::LayoutGroup::vertical(
      {ui::LayoutDimension::absolute(width), ui::LayoutDimension::absolute(rowHeight * rows)}, item,
      count));
  // Sideways scrolling comes to rest at a group's leading edge.
  section.orthogonalScrollingBehavior =
      ui::OrthogonalScrollingBehavior::ContinuousGroupLeadingBoundary;
  section.interGroupSpacing = spacing;
  // Only leading and trailing insets; the band has no top or bottom inset.
  section.contentInsets = {0.0, margins.leading, 0.0, margins.trailing};
  section.contentInsetsReference = ui::ContentInsetsReference::SafeArea;
  section.supplementaryContentInsetsReference = ui::ContentInsetsReference::SafeArea;
  return section;
}

// --- Headers

ui::LayoutSize HVCollectionViewController::sizeForSupplementaryViewWithNibNamed(
    std::string_view nibName, const platform::foundation::Bundle& bundle) const {
  // The height is looked up by interface-file name alone; the bundle only names the source in the
  // warning.
  const auto fitted = ui::LayoutFittedHeights::shared().fittedHeight(nibName);
  if (!fitted) {
    Log::warning(kLogCategory, "No fitted height for the interface file \"" + std::string(nibName) +
                                   "\" of the bundle \"" + bundle.name() + "\"; estimating " +
                                   std::to_string(kUnknownHeaderHeight) + " points");
  }
  // A fitted height of zero or less is raised to 1 point, so the estimate stays positive.
  const double height = fitted ? std::max(*fitted, 1.0) : kUnknownHeaderHeight;
  return {ui::LayoutDimension::fractionalWidth(1.0), ui::LayoutDimension::estimated(height)};
}

namespace {

// A full-width header item aligned to the top of its section, sized from HVKit's resource bundle
// and shifted by `offset`.
ui::LayoutBoundarySupplementaryItem headerItem(const HVCollectionViewController& controller,
                                               std::string_view nib, const char* kind,
                                               platform::graphics::Point offset = {}) {
  return ui::LayoutBoundarySupplementaryItem::make(
      controller.sizeForSupplementaryViewWithNibNamed(nib, HVKitResources::bundle()), kind,
      ui::LayoutBoundarySupplementaryItem::Alignment::Top, offset);
}

}  // namespace

ui::LayoutBoundarySupplementaryItem HVCollectionViewController::actionSupplementaryItem() const {
  return headerItem(*this, "ActionSupplementaryView", HVCollectionViewActionSupplementaryView);
}

ui::LayoutBoundarySupplementaryItem HVCollectionViewController::actionHeaderItem() const {
  // Action headers are shifted by −8 points on the vertical axis, unlike the section and entity
  // headers.
  return headerItem(*this, "SingleActionHeaderView", HVCollectionViewSingleActionHeaderView,
                    {0.0, -8.0});
}

ui::LayoutBoundarySupplementaryItem HVCollectionViewController::secondaryActionHeaderItem() const {
  return headerItem(*this, "SecondaryActionSupplementaryView",
                    HVCollectionViewSecondaryActionSupplementaryView, {0.0, -8.0});
}

ui::LayoutBoundarySupplementaryItem HVCollectionViewController::sectionHeaderItem() const {
  return headerItem(*this, "SectionHeader", ui::kCollectionElementKindSectionHeader);
}

ui::LayoutBoundarySupplementaryItem HVCollectionViewController::entityHeaderItem() const {
  return headerItem(*this, "EntityHeaderView", HVCollectionViewEntityHeaderView);
}

// --- Registration

void HVCollectionViewController::registerNibForSupplementaryViewOfKind(std::string nibName,
                                                                       std::string kind) {
  // A later registration for the same kind replaces the earlier name.
  supplementaryNibs_[std::move(kind)] = std::move(nibName);
}

void HVCollectionViewController::registerNibForCellWithReuseIdentifier(
    std::string nibName, std::string reuseIdentifier) {
  cellNibs_[std::move(reuseIdentifier)] = std::move(nibName);
}

std::shared_ptr<ui::CollectionReusableView>
HVCollectionViewController::dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                   ui::IndexPath) {
  const auto found = supplementaryNibs_.find(kind);
  // An unregistered kind gives null after a warning, so callers must handle null.
  if (found == supplementaryNibs_.end()) {
    Log::warning(kLogCategory,
                 "No interface file registered for the element kind \"" + kind + "\"");
    return nullptr;
  }
  std::shared_ptr<HVCollectionReusableView> header;
  // The view class follows the registered name, not the kind. "EntityHeaderView" gives the media
  // entity header, "SectionHeader" the prominent-title header, and any other name the base header;
  // the kind becomes its reuse identifier.
  if (found->second == "EntityHeaderView") {
    header = HVCollectionMediaEntityHeader::make(kind);
  } else if (found->second == "SectionHeader") {
    header = HVCollectionProminentTitleReusableView::make(kind);
  } else {
    header = HVCollectionReusableView::make(kind);
  }
  // The header receives this controller before it is returned, so it already has the screen's
  // minimum layout margins.
  header->didMoveToViewController(shared_from_this());
  return header;
}

std::shared_ptr<ui::CollectionViewCell>
HVCollectionViewController::dequeueReusableCellWithReuseIdentifier(
    const std::string& reuseIdentifier, ui::IndexPath) {
  const auto found = cellNibs_.find(reuseIdentifier);
  if (found == cellNibs_.end()) {
    Log::warning(kLogCategory,
                 "No interface file registered for the cell \"" + reuseIdentifier + "\"");
    return nullptr;
  }
  // Only the name "GridCell" builds the grid cell class; any other registered name gives a plain
  // cell.
  if (found->second == "GridCell") return HVCollectionViewGridCell::make(reuseIdentifier);
  return std::make_shared<ui::CollectionViewCell>(reuseIdentifier);
}

}  // namespace hvkit
