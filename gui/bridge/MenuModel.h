#pragma once

#include <QAbstractListModel>
#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/Menu.h"

namespace orvane::gui {

// A model menu as rows for QML: its actions and submenu entries in display order, inline
// groups flattened between separators (a titled group adds a header row), hidden entries
// left out. Choosing a row calls the model; the menu decides what happens. Main thread.
//
// Made in C++ for a menu the model built (a context menu's makeMenu(), a button's menu)
// and handed to `AppView.showMenu`. Give it a parent (the model that made it), or return it
// bare from a Q_INVOKABLE so that QML owns it; inside a QVariant nobody would.
class MenuModel final : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    KindRole = Qt::UserRole + 1,
    TitleRole,
    SubtitleRole,
    SymbolRole,
    CheckRole,
    DestructiveRole,
    DisabledRole,
    SeparatorAboveRole,
  };

  explicit MenuModel(std::shared_ptr<platform::ui::Menu> menu, QObject* parent = nullptr);
  ~MenuModel() override;

  QString title() const;
  int count() const { return static_cast<int>(rows_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Performs the row's action. True when the model took it (the menu then closes and
  // `triggered` is emitted); false for a disabled action, a header, a submenu entry or a
  // row out of range.
  Q_INVOKABLE bool trigger(int row);
  // The submenu behind a submenu row (owned by this model), or null for other rows.
  Q_INVOKABLE QObject* submenu(int row);
  // Whether the row can be chosen (an enabled action or a submenu entry).
  Q_INVOKABLE bool selectable(int row) const;
  // Re-reads the actions when one of them changed what it shows.
  Q_INVOKABLE void sync();

  const std::shared_ptr<platform::ui::Menu>& menu() const noexcept { return menu_; }

 Q_SIGNALS:
  void countChanged();
  // A row's action ran; the popup (and the popups of the menus above) close.
  void triggered();

 private:
  struct Row {
    enum class Kind { Action, Submenu, Header };
    Kind kind = Kind::Action;
    std::shared_ptr<platform::ui::MenuElement> element;
    bool separatorAbove = false;
  };

  void rebuild();
  void collect(const platform::ui::Menu& menu, bool& separatorNext);
  std::uint64_t revisionSum() const;

  std::shared_ptr<platform::ui::Menu> menu_;
  std::vector<Row> rows_;
  std::uint64_t revisions_ = 0;
  std::vector<std::pair<const platform::ui::Menu*, MenuModel*>> submenus_;
};

}  // namespace orvane::gui
