/*
 * Checks HVCollectionViewController's layout rules on simulated scenes and windows. It covers how
 * many grid columns the controller picks and how grid items, sideways rows and headers are sized
 * and spaced. It also covers which header and cell files are registered and dequeued, and how the
 * key window is found. Tests build their windows through the fixture's show, which connects a
 * scene of the given screen size to the shared application and makes the window key. The shared
 * application, fitted header heights and text measurer are cleared around every test, and again
 * for each case in table tests. WarningCapture and FixedLineMeasurer replace the log sink and font
 * metrics so that warnings and text heights can be checked.
 */
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kit/resources/HVKitResources.h"
#include "kit/ui/HVCollectionMediaEntityHeader.h"
#include "kit/ui/HVCollectionProminentTitleReusableView.h"
#include "kit/ui/HVCollectionReusableView.h"
#include "kit/ui/HVCollectionViewController.h"
#include "kit/ui/HVCollectionViewElementKind.h"
#include "kit/ui/HVCollectionViewGridCell.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/LayoutFittedHeights.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Scene.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"

namespace hvkit {
namespace {

namespace ui = platform::ui;
using platform::foundation::Log;
using platform::graphics::Point;
using platform::graphics::Rect;
using platform::graphics::Size;
using Idiom = ui::UserInterfaceIdiom;
using Kind = ui::LayoutDimension::Kind;

// Collects warning-level log messages for as long as it lives; messages at other levels are
// dropped.
class WarningCapture {
 public:
  WarningCapture() {
    // The sink keeps a pointer to this object, so the capture must stay in place while it is
    // installed.
    previous_ = Log::setSink([this](Log::Level level, std::string_view, std::string_view message) {
      if (level == Log::Level::Warning) lines.emplace_back(message);
    });
  }
  // Restoring the previous sink in the destructor also happens when an ASSERT ends the test early.
  ~WarningCapture() { Log::setSink(std::move(previous_)); }
  std::vector<std::string> lines;

 private:
  Log::Sink previous_;
};

// Stands in for the renderer's font metrics: every line is `height` points high.
class FixedLineMeasurer : public ui::TextMeasurer {
 public:
  explicit FixedLineMeasurer(double height) : height_(height) {}
  double lineHeight(const ui::Font&, ui::ContentSizeCategory) const override { return height_; }
  // Non-empty text gets a measurement built from the fixed height; empty text gets a
  // default-constructed one.
  ui::TextMeasurement measure(std::string_view text, const ui::Font&, double, int,
                              ui::ContentSizeCategory) const override {
    return text.empty() ? ui::TextMeasurement{} : ui::TextMeasurement{0.0, height_, 1};
  }

 private:
  double height_;
};

class HVCollectionViewControllerTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps shared singletons left by one test from reaching the next,
  // whatever order the tests run in.
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  static void reset() {
    ui::Application::resetShared();
    ui::LayoutFittedHeights::shared().reset();
    ui::TextMeasurer::setShared(nullptr);
  }

