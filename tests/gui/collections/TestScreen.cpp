/*
 * Builds the test screen's layout, data source and first snapshot for one of three contents
 * (mixed, long or sparse), and records what the user does as text in `events`. makeLayout returns
 * a layout whose closure picks each section's look; viewDidLoad installs that layout, then a data
 * source with cell and supplementary providers, then the side index titles, and finally applies a
 * snapshot. Every closure holds only a weak pointer to the screen: once the screen is gone, cells
 * and views come back null, the plain list layout is used, and swipes answer false. nameOf gives
 * the names that events use. The screen must be owned by a shared_ptr, as make does, because
 * makeLayout, viewDidLoad and the context menu call shared_from_this.
 */
#include "tests/gui/collections/TestScreen.h"

#include <cstdio>

#include "kit/ui/HVCollectionViewElementKind.h"
#include "kit/ui/HVCollectionViewGridCell.h"
#include "kit/ui/HVListContentConfiguration.h"
#include "platform/ui/Action.h"
#include "platform/ui/CellAccessory.h"
#include "platform/ui/ContextMenuConfiguration.h"
#include "platform/ui/HeaderView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SwipeAction.h"
#include "platform/ui/SwipeActionsConfiguration.h"

namespace collectiontests {

namespace ui = platform::ui;

namespace {

// Section names, indexed by section number; sparse content uses only the first two, and headers
// take their text from here.
const std::vector<std::string> kSections = {"Songs", "Albums", "Picks"};
constexpr std::size_t kSongs = 40;
constexpr std::size_t kAlbums = 7;
constexpr std::size_t kPicks = 5;
// Row count of the long content, large enough that building a cell for every row would show in
// cellsMade.
constexpr std::size_t kLongList = 100000;

// Formats the stem and a number padded to at least two digits, e.g. ("Row", 7) gives "Row 07" and
// ("Row", 12345) gives "Row 12345"; snprintf cuts off anything past 31 characters.
std::string numbered(const std::string& stem, std::size_t number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s %02zu", stem.c_str(), number);
  return text;
}

}  // namespace

// Adds a side index to the diffable data source: the titles are returned as they are, and tapping
// the title at position `index` scrolls to the first item of section `index`.
class TestScreen::DataSource final : public ui::DiffableDataSource<std::string, std::string> {
 public:
  using DiffableDataSource::DiffableDataSource;

  std::vector<std::string> indexTitlesForCollectionView(ui::CollectionView&) override {
    return titles;
  }
  std::optional<ui::IndexPath> indexPathForIndexTitle(ui::CollectionView&, const std::string&,
                                                      std::size_t index) override {
    // Sparse indexed content has two sections under "S" and "A": index 1 gives {1, 0}, while an
    // index of 2 or more gives no target.
    if (index >= numberOfSections()) return std::nullopt;
    return ui::IndexPath{index, 0};
  }

