#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gui/bridge/CollectionRows.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/LayoutEnvironment.h"

namespace platform::ui {
class CollectionReusableView;
class ContextMenuConfiguration;
struct SwipeActionsConfiguration;
class ViewController;
}  // namespace platform::ui

namespace orvane::gui {

class ArtworkStore;
class ViewPlacements;

// One collection view of the model as one vertical list for QML, laid out as the model's
// layout says (see CollectionRows): header rows drawn by the interface file named after
// their kind, list rows, grid rows of the model's column count, and sideways rows. Cells
// are asked of the model only for the rows QML shows, and a bounded number are kept.
// `sync` follows the view's updates and environment; gestures go back as the model's calls.
class CollectionModel final : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(int scrollRequest READ scrollRequest NOTIFY scrollRequested)
  Q_PROPERTY(int scrollTarget READ scrollTarget NOTIFY scrollRequested)
  Q_PROPERTY(QStringList indexTitles READ indexTitles NOTIFY indexTitlesChanged)
  // Where the user left the list, kept while its screen lives so that the screen shows there
  // again when it comes back (after a pop, or on its tab): the first row on screen and how
  // far the list is scrolled past that row's top; keptRow -1 is the top of the list, with
  // keptOffset measured from there.
  Q_PROPERTY(int keptRow READ keptRow NOTIFY positionKept)
  Q_PROPERTY(double keptOffset READ keptOffset NOTIFY positionKept)

 public:
  enum Role {
    TitleRole = Qt::UserRole + 1,
    SubtitleRole,
    AccessoryRole,
    ImageSourceRole,
    SymbolRole,
    DisclosureRole,
    FirstInSectionRole,
    // "header", "list", "grid" or "sideways".
    KindRole,
    SeparatorAboveRole,
    SeparatorBelowRole,
    // Points below the row before the next one.
    SpacingAfterRole,
    // Headers, grid and sideways rows: what they draw and where (see CollectionModel.cpp).
    DetailsRole,
    // List rows: the height the model measures for the row's content at the user's text
    // size, each text on one line as the row draws it; 0 when it has no content.
    RowHeightRole,
    // List rows: the fonts the model measures the texts in, at the user's text size, and the
    // room between them: { titleSize, titleWeight, subtitleSize, subtitleWeight, spacing }
    // (sizes in pixels, weights as QML's Font.Weight); empty when the row has no content.
    TextLayoutRole,
  };