  // Shows `root` as the key window's root on a screen of `screen` points.
  std::shared_ptr<ui::Window> show(const std::shared_ptr<ui::ViewController>& root, Size screen,
                                   std::optional<Size> window = std::nullopt,
                                   ui::EdgeInsets safeArea = {}) {
    // The scene's bounds play the screen. The window takes the same size unless a smaller one is
    // given, as for split view.
    auto scene = std::make_shared<ui::Scene>(Rect{{}, screen});
    ui::Application::shared().connectScene(scene);
    auto shown = std::make_shared<ui::Window>(Rect{{}, window.value_or(screen)});
    scene->addWindow(shown);
    shown->setSafeAreaInsets(safeArea);
    shown->setRootViewController(root);
    shown->makeKeyAndVisible();
    return shown;
  }
};

TEST_F(HVCollectionViewControllerTest, ColumnCountFollowsDeviceOrientationAndSplitView) {
  struct Case {
    const char* name;
    std::optional<Idiom> fixedIdiom;
    Size screen;
    Size window;
    std::size_t columns;
  };
  // Cases with a window smaller than the screen show that the window decides. The same 1366 × 1024
  // screen gives 6 columns full screen, 3 at 375 wide and 4 at 678 wide.
  const Case cases[] = {
      {"phone portrait", std::nullopt, {390, 844}, {390, 844}, 2},
      {"phone landscape", Idiom::Phone, {844, 390}, {844, 390}, 4},
      {"small phone landscape, narrow enough to be a phone",
       std::nullopt,
       {568, 320},
       {568, 320},
       4},
      {"pad full screen portrait", std::nullopt, {1024, 1366}, {1024, 1366}, 4},
      {"pad full screen landscape", std::nullopt, {1366, 1024}, {1366, 1024}, 6},
      {"pad split view, compact width", Idiom::Pad, {1366, 1024}, {375, 1024}, 3},
      {"pad split view, regular width", Idiom::Pad, {1366, 1024}, {678, 1024}, 4},
      {"tall narrow desktop window on a wide screen", std::nullopt, {1920, 1080}, {480, 900}, 2},
      {"wide desktop window that does not fill the screen",
       std::nullopt,
       {1920, 1080},
       {1200, 800},
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh shared state and sets the idiom itself, nullopt included, before
    // the controller is built.
    reset();
    ui::Device::current().setFixedIdiom(c.fixedIdiom);
    auto controller = std::make_shared<HVCollectionViewController>();
    show(controller, c.screen, c.window);
    EXPECT_EQ(controller->columnCount(), c.columns);
  }
}

TEST_F(HVCollectionViewControllerTest, RotatingAPhoneChangesTheColumnsAndTheGrid) {
  ui::Device::current().setFixedIdiom(Idiom::Phone);
  auto controller = std::make_shared<HVCollectionViewController>();
  auto window = show(controller, {390, 844});
  EXPECT_EQ(controller->columnCount(), 2u);
  EXPECT_EQ(controller->gridSection().group.count, 2u);

  // Both the scene's screen and the window frame are turned, as on a real rotation, and the same
  // controller must update its columns and grid.
  window->windowScene()->setScreenBounds({{}, {844, 390}});
  window->setFrame({{}, {844, 390}});
  EXPECT_EQ(controller->columnCount(), 4u);
  EXPECT_EQ(controller->gridSection().group.count, 4u);
}

TEST_F(HVCollectionViewControllerTest, ColumnsComeFromTheWindowShowingTheScreenNotTheKeyWindow) {
  // A pad window (key) and a phone-sized window on the same scene; the screen sits inside a
  // navigation stack in the narrow one.
  auto padRoot = std::make_shared<HVCollectionViewController>();
  auto padWindow = show(padRoot, {1366, 1024});
  auto narrow = std::make_shared<ui::Window>(Rect{{}, {390, 844}});
  padWindow->windowScene()->addWindow(narrow);
  auto screen = std::make_shared<HVCollectionViewController>();
  auto navigation = std::make_shared<ui::NavigationController>();
  navigation->setViewControllers({screen}, false);
  narrow->setRootViewController(navigation);
  // Showing the narrow window without making it key leaves the pad window key, which the assert
  // checks.
  narrow->setHidden(false);

  ASSERT_TRUE(padWindow->isKeyWindow());
  EXPECT_EQ(padRoot->columnCount(), 6u);
  // 2 matches the phone-portrait count for a 390-wide window, so the count comes from the window
  // that holds this screen.
  EXPECT_EQ(screen->columnCount(), 2u);
}

TEST_F(HVCollectionViewControllerTest, GridItemsShareTheSafeAreaLessMarginsAndSpacing) {
  struct Case {
    const char* name;
    std::optional<Idiom> fixedIdiom;
    Size screen;
    ui::EdgeInsets safeArea;
    std::size_t columns;
    double itemWidth;
    double firstX;
  };
  // Item width is the screen less the horizontal safe area, two margins and the gaps between
  // columns, divided by the columns. The pad row takes 40 for two 20-point margins and 40 for five
  // 8-point gaps, giving 1286 / 6.
  const Case cases[] = {
      // (390 − 32 − 8) / 2
      {"phone portrait", std::nullopt, {390, 844}, {47, 0, 34, 0}, 2, 175.0, 16.0},
      // (844 − 94 − 32 − 24) / 4, starting after the left inset and margin
      {"phone landscape inside the notch",
       Idiom::Phone,
       {844, 390},
       {0, 47, 21, 47},
       4,
       173.5,
       63.0},
      // regular width: 20-point margins
      {"pad landscape",
       std::nullopt,
       {1366, 1024},
       {24, 0, 20, 0},
       6,
       (1366.0 - 40 - 40) / 6,
       20.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    ui::Device::current().setFixedIdiom(c.fixedIdiom);
    auto controller = std::make_shared<HVCollectionViewController>();
    show(controller, c.screen, std::nullopt, c.safeArea);
    EXPECT_DOUBLE_EQ(controller->gridDimensionForColumnCount(c.columns), c.itemWidth);

    const auto section = controller->gridSection();
    ASSERT_EQ(section.group.count, c.columns);
    const ui::CollectionLayout layout(section);
    // Laying out one more item than there are columns forces a second row, whose first item is
    // checked below.
    const auto geometry =
        layout.layout({c.columns + 1}, controller->collectionView()->layoutEnvironment());
    const auto* first = geometry.item({0, 0});
    const auto* second = geometry.item({0, 1});
    const auto* nextRow = geometry.item({0, c.columns});
    ASSERT_TRUE(first && second && nextRow);
    EXPECT_DOUBLE_EQ(first->frame.size.width, c.itemWidth);
    EXPECT_DOUBLE_EQ(first->frame.origin.x, c.firstX);
    // Items in a row are 8 points apart. The next row starts at the same x, 16 points below the
    // first row's bottom.
    EXPECT_DOUBLE_EQ(second->frame.origin.x, c.firstX + c.itemWidth + 8.0);
    EXPECT_DOUBLE_EQ(nextRow->frame.origin.x, c.firstX);
    EXPECT_DOUBLE_EQ(nextRow->frame.origin.y, first->frame.maxY() + 16.0);
  }
}

TEST_F(HVCollectionViewControllerTest, GridItemHeightLeavesRoomForTwoLinesOfSubheadline) {
  auto controller = std::make_shared<HVCollectionViewController>();
  show(controller, {390, 844});
  const auto size = controller->gridSizeForColumnCount(2);
  // The width is fixed at the 175 points of the phone-portrait grid, while the height is only an
  // estimate.
  EXPECT_EQ(size.width, ui::LayoutDimension::absolute(175.0));
  ASSERT_EQ(size.height.kind, Kind::Estimated);
  // Subheadline is 15 points, its line 18 high: 175 + 36 + 8 + 4.
  EXPECT_DOUBLE_EQ(size.height.value, 223.0);
  EXPECT_EQ(controller->gridItemForColumnCount(2), size);

  // Larger text makes the lines, not the artwork, taller.
  ui::Device::current().setPreferredContentSizeCategory(
      ui::ContentSizeCategory::AccessibilityLarge);
  const auto larger = controller->gridSizeForColumnCount(2);
  EXPECT_DOUBLE_EQ(larger.width.value, 175.0);
  EXPECT_GT(larger.height.value, 223.0);

  // The renderer's own font metrics replace the estimate once installed.
  ui::Device::current().setPreferredContentSizeCategory(ui::ContentSizeCategory::Large);
  ui::TextMeasurer::setShared(std::make_shared<FixedLineMeasurer>(21.0));
  // Two 21-point lines make 42, and the 8 + 4 of padding stays as 12.
  EXPECT_DOUBLE_EQ(controller->gridSizeForColumnCount(2).height.value, 175.0 + 42.0 + 12.0);
}

TEST_F(HVCollectionViewControllerTest, GridDimensionNeverGoesNegativeOrDividesByZero) {
  auto controller = std::make_shared<HVCollectionViewController>();
  // A 40-point screen can't hold four columns with their margins and three 8-point gaps, so the
  // width clamps to 0 instead of going negative.
  show(controller, {40, 300});
  EXPECT_EQ(controller->gridDimensionForColumnCount(4), 0.0);
  // Zero columns is answered as one, so no division by zero turns into an infinity or NaN.
  const double single = controller->gridDimensionForColumnCount(0);
  EXPECT_TRUE(std::isfinite(single));
  EXPECT_EQ(single, controller->gridDimensionForColumnCount(1));
}

TEST_F(HVCollectionViewControllerTest, GridSectionInsetsAndReferences) {
  auto controller = std::make_shared<HVCollectionViewController>();
  show(controller, {390, 844});
  const auto section = controller->gridSection();
  EXPECT_EQ(section.group.axis, ui::LayoutGroup::Axis::Horizontal);
  EXPECT_EQ(section.group.size.width, ui::LayoutDimension::fractionalWidth(1.0));
  EXPECT_EQ(section.group.size.height, section.group.itemSize.height);
  // 8 points between items, 16 between rows and 16-point side insets measured from the safe area
  // on a phone.
  EXPECT_EQ(section.group.interItemSpacing, 8.0);
  EXPECT_EQ(section.interGroupSpacing, 16.0);
  EXPECT_EQ(section.contentInsets, (ui::DirectionalEdgeInsets{0, 16, 0, 16}));
  EXPECT_EQ(section.contentInsetsReference, ui::ContentInsetsReference::SafeArea);
  EXPECT_EQ(section.supplementaryContentInsetsReference, ui::ContentInsetsReference::SafeArea);
  // A grid section, not a list, so there is no list configuration.
  EXPECT_FALSE(section.listConfiguration.has_value());
}

TEST_F(HVCollectionViewControllerTest, SidewaysRowsTakeOneOrTwoColumnsAndTheMarginSpacing) {
  struct Case {
    const char* name;
    std::optional<Idiom> fixedIdiom;
    Size screen;
    double trailingMargin;
    double itemWidth;
    double spacing;
  };
  // Spacing traced from the table is the view's trailing margin less 8, floored at 0: 20 gives 12,
  // 28 gives 20 and 4 gives 0. Item width is the screen less two margins and that spacing, split
  // over the columns, e.g. (844 − 32 − 12) / 2 = 400.
  const Case cases[] = {
      {"phone portrait: one column", std::nullopt, {390, 844}, 8.0, 390.0 - 32, 0.0},
      {"phone landscape: two columns", Idiom::Phone, {844, 390}, 20.0, (844.0 - 32 - 12) / 2, 12.0},
      {"pad: two columns", std::nullopt, {1024, 1366}, 28.0, (1024.0 - 40 - 20) / 2, 20.0},
      {"margin under 8 points: no overlap", Idiom::Phone, {844, 390}, 4.0, (844.0 - 32) / 2, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    ui::Device::current().setFixedIdiom(c.fixedIdiom);
    auto controller = std::make_shared<HVCollectionViewController>();
    show(controller, c.screen);
    // Only the trailing margin varies between cases; the others stay at 8.
    controller->view()->setDirectionalLayoutMargins({8, 8, 8, c.trailingMargin});

    const auto section = controller->orthogonalRowSectionWithCount(4, 60.0);
    EXPECT_EQ(section.orthogonalScrollingBehavior,
              ui::OrthogonalScrollingBehavior::ContinuousGroupLeadingBoundary);
    EXPECT_DOUBLE_EQ(section.interGroupSpacing, c.spacing);
    EXPECT_EQ(section.group.axis, ui::LayoutGroup::Axis::Vertical);
    EXPECT_EQ(section.group.count, 4u);
    EXPECT_EQ(section.group.itemSize.height, ui::LayoutDimension::absolute(60.0));
    // Four rows of 60 points stack into a 240-point group, one item wide.
    EXPECT_EQ(section.group.size.height, ui::LayoutDimension::absolute(240.0));
    EXPECT_EQ(section.group.itemSize.width.kind, Kind::Absolute);
    EXPECT_DOUBLE_EQ(section.group.itemSize.width.value, c.itemWidth);
    EXPECT_EQ(section.group.size.width, section.group.itemSize.width);
    // The insets follow the controller's own minimum margins, not the view margins set above.
    const double margin = controller->systemMinimumLayoutMargins().leading;
    EXPECT_EQ(section.contentInsets, (ui::DirectionalEdgeInsets{0, margin, 0, margin}));
    EXPECT_EQ(section.contentInsetsReference, ui::ContentInsetsReference::SafeArea);
    EXPECT_EQ(section.supplementaryContentInsetsReference, ui::ContentInsetsReference::SafeArea);
  }
}

TEST_F(HVCollectionViewControllerTest, EmptySidewaysBandKeepsOneRowOfHeight) {
  auto controller = std::make_shared<HVCollectionViewController>();
  show(controller, {390, 844});
  // Zero rows still keep one 60-point row of height, so an empty band doesn't collapse.
  const auto section = controller->orthogonalRowSectionWithCount(0, 60.0);
  EXPECT_EQ(section.group.count, 1u);
  EXPECT_EQ(section.group.size.height, ui::LayoutDimension::absolute(60.0));
}

TEST_F(HVCollectionViewControllerTest, HeaderItemsTakeTheirKindOffsetAndFittedHeight) {
  using Item = ui::LayoutBoundarySupplementaryItem;
  struct Case {
    const char* nib;
    // Pointer to the const member that builds each header item, called with .* below.
    Item (HVCollectionViewController::*make)() const;
    std::string kind;
    Point offset;
  };
  const Case cases[] = {
      {"ActionSupplementaryView",
       &HVCollectionViewController::actionSupplementaryItem,
       HVCollectionViewActionSupplementaryView,
       {}},
      {"SingleActionHeaderView",
       &HVCollectionViewController::actionHeaderItem,
       HVCollectionViewSingleActionHeaderView,
       {0, -8}},
      {"SecondaryActionSupplementaryView",
       &HVCollectionViewController::secondaryActionHeaderItem,
       HVCollectionViewSecondaryActionSupplementaryView,
       {0, -8}},
      {"SectionHeader",
       &HVCollectionViewController::sectionHeaderItem,
       ui::kCollectionElementKindSectionHeader,
       {}},
      {"EntityHeaderView",
       &HVCollectionViewController::entityHeaderItem,
       HVCollectionViewEntityHeaderView,
       {}},
  };
  auto controller = std::make_shared<HVCollectionViewController>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nib);
    // The fitted height is stored under the file name before each item is built, and it becomes
    // the item's estimated height.
    ui::LayoutFittedHeights::shared().setFittedHeight(c.nib, 61.5);
    const Item item = ((*controller).*c.make)();
    EXPECT_EQ(item.elementKind, c.kind);
    EXPECT_EQ(item.alignment, Item::Alignment::Top);
    // Only the single-action and secondary-action headers are pulled up 8 points.
    EXPECT_EQ(item.absoluteOffset, c.offset);
    EXPECT_EQ(item.layoutSize.width, ui::LayoutDimension::fractionalWidth(1.0));
    EXPECT_EQ(item.layoutSize.height, ui::LayoutDimension::estimated(61.5));
  }
}

TEST_F(HVCollectionViewControllerTest, HeaderHeightIsTheFittedHeightButAtLeastOne) {
  struct Case {
    const char* name;
    std::optional<double> reported;
    double estimate;
  };
  // No measurement gives 40, and a measured height is used as it is. Anything under 1 point
  // becomes 1, so 0.25 gives 1.
  const Case cases[] = {
      {"not yet measured: the default estimate", std::nullopt, 40.0},
      {"measured", 52.0, 52.0},
      {"content that compresses to nothing", 0.0, 1.0},
      {"less than a point", 0.25, 1.0},
  };
  auto controller = std::make_shared<HVCollectionViewController>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that a height from one case isn't read by the next.
    ui::LayoutFittedHeights::shared().reset();
    if (c.reported) ui::LayoutFittedHeights::shared().setFittedHeight("SectionHeader", *c.reported);
    const auto size =
        controller->sizeForSupplementaryViewWithNibNamed("SectionHeader", HVKitResources::bundle());
    EXPECT_EQ(size.width, ui::LayoutDimension::fractionalWidth(1.0));
    EXPECT_EQ(size.height, ui::LayoutDimension::estimated(c.estimate));
  }
}

TEST_F(HVCollectionViewControllerTest, UnknownHeaderFileIsReportedAndGetsAnEstimate) {
  auto controller = std::make_shared<HVCollectionViewController>();
  WarningCapture warnings;
  const auto size =
      controller->sizeForSupplementaryViewWithNibNamed("NoSuchHeader", HVKitResources::bundle());
  // An unknown file gets 44, not the 40 used for a known file that isn't measured yet, along with
  // one warning naming the file.
  EXPECT_EQ(size.height, ui::LayoutDimension::estimated(44.0));
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines.front().find("NoSuchHeader"), std::string::npos);
}

