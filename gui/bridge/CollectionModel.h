#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"

namespace orvane::gui {

class ArtworkStore;

// One collection view of the model as a flat list for QML: every item of every section in
// order, a row per item. Cells are asked of the model only for the rows QML shows (a
// ListView asks for visible rows and a small margin), and a bounded number are kept.
// `sync` follows the view's updates; gestures go back as the model's own calls.
class CollectionModel final : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(int scrollRequest READ scrollRequest NOTIFY scrollRequested)
  Q_PROPERTY(int scrollTarget READ scrollTarget NOTIFY scrollRequested)

 public:
  enum Role {
    TitleRole = Qt::UserRole + 1,
    SubtitleRole,
    AccessoryRole,
    ImageSourceRole,
    SymbolRole,
    DisclosureRole,
    FirstInSectionRole,
  };

  CollectionModel(std::shared_ptr<platform::ui::CollectionView> view, ArtworkStore& artwork,
                  QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return rowCount(); }
  // True once the view has shown its first snapshot.
  bool loaded() const { return shownUpdate_ > 0; }
  // Grows with each scroll request of the model; scrollTarget is its row (-1: the top).
  int scrollRequest() const { return static_cast<int>(shownScroll_); }
  int scrollTarget() const { return scrollTarget_; }

  // A tap, or Return on the keyboard's current row.
  Q_INVOKABLE void select(int row);
  // The rows on screen, first to last inclusive (-1 for none).
  Q_INVOKABLE void reportVisibleRows(int first, int last);
  // The list's width and height in points, and its safe-area insets.
  Q_INVOKABLE void reportSize(double width, double height);

  // Reads what changed in the model. Main thread.
  void sync();

  const std::shared_ptr<platform::ui::CollectionView>& view() const { return view_; }

 Q_SIGNALS:
  void countChanged();
  void loadedChanged();
  void scrollRequested();

 private:
  std::optional<platform::ui::IndexPath> indexPathForRow(int row) const;
  int rowForIndexPath(platform::ui::IndexPath indexPath) const;
  void recount();
  const platform::ui::CollectionViewCell* cellForRow(int row) const;

  std::shared_ptr<platform::ui::CollectionView> view_;
  ArtworkStore& artwork_;
  // First row of each section, and the total.
  std::vector<int> sectionStarts_;
  int rows_ = 0;
  std::uint64_t shownUpdate_ = 0;
  std::uint64_t shownScroll_ = 0;
  int scrollTarget_ = -1;
  mutable std::unordered_map<int, std::shared_ptr<platform::ui::CollectionViewCell>> cells_;
};

}  // namespace orvane::gui
