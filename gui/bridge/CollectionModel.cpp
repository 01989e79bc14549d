/*
 * Presents a CollectionView to QML as a flat list model. CollectionRows splits the view's sections
 * into segments of header, list, grid or sideways rows, and data, details and item read each row's
 * place and content from them. Cell content and header views are asked of the view lazily and
 * kept, cells up to a cap, until rebuild drops them. sync compares the view's update number,
 * header revisions and scroll request number with those last shown, emitting a reset, dataChanged
 * or scrollRequested. Gestures from QML become index paths passed back to the view.
 */
#include "gui/bridge/CollectionModel.h"

#include <QColor>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <utility>

#include "gui/QtTextMeasurer.h"
#include "gui/bridge/ArtworkStore.h"
#include "gui/bridge/MenuModel.h"
#include "gui/bridge/QtColor.h"
#include "gui/bridge/ViewContent.h"
#include "gui/bridge/ViewPlacements.h"
#include "platform/ui/ContextMenuConfiguration.h"
#include "platform/ui/HeaderView.h"
#include "platform/ui/SwipeActionsConfiguration.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewController.h"

namespace orvane::gui {

namespace {

using platform::ui::IndexPath;
using Kind = CollectionRows::Kind;

// Cells kept made; a screenful is some twenty rows, or a few dozen grid items.
constexpr std::size_t kKeptCells = 256;
// The square ListRow.qml draws a row's artwork or placeholder in, in points.
constexpr double kListArtworkSize = 48.0;

// Names that QML switches on; ListItem, and any kind not listed, reads as "list".
QString kindName(Kind kind) {
  switch (kind) {
    case Kind::Supplementary:
      return QStringLiteral("header");
    case Kind::Grid:
      return QStringLiteral("grid");
    case Kind::Sideways:
      return QStringLiteral("sideways");
    case Kind::ListItem:
      break;
  }
  return QStringLiteral("list");
}

// The face QML draws `font` in, the one the measurer measures: pixel size and weight.
std::pair<int, int> drawnFont(const platform::ui::Font& font,
                              platform::ui::ContentSizeCategory category) {
  // Uses the same QFont the measurer builds, so QML draws text at the size the row height was
  // fitted for.
  const QFont face = QtTextMeasurer::qfont(font, category);
  return {face.pixelSize(), static_cast<int>(face.weight())};
}

// Pixel sizes and weights of title and subtitle, plus the vertical gap between them, all under the
// given text size.
QVariantMap textLayout(const platform::ui::ListContentConfiguration& content,
                       platform::ui::ContentSizeCategory category) {
  const auto [titleSize, titleWeight] = drawnFont(content.textProperties.font, category);
  const auto [subtitleSize, subtitleWeight] =
      drawnFont(content.secondaryTextProperties.font, category);
  return {{QStringLiteral("titleSize"), titleSize},
          {QStringLiteral("titleWeight"), titleWeight},
          {QStringLiteral("subtitleSize"), subtitleSize},
          {QStringLiteral("subtitleWeight"), subtitleWeight},
          {QStringLiteral("spacing"), content.textToSecondaryTextVerticalPadding}};
}

}  // namespace

CollectionModel::CollectionModel(std::shared_ptr<platform::ui::CollectionView> view,
                                 ArtworkStore& artwork, QObject* parent)
    : QAbstractListModel(parent), view_(std::move(view)), artwork_(artwork) {
  rebuild();
  refreshIndexTitles();
  // The view's current update and scroll numbers count as already shown, so the first sync neither
  // resets the model nor scrolls.
  if (const auto& update = view_->lastUpdate()) shownUpdate_ = update->number;
  if (const auto& scroll = view_->lastScrollRequest()) shownScroll_ = scroll->number;
}

CollectionModel::~CollectionModel() = default;

int CollectionModel::rowCount(const QModelIndex& parent) const {
  // A flat list: any valid parent has no children.
  return parent.isValid() ? 0 : rows_.count();
}

QHash<int, QByteArray> CollectionModel::roleNames() const {
  return {{TitleRole, "title"},
          {SubtitleRole, "subtitle"},
          {AccessoryRole, "accessory"},
          {ImageSourceRole, "imageSource"},
          {SymbolRole, "symbol"},
          {DisclosureRole, "disclosure"},
          {FirstInSectionRole, "firstInSection"},
          {KindRole, "kind"},
          {SeparatorAboveRole, "separatorAbove"},
          {SeparatorBelowRole, "separatorBelow"},
          {SpacingAfterRole, "spacingAfter"},
          {DetailsRole, "details"},
          {RowHeightRole, "rowHeight"},
          {TextLayoutRole, "textLayout"}};
}

// Kind, spacing and details apply to every row. All other roles apply only to list rows, whose
// single item is reached through indexPathForRowItem(row, 0).
QVariant CollectionModel::data(const QModelIndex& index, int role) const {
  const CollectionRows::Segment* segment =
      index.isValid() ? rows_.segmentOfRow(index.row()) : nullptr;
  if (!segment) return {};
  const int row = index.row();
  // Only a segment's last row carries its spacingAfter. Grid rows before it get the gap between
  // the group step and the item height, never negative; for example, a step of 120 and a height of
  // 100 give 20.
  const bool lastOfSegment = row == segment->firstRow + segment->rowCount - 1;
  switch (role) {
    case KindRole:
      return kindName(segment->kind);
    case SpacingAfterRole:
      if (lastOfSegment) return segment->spacingAfter;
      return segment->kind == Kind::Grid
                 ? std::max(0.0, segment->groupStep - segment->frame.size.height)
                 : 0.0;
    case DetailsRole:
      return details(row);
    default:
      break;
  }
  if (segment->kind != Kind::ListItem) return {};
  const auto indexPath = indexPathForRowItem(row, 0);
  if (!indexPath) return {};
  if (role == SeparatorAboveRole || role == SeparatorBelowRole || role == FirstInSectionRole) {
    const auto lines = view_->separatorsForItemAtIndexPath(*indexPath);
    if (role == SeparatorBelowRole) return lines.bottom;
    // firstInSection is true exactly when the row draws no top separator.
    return role == SeparatorAboveRole ? lines.top : !lines.top;
  }
  const QVariantMap* content = cellContentAt(*indexPath);
  if (!content) return {};
  switch (role) {
    case TitleRole:
      return content->value(QStringLiteral("title"));
    case SubtitleRole:
      return content->value(QStringLiteral("subtitle"));
    case AccessoryRole:
      return content->value(QStringLiteral("accessory"));
    case ImageSourceRole:
      return content->value(QStringLiteral("imageSource"));
    case SymbolRole:
      return content->value(QStringLiteral("symbol"));
    case DisclosureRole:
      return content->value(QStringLiteral("disclosure"));
    case RowHeightRole:
      // Rows whose cell has no content configuration were never measured and report 0.
      return content->value(QStringLiteral("rowHeight"), 0.0);
    case TextLayoutRole:
      return content->value(QStringLiteral("textLayout"));
    default:
      return {};
  }
}

// Headers: the header's content (see headerContent) and x, offsetY, width, height,
// estimated. Grid rows: count (items in this row), itemWidth, itemHeight. Sideways rows:
// columns, perColumn, count, itemWidth, itemHeight, columnStep, firstX, height.
QVariantMap CollectionModel::details(int row) const {
  // Headers use the kept header view when the view supplies one. Otherwise they only name the
  // component for their element kind, and take their place and size from the segment either way.
  const auto* segment = rows_.segmentOfRow(row);
  if (!segment) return {};
  const auto& frame = segment->frame;
  QVariantMap out;
  switch (segment->kind) {
    case Kind::Supplementary:
      if (const auto* view = header(*segment))
        out = headerContent(*view, segment->elementKind, artwork_);
      else
        out[QStringLiteral("component")] = componentForElementKind(segment->elementKind);
      out[QStringLiteral("x")] = frame.origin.x;
      out[QStringLiteral("offsetY")] = segment->offset.y;
      out[QStringLiteral("width")] = frame.size.width;
      out[QStringLiteral("height")] = frame.size.height;
      break;
    case Kind::Grid:
      out[QStringLiteral("count")] = static_cast<int>(rows_.itemsOfRow(row).count);
      out[QStringLiteral("itemWidth")] = frame.size.width;
      out[QStringLiteral("itemHeight")] = frame.size.height;
      break;
    case Kind::Sideways:
      out[QStringLiteral("columns")] = static_cast<int>(segment->groups());
      out[QStringLiteral("perColumn")] = static_cast<int>(segment->perGroup);
      out[QStringLiteral("count")] = static_cast<int>(segment->itemCount);
      out[QStringLiteral("itemWidth")] = frame.size.width;
      out[QStringLiteral("itemHeight")] = frame.size.height;
      out[QStringLiteral("columnStep")] = segment->groupStep;
      out[QStringLiteral("firstX")] = frame.origin.x;
      // A sideways row is as tall as one column of items. For example, 3 per column, a step of 60
      // and an item height of 50 give 2 × 60 + 50 = 170.
      out[QStringLiteral("height")] =
          static_cast<double>(segment->perGroup - 1) * segment->itemStep + frame.size.height;
      break;
    case Kind::ListItem:
      break;
  }
  return out;
}

// Places an item within its row. Grid items advance by itemStep along x. Sideways items fill a
// column top to bottom, so with 3 per column, item 4 sits in column 1 (x plus one groupStep) at
// position 1 (y is one itemStep).
QVariantMap CollectionModel::item(int row, int item) const {
  const auto* segment = rows_.segmentOfRow(row);
  const auto indexPath = indexPathForRowItem(row, item);
  if (!segment || !indexPath) return {};
  const QVariantMap* content = cellContentAt(*indexPath);
  // The place is returned even when the cell has no content.
  QVariantMap out = content ? *content : QVariantMap{};
  const auto& frame = segment->frame;
  double x = frame.origin.x;
  double y = 0.0;
  const auto k = static_cast<double>(item);
  if (segment->kind == Kind::Grid) {
    x += k * segment->itemStep;
  } else if (segment->kind == Kind::Sideways) {
    const auto per = static_cast<int>(segment->perGroup);
    x += static_cast<double>(item / per) * segment->groupStep;
    y = static_cast<double>(item % per) * segment->itemStep;
  }
  out[QStringLiteral("x")] = x;
  out[QStringLiteral("y")] = y;
  out[QStringLiteral("width")] = frame.size.width;
  out[QStringLiteral("height")] = frame.size.height;
  return out;
}

int CollectionModel::itemCount(int row) const {
  return static_cast<int>(rows_.itemsOfRow(row).count);
}

// Maps a model row and an item within it to the view's index path. Header rows, negative items and
// items beyond the row's count give none.
std::optional<IndexPath> CollectionModel::indexPathForRowItem(int row, int item) const {
  const auto* segment = rows_.segmentOfRow(row);
  if (!segment || segment->kind == Kind::Supplementary || item < 0) return std::nullopt;
  const auto range = rows_.itemsOfRow(row);
  if (static_cast<std::size_t>(item) >= range.count) return std::nullopt;
  return IndexPath{segment->section, range.first + static_cast<std::size_t>(item)};
}

// Returns kept content, or else asks the view for a cell, reads its content once and keeps it with
// the cell; null when the view makes no cell.
const QVariantMap* CollectionModel::cellContentAt(IndexPath indexPath) const {
  if (const auto kept = cells_.find(indexPath); kept != cells_.end()) return &kept->second.content;
  auto made = view_->cellForItemAtIndexPath(indexPath);
  if (!made) return nullptr;
  // Forget the cells furthest from this one; they are off screen.
  if (cells_.size() >= kKeptCells) {
    const auto distance = [indexPath](IndexPath other) {
      const auto a = static_cast<long long>(other.item);
      const auto b = static_cast<long long>(indexPath.item);
      // A cell in another section counts as 2^40 items further away, so cells of other sections
      // sort as furthest ahead of item gaps within this one.
      const long long sections = other.section == indexPath.section ? 0 : (1LL << 40);
      return sections + std::abs(a - b);
    };
    std::vector<IndexPath> kept;
    kept.reserve(cells_.size());
    for (const auto& entry : cells_)
      kept.push_back(entry.first);
    std::sort(kept.begin(), kept.end(),
              [&](IndexPath a, IndexPath b) { return distance(a) > distance(b); });
    // Only the first half of the descending sort, the furthest cells, is erased; for example, 256
    // kept cells leave 128.
    for (std::size_t i = 0; i < kept.size() / 2; ++i)
      cells_.erase(kept[i]);
  }
  // Read once: QML asks for each role of a row separately.
  QVariantMap content = cellContent(*made, artwork_);
  if (const auto& configuration = made->contentConfiguration()) {
    // ListRow.qml draws each text on one line and always keeps the artwork's square.
    auto drawn = *configuration;
    drawn.textProperties.numberOfLines = 1;
    drawn.secondaryTextProperties.numberOfLines = 1;
    // A row with no image and no reserved size still reserves the 48-point square, so the fitted
    // height matches what QML draws.
    if (!drawn.hasImage() && drawn.imageProperties.reservedLayoutSize.width <= 0.0)
      drawn.imageProperties.reservedLayoutSize = {kListArtworkSize, kListArtworkSize};
    const auto category = environment_.traits.preferredContentSizeCategory;
    // Height is fitted to the view's current width with the shared measurer, under the text size
    // of the environment the rows were built for.
    content[QStringLiteral("rowHeight")] = drawn.fittedHeight(
        view_->frame().size.width, *platform::ui::TextMeasurer::shared(), category);
    content[QStringLiteral("textLayout")] = textLayout(drawn, category);
  }
  return &cells_.emplace(indexPath, KeptCell{std::move(made), std::move(content)})
              .first->second.content;
}

platform::ui::CollectionReusableView* CollectionModel::header(
    const CollectionRows::Segment& segment) const {
  // Headers are kept by their segment's first row, which is also the model row that sync names in
  // dataChanged for them.
  const int key = segment.firstRow;
  if (const auto kept = headers_.find(key); kept != headers_.end()) return kept->second.get();
  auto made = view_->supplementaryViewForElementKind(segment.elementKind, segment.indexPath);
  if (!made) return nullptr;
  return headers_.emplace(key, std::move(made)).first->second.get();
}

// Sums each kept header's revision and those of its buttons; sync compares this sum with the last
// one shown to tell when headers must be read again.
std::uint64_t CollectionModel::headerRevisions() const {
  std::uint64_t sum = 0;
  for (const auto& [row, view] : headers_) {
    sum += view->revision();
    if (const auto* header = dynamic_cast<const platform::ui::HeaderView*>(view.get())) {
      if (header->primaryButton()) sum += header->primaryButton()->revision();
      if (header->secondaryButton()) sum += header->secondaryButton()->revision();
    }
  }
  return sum;
}

void CollectionModel::rebuild() {
  // Everything derived from the old rows goes with them; the bumped generation_ lets late swipe
  // answers tell they belong to old rows.
  rows_ = CollectionRows::make(*view_);
  environment_ = view_->layoutEnvironment();
  layout_ = view_->collectionViewLayout();
  cells_.clear();
  headers_.clear();
  // Rows are counted anew; an open row's actions belong to the old count.
  swipe_.reset();
  swipeRow_ = -1;
  ++generation_;
}

bool CollectionModel::followEnvironment() {
  // Nothing changes while the environment and layout are the ones the rows were built from.
  if (view_->layoutEnvironment() == environment_ && view_->collectionViewLayout() == layout_)
    return false;
  const int before = rows_.count();
  auto next = CollectionRows::make(*view_);
  // Another text size changes every row's measured height: the rows are read anew.
  const bool sameTextSize = view_->layoutEnvironment().traits.preferredContentSizeCategory ==
                            environment_.traits.preferredContentSizeCategory;
  // With the same text size and the same row shape, the model is kept and delegates are only told
  // that spacing and details moved; otherwise the whole model resets.
  if (sameTextSize && next.sameShape(rows_)) {
    // Same rows at other sizes: the visible delegates re-read their places.
    rows_ = std::move(next);
    environment_ = view_->layoutEnvironment();
    layout_ = view_->collectionViewLayout();
    if (rows_.count() > 0)
      Q_EMIT dataChanged(index(0), index(rows_.count() - 1), {SpacingAfterRole, DetailsRole});
    return true;
  }
  beginResetModel();
  rebuild();
  endResetModel();
  if (rows_.count() != before) Q_EMIT countChanged();
  return true;
}

void CollectionModel::refreshIndexTitles() {
  QStringList titles;
  for (const auto& title : view_->indexTitles())
    titles << QString::fromStdString(title);
  if (titles == indexTitles_) return;
  indexTitles_ = titles;
  Q_EMIT indexTitlesChanged();
}

void CollectionModel::sync() {
  const auto& update = view_->lastUpdate();
  // A new update number resets the model; without one, a change of environment or layout is still
  // followed.
  if (update && update->number != shownUpdate_) {
    const bool wasLoaded = loaded();
    const int before = rows_.count();
    // Any change shows as a reset: rows are cheap to ask for again. The list view keeps
    // its scroll position across it (see CollectionScreen.qml).
    beginResetModel();
    rebuild();
    shownUpdate_ = update->number;
    endResetModel();
    // Zeroing the shown sum makes the header check below only record the next sum, since the reset
    // already makes every row be read again.
    shownHeaders_ = 0;
    if (rows_.count() != before) Q_EMIT countChanged();
    if (!wasLoaded) Q_EMIT loadedChanged();
    refreshIndexTitles();
  } else {
    followEnvironment();
  }
  // Headers change what they show without a content update (a summary, a button's title).
  if (const auto revisions = headerRevisions(); revisions != shownHeaders_) {
    // The first sum seen after construction or a reset is only recorded, with no dataChanged.
    const bool first = shownHeaders_ == 0;
    shownHeaders_ = revisions;
    if (!first) {
      for (const auto& [row, view] : headers_)
        Q_EMIT dataChanged(index(row), index(row), {DetailsRole});
    }
  }
  const auto& scroll = view_->lastScrollRequest();
  if (scroll && scroll->number != shownScroll_) {
    shownScroll_ = scroll->number;
    // The target is -1 when the request has none.
    scrollTarget_ = scroll->target ? rows_.rowForIndexPath(*scroll->target) : -1;
    // Going to the top of a section shows its headers too.
    if (scroll->target && scroll->target->item == 0) {
      // Steps up over header rows of the same section; for example, with two headers above item 0,
      // the scroll goes to the first header.
      while (scrollTarget_ > 0) {
        const auto* above = rows_.segmentOfRow(scrollTarget_ - 1);
        if (above->kind != Kind::Supplementary || above->section != scroll->target->section) break;
        --scrollTarget_;
      }
    }
    Q_EMIT scrollRequested();
  }
}

void CollectionModel::select(int row) {
  selectItem(row, 0);
}

void CollectionModel::selectItem(int row, int item) {
  if (const auto indexPath = indexPathForRowItem(row, item))
    view_->selectItemAtIndexPath(*indexPath);
}

void CollectionModel::tapHeaderButton(int row, bool secondary, double width, double height) {
  const auto* segment = rows_.segmentOfRow(row);
  if (!segment || segment->kind != Kind::Supplementary) return;
  auto* header = dynamic_cast<platform::ui::HeaderView*>(this->header(*segment));
  if (!header) return;
  const auto button = secondary ? header->secondaryButton() : header->primaryButton();
  if (!button) return;
  // The button takes the size it is drawn at, so the touch lands inside it.
  if (width > 0 && height > 0) button->setFrame({button->frame().origin, {width, height}});
  // A press and release at the centre of the button's bounds, as a tap would give.
  const platform::graphics::Point centre{button->bounds().size.width / 2,
                                         button->bounds().size.height / 2};
  button->beginTracking(centre);
  button->endTracking(centre);
}

void CollectionModel::placeHeader(int row, QObject* view, QObject* primary, QObject* secondary) {
  const auto* segment = rows_.segmentOfRow(row);
  // Without placements there is nothing to place views into.
  if (!placements_ || !segment || segment->kind != Kind::Supplementary) return;
  auto* made = this->header(*segment);
  if (!made) return;
  // shared_from_this hands the placements a shared owner of the header kept in headers_.
  const auto shared = made->shared_from_this();
  placements_->place(shared, qobject_cast<QQuickItem*>(view));
  if (auto* header = dynamic_cast<platform::ui::HeaderView*>(made)) {
    if (header->primaryButton())
      placements_->place(header->primaryButton(), qobject_cast<QQuickItem*>(primary));
    if (header->secondaryButton())
      placements_->place(header->secondaryButton(), qobject_cast<QQuickItem*>(secondary));
  }
}

void CollectionModel::placeItem(int row, int item, QObject* drawn) {
  const auto indexPath = indexPathForRowItem(row, item);
  // cellContentAt makes and keeps the cell when needed, so cells_.at then finds it.
  if (!placements_ || !indexPath || !cellContentAt(*indexPath)) return;
  placements_->place(cells_.at(*indexPath).cell, qobject_cast<QQuickItem*>(drawn));
}

void CollectionModel::selectIndexTitle(int index) {
  // An index outside the current titles is ignored.
  if (index < 0 || index >= indexTitles_.size()) return;
  view_->selectIndexTitle(indexTitles_.at(index).toStdString(), static_cast<std::size_t>(index));
}

QVariantMap CollectionModel::swipeActions(int row, bool leading) {
  // Any swipe open before is forgotten first, so an empty answer also closes it.
  swipe_.reset();
  swipeRow_ = -1;
  const auto* segment = rows_.segmentOfRow(row);
  const auto indexPath = indexPathForRowItem(row, 0);
  if (!segment || segment->kind != Kind::ListItem || !indexPath) return {};
  auto configuration = leading
                           ? view_->leadingSwipeActionsConfigurationForItemAtIndexPath(*indexPath)
                           : view_->trailingSwipeActionsConfigurationForItemAtIndexPath(*indexPath);
  if (!configuration || configuration->actions.empty()) return {};
  const bool dark =
      environment_.traits.userInterfaceStyle == platform::ui::UserInterfaceStyle::Dark;
  QVariantList actions;
  for (const auto& action : configuration->actions) {
    // Null actions are skipped here, and performSwipeAction counts positions the same way.
    if (!action) continue;
    const bool destructive = action->style() == platform::ui::SwipeAction::Style::Destructive;
    QVariantMap entry{
        {QStringLiteral("title"), QString::fromStdString(action->title().value_or(""))},
        {QStringLiteral("symbol"),
         action->image() ? QString::fromStdString(action->image()->name) : QString()},
        {QStringLiteral("destructive"), destructive}};
    // Without a colour of its own the style decides: red when destructive, else grey.
    entry[QStringLiteral("color")] =
        action->backgroundColor()
            ? toQColor(*action->backgroundColor(), dark)
            : QColor(destructive ? (dark ? "#ff453a" : "#ff3b30") : "#8e8e93");
    actions << entry;
  }
  // A configuration whose actions are all null opens no swipe.
  if (actions.isEmpty()) return {};
  swipe_ = std::move(configuration);
  swipeRow_ = row;
  Q_EMIT swipeBegan(row);
  return {{QStringLiteral("actions"), actions},
          {QStringLiteral("fullSwipe"), swipe_->performsFirstActionWithFullSwipe}};
}

void CollectionModel::performSwipeAction(int row, int index) {
  // Only the row whose actions were asked for last shows them.
  if (!swipe_ || row != swipeRow_ || index < 0) return;
  // Null entries were left out of what QML shows; count the same way.
  std::shared_ptr<platform::ui::SwipeAction> chosen;
  int shown = 0;
  for (const auto& action : swipe_->actions) {
    if (!action) continue;
    // index counts shown actions only; for example, with actions [A, null, B], index 1 picks B.
    if (shown++ == index) {
      chosen = action;
      break;
    }
  }
  if (!chosen) return;
  QPointer<CollectionModel> self(this);
  // An answer that comes after the rows were counted anew would reach another row.
  chosen->perform([self, row, generation = generation_](bool done) {
    if (self && self->generation_ == generation) Q_EMIT self->swipeActionCompleted(row, done);
  });
}

QVariantMap CollectionModel::contextMenu(int row, int item, double x, double y) {
  // Any open menu is closed first, undimming the headers.
  closeContextMenu();
  const auto* segment = rows_.segmentOfRow(row);
  const auto indexPath = indexPathForRowItem(row, item);
  if (!segment || !indexPath) return {};
  // The point in the collection view's content, as the model counts it.
  const auto placed = this->item(row, item);
  // QML gives x and y inside the item; adding the item's place from this model gives the point in
  // the view's content.
  const platform::graphics::Point point{placed.value(QStringLiteral("x")).toDouble() + x,
                                        placed.value(QStringLiteral("y")).toDouble() + y};
  auto configuration = view_->contextMenuConfigurationForItemsAtIndexPaths({*indexPath}, point);
  if (!configuration) return {};
  contextMenu_ = std::move(configuration);
  preview_ = contextMenu_->makePreview();
  dimHeaders(true);
  QString previewTitle;
  if (preview_) {
    previewTitle = QString::fromStdString(preview_->navigationItem().title());
    if (previewTitle.isEmpty()) previewTitle = QString::fromStdString(preview_->title());
  }
  QVariantMap out{{QStringLiteral("previewTitle"), previewTitle},
                  {QStringLiteral("hasPreview"), preview_ != nullptr},
                  {QStringLiteral("hasPreviewAction"), contextMenu_->hasPreviewAction()}};
  if (auto menu = contextMenu_->makeMenu()) {
    auto* model = new MenuModel(std::move(menu));
    // QML's garbage collector owns the menu model from here on.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    out[QStringLiteral("menu")] = QVariant::fromValue(static_cast<QObject*>(model));
  }
  return out;
}

void CollectionModel::performPreviewAction() {
  if (!contextMenu_) return;
  // State is moved out and cleared, and the headers undimmed, before the configuration runs its
  // action.
  const auto configuration = std::move(contextMenu_);
  const auto preview = std::move(preview_);
  contextMenu_.reset();
  preview_.reset();
  dimHeaders(false);
  configuration->performPreviewAction(preview);
}

void CollectionModel::closeContextMenu() {
  // The headers are undimmed only when a menu was open.
  if (contextMenu_) dimHeaders(false);
  contextMenu_.reset();
  preview_.reset();
}

void CollectionModel::dimHeaders(bool dimmed) {
  // What the menu covers is dimmed, and header buttons do not take taps meanwhile.
  const auto mode = dimmed ? platform::ui::TintAdjustmentMode::Dimmed
                           : platform::ui::TintAdjustmentMode::Automatic;
  for (const auto& [row, view] : headers_)
    if (auto* header = dynamic_cast<platform::ui::HeaderView*>(view.get()))
      header->setTintAdjustmentMode(mode);
}

void CollectionModel::reportVisibleRows(int first, int last) {
  std::vector<IndexPath> visible;
  // An empty or inverted range reports no visible items; header rows add none either.
  if (first >= 0 && last >= first) {
    for (int row = first; row <= last; ++row) {
      const auto* segment = rows_.segmentOfRow(row);
      if (!segment || segment->kind == Kind::Supplementary) continue;
      const auto range = rows_.itemsOfRow(row);
      for (std::size_t k = 0; k < range.count; ++k)
        visible.push_back({segment->section, range.first + k});
    }
  }
  view_->setIndexPathsForVisibleItems(std::move(visible));
}

void CollectionModel::keepPosition(int row, double offset) {
  // Rows below -1 clamp to -1; an unchanged row and offset emit nothing.
  row = std::max(row, -1);
  if (row == keptRow_ && offset == keptOffset_) return;
  keptRow_ = row;
  keptOffset_ = offset;
  Q_EMIT positionKept();
}

void CollectionModel::reportSize(double width, double height) {
  const auto frame = view_->frame();
  // An equal size does nothing; otherwise the view takes the new frame and sync follows any layout
  // change it brings.
  if (frame.size.width == width && frame.size.height == height) return;
  view_->setFrame({frame.origin, {width, height}});
  sync();
}

void CollectionModel::reportSafeArea(double top, double left, double bottom, double right) {
  // The insets are passed on each call, and sync follows any layout change they bring.
  view_->setReportedSafeAreaInsets({top, left, bottom, right});
  sync();
}

}  // namespace orvane::gui