TEST_F(HVCollectionViewControllerTest, LoadingRegistersEveryHeaderFileAndTheGridCell) {
  auto controller = std::make_shared<HVCollectionViewController>();
  // Nothing is registered until the view is loaded.
  EXPECT_TRUE(controller->registeredSupplementaryNibs().empty());
  controller->loadViewIfNeeded();
  const std::map<std::string, std::string> headers{
      {HVCollectionViewEntityHeaderView, "EntityHeaderView"},
      {HVCollectionViewActionSupplementaryView, "ActionSupplementaryView"},
      {HVCollectionViewSingleActionHeaderView, "SingleActionHeaderView"},
      {HVCollectionViewSplitActionHeaderView, "SplitActionHeaderView"},
      {HVCollectionViewSecondaryActionSupplementaryView, "SecondaryActionSupplementaryView"},
      {ui::kCollectionElementKindSectionHeader, "SectionHeader"},
  };
  // Six header kinds map to their file names, and a single cell file is registered.
  EXPECT_EQ(controller->registeredSupplementaryNibs(), headers);
  EXPECT_EQ(controller->registeredCellNibs(),
            (std::map<std::string, std::string>{{"GridCell", "GridCell"}}));
  // Each constant is its own name.
  EXPECT_STREQ(HVCollectionViewSplitActionHeaderView, "HVCollectionViewSplitActionHeaderView");
  EXPECT_STREQ(HVCollectionViewSecondaryActionSupplementaryView,
               "HVCollectionViewSecondaryActionSupplementaryView");
}

