#include "gui/bridge/CollectionModel.h"

#include <algorithm>

#include "gui/bridge/ArtworkStore.h"
#include "platform/ui/CellAccessory.h"

namespace orvane::gui {

namespace {

using platform::ui::CellAccessory;
using platform::ui::IndexPath;

// Rows kept made; a screenful is some twenty.
constexpr std::size_t kKeptCells = 256;

QString text(const platform::ui::StyledString& styled) {
  return QString::fromStdString(styled.plainText());
}

}  // namespace

CollectionModel::CollectionModel(std::shared_ptr<platform::ui::CollectionView> view,
                                 ArtworkStore& artwork, QObject* parent)
    : QAbstractListModel(parent), view_(std::move(view)), artwork_(artwork) {
  recount();
  if (const auto& update = view_->lastUpdate()) shownUpdate_ = update->number;
  if (const auto& scroll = view_->lastScrollRequest()) shownScroll_ = scroll->number;
}

int CollectionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QHash<int, QByteArray> CollectionModel::roleNames() const {
  return {{TitleRole, "title"},
          {SubtitleRole, "subtitle"},
          {AccessoryRole, "accessory"},
          {ImageSourceRole, "imageSource"},
          {SymbolRole, "symbol"},
          {DisclosureRole, "disclosure"},
          {FirstInSectionRole, "firstInSection"}};
}

QVariant CollectionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  if (role == FirstInSectionRole) {
    return std::binary_search(sectionStarts_.begin(), sectionStarts_.end(), index.row());
  }
  const auto* cell = cellForRow(index.row());
  if (!cell) return {};
  const auto& content = cell->contentConfiguration();
  switch (role) {
    case TitleRole:
      return content ? text(content->text) : QString();
    case SubtitleRole:
      return content ? text(content->secondaryText) : QString();
    case AccessoryRole:
      for (const auto& accessory : cell->accessories())
        if (accessory.kind == CellAccessory::Kind::Label) return text(accessory.text);
      return QString();
    case DisclosureRole:
      return std::any_of(cell->accessories().begin(), cell->accessories().end(),
                         [](const CellAccessory& accessory) {
                           return accessory.kind == CellAccessory::Kind::DisclosureIndicator;
                         });
    case ImageSourceRole:
      if (content) {
        if (const auto* deferred = std::get_if<platform::ui::DeferredImage>(&content->image)) {
          artwork_.remember(*deferred);
          return ArtworkStore::sourceFor(*deferred);
        }
      }
      return QString();
    case SymbolRole:
      if (content) {
        if (const auto* symbol = std::get_if<platform::ui::SymbolImage>(&content->image))
          return QString::fromStdString(symbol->name);
        if (const auto* deferred = std::get_if<platform::ui::DeferredImage>(&content->image))
          return QString::fromStdString(deferred->placeholderSymbol);
      }
      return QString();
    default:
      return {};
  }
}

const platform::ui::CollectionViewCell* CollectionModel::cellForRow(int row) const {
  if (const auto kept = cells_.find(row); kept != cells_.end()) return kept->second.get();
  const auto indexPath = indexPathForRow(row);
  if (!indexPath) return nullptr;
  auto cell = view_->cellForItemAtIndexPath(*indexPath);
  if (!cell) return nullptr;
  // Forget the rows furthest from this one; they are off screen.
  if (cells_.size() >= kKeptCells) {
    std::vector<int> kept;
    kept.reserve(cells_.size());
    for (const auto& entry : cells_)
      kept.push_back(entry.first);
    std::sort(kept.begin(), kept.end(),
              [row](int a, int b) { return std::abs(a - row) > std::abs(b - row); });
    for (std::size_t i = 0; i < kept.size() / 2; ++i)
      cells_.erase(kept[i]);
  }
  return cells_.emplace(row, std::move(cell)).first->second.get();
}

std::optional<IndexPath> CollectionModel::indexPathForRow(int row) const {
  if (row < 0 || row >= rows_ || sectionStarts_.empty()) return std::nullopt;
  const auto next = std::upper_bound(sectionStarts_.begin(), sectionStarts_.end(), row);
  const auto section = static_cast<std::size_t>(next - sectionStarts_.begin() - 1);
  return IndexPath{section, static_cast<std::size_t>(row - sectionStarts_[section])};
}

int CollectionModel::rowForIndexPath(IndexPath indexPath) const {
  if (indexPath.section >= sectionStarts_.size()) return -1;
  return sectionStarts_[indexPath.section] + static_cast<int>(indexPath.item);
}

void CollectionModel::recount() {
  sectionStarts_.clear();
  int total = 0;
  const std::size_t sections = view_->numberOfSections();
  for (std::size_t section = 0; section < sections; ++section) {
    sectionStarts_.push_back(total);
    total += static_cast<int>(view_->numberOfItemsInSection(section));
  }
  rows_ = total;
}

void CollectionModel::sync() {
  const auto& update = view_->lastUpdate();
  if (update && update->number != shownUpdate_) {
    const bool wasLoaded = loaded();
    const int before = rows_;
    // Any change shows as a reset for now: rows are cheap to ask for again. The list view
    // keeps its scroll position across it (see CollectionScreen.qml).
    beginResetModel();
    cells_.clear();
    recount();
    shownUpdate_ = update->number;
    endResetModel();
    if (rows_ != before) Q_EMIT countChanged();
    if (!wasLoaded) Q_EMIT loadedChanged();
  }
  const auto& scroll = view_->lastScrollRequest();
  if (scroll && scroll->number != shownScroll_) {
    shownScroll_ = scroll->number;
    scrollTarget_ = scroll->target ? rowForIndexPath(*scroll->target) : -1;
    Q_EMIT scrollRequested();
  }
}

void CollectionModel::select(int row) {
  if (const auto indexPath = indexPathForRow(row)) view_->selectItemAtIndexPath(*indexPath);
}

void CollectionModel::reportVisibleRows(int first, int last) {
  std::vector<IndexPath> visible;
  if (first >= 0 && last >= first) {
    visible.reserve(static_cast<std::size_t>(last - first + 1));
    for (int row = first; row <= last; ++row)
      if (const auto indexPath = indexPathForRow(row)) visible.push_back(*indexPath);
  }
  view_->setIndexPathsForVisibleItems(std::move(visible));
}

void CollectionModel::reportSize(double width, double height) {
  const auto frame = view_->frame();
  if (frame.size.width == width && frame.size.height == height) return;
  view_->setFrame({frame.origin, {width, height}});
}

}  // namespace orvane::gui