  std::vector<std::string> titles;
};

TestScreen::TestScreen(Content content, bool indexed) : content_(content), indexed_(indexed) {}

std::shared_ptr<TestScreen> TestScreen::make(Content content, bool indexed) {
  return std::make_shared<TestScreen>(content, indexed);
}

// Long rows are named like their identifiers ("Row 07"); other content gives section name, slash
// and unpadded item, e.g. {1, 3} gives "Albums/3". at() throws for a section past the third.
std::string TestScreen::nameOf(ui::IndexPath indexPath) const {
  if (content_ == Content::Long) return numbered("Row", indexPath.item);
  return kSections.at(indexPath.section) + "/" + std::to_string(indexPath.item);
}

std::shared_ptr<ui::CollectionLayout> TestScreen::makeLayout() {
  // The closure keeps only a weak pointer, so it does not own the screen; when lock fails the
  // closure falls back to a plain list.
  const std::weak_ptr<TestScreen> weak = std::static_pointer_cast<TestScreen>(shared_from_this());
  if (content_ == Content::Sparse) {
    return std::make_shared<ui::CollectionLayout>(
        [weak](std::size_t section, const ui::LayoutEnvironment& environment) -> ui::LayoutSection {
          const auto self = weak.lock();
          // Sparse: section 0, the empty Songs list, is a plain list; any other section is a grid
          // with a section header above it and an action item below it.
          if (!self || section == 0)
            return ui::LayoutSection::list(
                hvkit::HVListContentConfiguration::layoutListConfiguration(), environment);
          auto grid = self->gridSection();
          grid.boundarySupplementaryItems.push_back(self->sectionHeaderItem());
          auto footer = self->actionSupplementaryItem();
          // Bottom alignment moves this action item from its usual place above the grid to below
          // it.
          footer.alignment = ui::LayoutBoundarySupplementaryItem::Alignment::Bottom;
          grid.boundarySupplementaryItems.push_back(footer);
          return grid;
        },
        0.0, std::vector<ui::LayoutBoundarySupplementaryItem>{secondaryActionHeaderItem()});
  }
  return std::make_shared<ui::CollectionLayout>(
      [weak](std::size_t section, const ui::LayoutEnvironment& environment) -> ui::LayoutSection {
        const auto self = weak.lock();
        auto list = hvkit::HVListContentConfiguration::layoutListConfiguration();
        // Long content, or a screen that is gone, gets a list with its boundary items cleared, so
        // it has no headers.
        if (!self || self->content_ == Content::Long) {
          auto plain = ui::LayoutSection::list(list, environment);
          plain.boundarySupplementaryItems.clear();
          return plain;
        }
        // Mixed: section 1 is the album grid under a one-button header, section 2 is the sideways
        // picks with two per column, and section 0 falls through to the swipeable song list.
        if (section == 1) {
          auto grid = self->gridSection();
          grid.boundarySupplementaryItems.push_back(self->actionHeaderItem());
          return grid;
        }
        if (section == 2) {
          auto sideways = self->orthogonalRowSectionWithCount(2, 64.0);
          sideways.boundarySupplementaryItems.push_back(self->sectionHeaderItem());
          return sideways;
        }
        // Wraps the given actions, in order, in one swipe configuration.
        const auto swipe = [weak](std::vector<std::shared_ptr<ui::SwipeAction>> actions) {
          return std::make_shared<ui::SwipeActionsConfiguration>(std::move(actions));
        };
        // Builds a swipe action whose handler records "swipe <title> <name>", e.g. "swipe Delete
        // Songs/1". It answers its completion with swipeAnswer as read at swipe time, so tests can
        // change the answer between swipes; it answers false when the screen is gone.
        const auto action = [weak](ui::SwipeAction::Style style, std::string title,
                                   ui::IndexPath indexPath) {
          return std::make_shared<ui::SwipeAction>(
              style, title,
              [weak, title, indexPath](ui::SwipeAction&, ui::SwipeAction::Completion done) {
                const auto screen = weak.lock();
                if (!screen) return done(false);
                screen->events.push_back("swipe " + title + " " + screen->nameOf(indexPath));
                done(screen->swipeAnswer);
              });
        };
        // The providers are called for each row as it is swiped and copy the two helpers by value.
        // Leading gives a single Pin action; trailing gives Delete first, then Flag.
        list.leadingSwipeActionsConfigurationProvider = [=](ui::IndexPath indexPath) {
          auto pin = action(ui::SwipeAction::Style::Normal, "Pin", indexPath);
          pin->setImage(ui::SymbolImage{.name = "pin"});
          return swipe({pin});
        };
        list.trailingSwipeActionsConfigurationProvider = [=](ui::IndexPath indexPath) {
          auto remove = action(ui::SwipeAction::Style::Destructive, "Delete", indexPath);
          auto flag = action(ui::SwipeAction::Style::Normal, "Flag", indexPath);
          flag->setBackgroundColor(platform::graphics::Color::fromRGBA8(255, 149, 0));
          return swipe({remove, flag});
        };
        return ui::LayoutSection::list(list, environment);
      });
}

// The order matters: the base class is set up first, the layout is installed before the data
// source, and the snapshot is applied only after the data source is set on the view.
void TestScreen::viewDidLoad() {
  HVCollectionViewController::viewDidLoad();
  setTitle("Collections");
  const auto view = collectionView();
  view->setCollectionViewLayout(makeLayout());

  const std::weak_ptr<TestScreen> weak = std::static_pointer_cast<TestScreen>(shared_from_this());
  dataSource_ = std::make_shared<DataSource>(
      view,
      [weak](ui::CollectionView&, ui::IndexPath indexPath,
             const std::string& name) -> std::shared_ptr<ui::CollectionViewCell> {
        const auto self = weak.lock();
        if (!self) return nullptr;
        // Counted before the dequeue, so requests that return null are counted as well.
        ++self->cellsMade;
        // Only section 1 of mixed or sparse content is a grid of album cells; if the dequeued cell
        // is not a grid cell, null is returned.
        if (self->content_ != Content::Long && indexPath.section == 1) {
          auto cell = std::dynamic_pointer_cast<hvkit::HVCollectionViewGridCell>(
              self->dequeueReusableCellWithReuseIdentifier(kGridCellReuseIdentifier, indexPath));
          if (!cell) return nullptr;
          cell->textLabel()->setText(ui::StyledString(name));
          cell->secondaryTextLabel()->setText(ui::StyledString("Artist"));
          // The first album has a picture of its own: 8 × 8 red pixels.
          if (indexPath.item == 0) {
            // Bytes go in B, G, R, A order: (0, 0, 255, 255) is opaque red. 64 pixels make the 8 ×
            // 8 picture, 256 bytes in all.
            std::vector<std::uint8_t> red;
            for (int pixel = 0; pixel < 64; ++pixel)
              red.insert(red.end(), {0, 0, 255, 255});
            cell->artwork()->setImage(platform::graphics::Image::fromBGRA(8, 8, std::move(red)));
          }
          return cell;
        }
        // List rows are built new on every request, not dequeued, with a subtitle layout, "Artist"
        // under the name and a "3:00" label accessory.
        auto cell = std::make_shared<ui::CollectionViewCell>("Row");
        auto content = ui::ListContentConfiguration::subtitleCell();
        content.text = ui::StyledString(name);
        content.secondaryText = ui::StyledString("Artist");
        cell->setContentConfiguration(content);
        cell->setAccessories({ui::CellAccessory::label(ui::StyledString("3:00"))});
        return cell;
      });
  dataSource_->setSupplementaryViewProvider(
      [weak](ui::CollectionView&, const std::string& kind,
             ui::IndexPath indexPath) -> std::shared_ptr<ui::CollectionReusableView> {
        const auto self = weak.lock();
        if (!self) return nullptr;
        // Views that are not header views are returned as they were dequeued. Header views first
        // get their section's name, and some kinds then replace or add to it below.
        auto made = self->dequeueReusableSupplementaryViewOfKind(kind, indexPath);
        auto header = std::dynamic_pointer_cast<ui::HeaderView>(made);
        if (!header) return made;
        header->setText(ui::StyledString(kSections.at(indexPath.section)));
        // Gives a header button its title and symbol; a touch then records "header <title>", e.g.
        // "header Shuffle All".
        const auto button = [weak](ui::Button& target, std::string title, std::string symbol) {
          ui::ButtonConfiguration configuration;
          configuration.title = title;
          configuration.image = ui::SymbolImage{.name = std::move(symbol)};
          target.setConfiguration(configuration);
          target.addAction(ui::ControlEvent::TouchUpInside, [weak, title](ui::Control&) {
            if (const auto screen = weak.lock()) screen->events.push_back("header " + title);
          });
        };
        // The supplementary kind decides the buttons: one for the single-action header, two for
        // the screen header, one for the action footer. Any other kind keeps just its section
        // name.
        if (kind == hvkit::HVCollectionViewSingleActionHeaderView) {
          header->setText(ui::StyledString("7 albums"));
          button(*header->primaryButton(), "Shuffle All", "shuffle");
        } else if (kind == hvkit::HVCollectionViewSecondaryActionSupplementaryView) {
          button(*header->primaryButton(), "Display", "square.grid.2x2");
          button(*header->secondaryButton(), "Options", "line.3.horizontal.decrease");
        } else if (kind == hvkit::HVCollectionViewActionSupplementaryView) {
          button(*header->primaryButton(), "New Playlist", "plus");
        }
        return made;
      });
  view->setDataSource(dataSource_);
  // Long content, and sparse content without `indexed`, keep an empty title list and so have no
  // side index.
  if (content_ == Content::Mixed)
    dataSource_->titles = {"S", "A", "P"};
  else if (content_ == Content::Sparse && indexed_)
    dataSource_->titles = {"S", "A"};

  DataSource::Snapshot snapshot;
  if (content_ == Content::Long) {
    std::vector<std::string> rows;
    // Reserved up front so the 100,000 identifiers are appended without reallocating.
    rows.reserve(kLongList);
    for (std::size_t i = 0; i < kLongList; ++i)
      rows.push_back(numbered("Row", i));
    snapshot.appendSections({"Rows"});
    snapshot.appendItems(rows, "Rows");
  } else if (content_ == Content::Sparse) {
    // The Songs section stays empty; Albums gets "Albums 00" to "Albums 02".
    snapshot.appendSections({kSections[0], kSections[1]});
    snapshot.appendItems(
        {numbered(kSections[1], 0), numbered(kSections[1], 1), numbered(kSections[1], 2)},
        kSections[1]);
  } else {
    // Each section gets its count of items (40, 7 and 5), named like "Songs 00"; the counts must
    // stay in the same order as kSections.
    snapshot.appendSections(kSections);
    const std::vector<std::size_t> counts = {kSongs, kAlbums, kPicks};
    for (std::size_t s = 0; s < kSections.size(); ++s) {
      std::vector<std::string> items;
      for (std::size_t i = 0; i < counts[s]; ++i)
        items.push_back(numbered(kSections[s], i));
      snapshot.appendItems(items, kSections[s]);
    }
  }
  // The first contents are applied with the flag set to false, so they go in without animation.
  dataSource_->apply(std::move(snapshot), false);
}

// Records e.g. "select Albums/3".
void TestScreen::collectionViewDidSelectItemAtIndexPath(ui::IndexPath indexPath) {
  events.push_back("select " + nameOf(indexPath));
}

std::shared_ptr<ui::ContextMenuConfiguration>
TestScreen::collectionViewContextMenuConfigurationForItemsAtIndexPaths(
    const std::vector<ui::IndexPath>& indexPaths, platform::graphics::Point) {
  // Only the first index path is used, so the list must not be empty.
  const std::string name = nameOf(indexPaths.front());
  // The last picks have no menu, to show that none opens.
  if (content_ == Content::Mixed && indexPaths.front().section == 2) return nullptr;
  const std::weak_ptr<TestScreen> weak = std::static_pointer_cast<TestScreen>(shared_from_this());
  // The menu's title is the item's name. The preview is a fresh view controller titled e.g.
  // "Preview of Songs/2", and the action provider ignores the suggested elements and returns a
  // menu of two actions.
  auto configuration = std::make_shared<ui::ContextMenuConfiguration>(
      name,
      [name] {
        auto preview = std::make_shared<ui::ViewController>();
        preview->setTitle("Preview of " + name);
        return preview;
      },
      [weak, name](const std::vector<std::shared_ptr<ui::MenuElement>>&) {
        // Makes the handler of one menu action, which records e.g. "menu Play Next Songs/2".
        const auto record = [weak, name](std::string what) {
          return [weak, name, what](ui::Action&) {
            if (const auto self = weak.lock()) self->events.push_back(what + " " + name);
          };
        };
        return ui::Menu::make(
            {ui::Action::make("Play Next", ui::SymbolImage{.name = "text.insert"},
                              record("menu Play Next")),
             ui::Action::make("Add to Playlist", std::nullopt, record("menu Add to Playlist"))});
      });
  // Records "preview " followed by the preview's title, or "preview none" when there is no
  // preview.
  configuration->setWillPerformPreviewAction([weak, name](const auto& preview) {
    if (const auto self = weak.lock())
      self->events.push_back("preview " + (preview ? preview->title() : std::string("none")));
  });
  return configuration;
}

}  // namespace collectiontests