TEST_F(HVCollectionViewControllerTest, DequeuedViewsHaveTheirFilesClassAndTheScreensMargins) {
  ui::Device::current().setFixedIdiom(Idiom::Pad);
  auto controller = std::make_shared<HVCollectionViewController>();
  show(controller, {1366, 1024});
  // The 20-point minimum margins are asserted first so the dequeued views' margins can be compared
  // with them.
  ASSERT_EQ(controller->systemMinimumLayoutMargins().leading, 20.0);

  const auto entity =
      controller->dequeueReusableSupplementaryViewOfKind(HVCollectionViewEntityHeaderView, {0, 0});
  const auto section = controller->dequeueReusableSupplementaryViewOfKind(
      ui::kCollectionElementKindSectionHeader, {1, 0});
  const auto action = controller->dequeueReusableSupplementaryViewOfKind(
      HVCollectionViewSplitActionHeaderView, {0, 0});
  ASSERT_TRUE(std::dynamic_pointer_cast<HVCollectionMediaEntityHeader>(entity));
  ASSERT_TRUE(std::dynamic_pointer_cast<HVCollectionProminentTitleReusableView>(section));
  const auto plain = std::dynamic_pointer_cast<HVCollectionReusableView>(action);
  ASSERT_TRUE(plain);
  // The split action header is a plain reusable view, not the prominent-title class that the
  // section header gets.
  EXPECT_FALSE(std::dynamic_pointer_cast<HVCollectionProminentTitleReusableView>(action));
  EXPECT_EQ(action->reuseIdentifier(), HVCollectionViewSplitActionHeaderView);
  // Dequeued views take the screen's 20-point margins on both sides.
  EXPECT_EQ(plain->directionalLayoutMargins(), (ui::DirectionalEdgeInsets{0, 20, 0, 20}));
  ASSERT_TRUE(plain->primaryButton());
  ASSERT_TRUE(plain->secondaryButton());

  const auto cell = controller->dequeueReusableCellWithReuseIdentifier("GridCell", {0, 0});
  const auto grid = std::dynamic_pointer_cast<HVCollectionViewGridCell>(cell);
  ASSERT_TRUE(grid);
  // The grid cell holds its own artwork view.
  EXPECT_EQ(grid->artwork()->superview(), grid);
}