  CollectionModel(std::shared_ptr<platform::ui::CollectionView> view, ArtworkStore& artwork,
                  QObject* parent = nullptr);
  ~CollectionModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return rowCount(); }
  // True once the view has shown its first snapshot.
  bool loaded() const { return shownUpdate_ > 0; }
  // Grows with each scroll request of the model; scrollTarget is its row (-1: the top).
  int scrollRequest() const { return static_cast<int>(shownScroll_); }
  int scrollTarget() const { return scrollTarget_; }
  QStringList indexTitles() const { return indexTitles_; }
  int keptRow() const { return keptRow_; }
  double keptOffset() const { return keptOffset_; }

  // A tap on a list row, or Return on the keyboard's current row.
  Q_INVOKABLE void select(int row);
  // A tap on the `item`-th item a row shows (a grid row's column, a sideways row's item).
  Q_INVOKABLE void selectItem(int row, int item);
  // The items a row shows (1 for list rows, 0 for headers).
  Q_INVOKABLE int itemCount(int row) const;
  // The cell content of one item of a row (see cellContent), with its frame in the row.
  Q_INVOKABLE QVariantMap item(int row, int item) const;
  // A button of a header row was tapped; `width`/`height` are its size on screen.
  Q_INVOKABLE void tapHeaderButton(int row, bool secondary, double width, double height);
  // The index title at `index` was picked: the model decides where the list goes.
  Q_INVOKABLE void selectIndexTitle(int index);

  // The actions revealed by swiping a list row from its leading (or trailing) edge:
  // { actions: [{ title, symbol, color, destructive }], fullSwipe }; empty for none. The
  // configuration is kept until the next call, for `performSwipeAction`.
  Q_INVOKABLE QVariantMap swipeActions(int row, bool leading);
  // Runs the index-th action of the last configuration, when it is `row`'s;
  // `swipeActionCompleted` tells when its handler answered.
  Q_INVOKABLE void performSwipeAction(int row, int index);

  // A long press or right click on an item of a row at (x, y) in the row: asks the model
  // for its context menu. { menu: MenuModel, previewTitle, hasPreviewAction }; empty when
  // the model shows none.
  Q_INVOKABLE QVariantMap contextMenu(int row, int item, double x, double y);
  // The user tapped the shown context menu's preview.
  Q_INVOKABLE void performPreviewAction();
  // The context menu closed.
  Q_INVOKABLE void closeContextMenu();

  // The rows on screen, first to last inclusive (-1 for none).
  Q_INVOKABLE void reportVisibleRows(int first, int last);
  // The items that draw a header row's view and its buttons (null for none), and the one
  // that draws the `item`-th cell of a row: recorded in the placements, so that what the
  // model anchors to those views can be drawn beside them.
  Q_INVOKABLE void placeHeader(int row, QObject* view, QObject* primary, QObject* secondary);
  Q_INVOKABLE void placeItem(int row, int item, QObject* drawn);
  // Where `placeHeader` and `placeItem` record (outliving this model); null records nothing.
  void setPlacements(ViewPlacements* placements) { placements_ = placements; }

  // The list was scrolled: see keptRow.
  Q_INVOKABLE void keepPosition(int row, double offset);
  // The list's width and height in points.
  Q_INVOKABLE void reportSize(double width, double height);
  // The list's safe-area insets in points.
  Q_INVOKABLE void reportSafeArea(double top, double left, double bottom, double right);

  // Reads what changed in the model. Main thread.
  void sync();

  const std::shared_ptr<platform::ui::CollectionView>& view() const { return view_; }

 Q_SIGNALS:
  void countChanged();
  void loadedChanged();
  void scrollRequested();
  void indexTitlesChanged();
  void positionKept();
  // A row began to reveal its actions; any other open row closes.
  void swipeBegan(int row);
  void swipeActionCompleted(int row, bool done);

 private:
  std::optional<platform::ui::IndexPath> indexPathForRowItem(int row, int item) const;
  // The content of the item's cell (see cellContent), made on first use and kept with the
  // cell; null when the model makes no cell there.
  const QVariantMap* cellContentAt(platform::ui::IndexPath indexPath) const;
  platform::ui::CollectionReusableView* header(const CollectionRows::Segment& segment) const;
  QVariantMap details(int row) const;
  void rebuild();
  bool followEnvironment();
  void refreshIndexTitles();
  std::uint64_t headerRevisions() const;
  void dimHeaders(bool dimmed);

  std::shared_ptr<platform::ui::CollectionView> view_;
  ArtworkStore& artwork_;
  ViewPlacements* placements_ = nullptr;
  CollectionRows rows_;
  platform::ui::LayoutEnvironment environment_;
  std::shared_ptr<platform::ui::CollectionLayout> layout_;
  std::uint64_t shownUpdate_ = 0;
  std::uint64_t shownScroll_ = 0;
  std::uint64_t shownHeaders_ = 0;
  int scrollTarget_ = -1;
  QStringList indexTitles_;
  int keptRow_ = -1;
  double keptOffset_ = 0.0;
  struct KeptCell {
    std::shared_ptr<platform::ui::CollectionViewCell> cell;
    QVariantMap content;
  };
  mutable std::unordered_map<platform::ui::IndexPath, KeptCell> cells_;
  // Headers are few; each keeps its view while the content stays, so its buttons live.
  mutable std::unordered_map<int, std::shared_ptr<platform::ui::CollectionReusableView>> headers_;
  std::shared_ptr<platform::ui::SwipeActionsConfiguration> swipe_;
  int swipeRow_ = -1;
  // Grows each time the rows are counted anew.
  std::uint64_t generation_ = 0;
  std::shared_ptr<platform::ui::ContextMenuConfiguration> contextMenu_;
  std::shared_ptr<platform::ui::ViewController> preview_;
};

}  // namespace orvane::gui