TEST_F(HVCollectionViewControllerTest, UnregisteredKindsGiveNoViewAndSaySo) {
  auto controller = std::make_shared<HVCollectionViewController>();
  controller->loadViewIfNeeded();
  WarningCapture warnings;
  EXPECT_EQ(controller->dequeueReusableSupplementaryViewOfKind("Footer", {0, 0}), nullptr);
  EXPECT_EQ(controller->dequeueReusableCellWithReuseIdentifier("ListCell", {0, 0}), nullptr);
  // Each failed dequeue returns null and logs one warning, two in all.
  EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST_F(HVCollectionViewControllerTest, KeyWindowIsTheFirstSceneKeyWindowElseItsFirstWindow) {
  // With no scenes, and then with scenes but no windows, there is no key window.
  EXPECT_EQ(HVCollectionViewController::keyWindow(), nullptr);

  auto first = std::make_shared<ui::Scene>(Rect{{}, {390, 844}});
  auto second = std::make_shared<ui::Scene>(Rect{{}, {390, 844}});
  ui::Application::shared().connectScene(first);
  ui::Application::shared().connectScene(second);
  EXPECT_EQ(HVCollectionViewController::keyWindow(), nullptr);

  auto a = std::make_shared<ui::Window>(Rect{{}, {390, 844}});
  auto b = std::make_shared<ui::Window>(Rect{{}, {390, 844}});
  auto elsewhere = std::make_shared<ui::Window>(Rect{{}, {390, 844}});
  first->addWindow(a);
  first->addWindow(b);
  second->addWindow(elsewhere);
  // Only the second scene's window becomes key, leaving the first scene without one, so its first
  // window, a, is expected.
  elsewhere->makeKeyAndVisible();
  // The key window of a later scene does not count.
  EXPECT_EQ(HVCollectionViewController::keyWindow(), a);
  b->makeKeyAndVisible();
  // Once a window in the first scene is key, it wins over that scene's first window.
  EXPECT_EQ(HVCollectionViewController::keyWindow(), b);
}

}  // namespace
}  // namespace hvkit
