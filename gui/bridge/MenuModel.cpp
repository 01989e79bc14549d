/*
 * Turns a model menu tree into flat list rows for QML and keeps them current. The constructor
 * builds the rows with collect, which walks the tree depth first. rebuild records the sum of every
 * action's revision, and sync compares that sum to decide whether to reset the rows, then passes
 * sync down to each submenu model made so far. Submenu models are made only when submenu asks for
 * them, cached by menu pointer and parented to this model, and they forward their triggered signal
 * so a choice deep in the tree reaches the top popup.
 */
#include "gui/bridge/MenuModel.h"

#include "platform/ui/Action.h"

namespace orvane::gui {

namespace {

using platform::ui::Action;
using platform::ui::Menu;
using platform::ui::MenuElementState;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

MenuModel::MenuModel(std::shared_ptr<Menu> menu, QObject* parent)
    : QAbstractListModel(parent), menu_(std::move(menu)) {
  rebuild();
}

MenuModel::~MenuModel() = default;

QString MenuModel::title() const {
  return menu_ ? qs(menu_->title()) : QString();
}

// separatorNext carries a pending separator across loop turns and recursion, and the next row
// pushed takes it; a hidden action leaves it pending for the row after. For [A, inline "Sort" {B,
// C}, D] the rows are A, header Sort with a separator above, B, C, then D with a separator above.
void MenuModel::collect(const Menu& menu, bool& separatorNext) {
  for (const auto& child : menu.children()) {
    if (const auto action = platform::ui::asAction(child)) {
      if (action->attributes().hidden) continue;
      rows_.push_back({Row::Kind::Action, child, separatorNext});
      separatorNext = false;
    } else if (const auto sub = platform::ui::asMenu(child)) {
      if (!sub->options().displayInline) {
        rows_.push_back({Row::Kind::Submenu, child, separatorNext});
        separatorNext = false;
        continue;
      }
      // An inline group stands between separators, headed by its title when it has one.
      separatorNext = !rows_.empty();
      if (!sub->title().empty()) {
        rows_.push_back({Row::Kind::Header, child, separatorNext});
        separatorNext = false;
      }
      collect(*sub, separatorNext);
      // Set again after the group so the row following it is set off; an untitled empty group
      // before any row leaves it false.
      separatorNext = !rows_.empty();
    }
  }
}

std::uint64_t MenuModel::revisionSum() const {
  // Every action of the tree, hidden ones too: showing one again changes the rows.
  std::uint64_t sum = 0;
  // The sum is unsigned, so wrapping on overflow is defined, and any difference from the stored
  // sum counts as a change.
  if (menu_)
    for (const auto& action : menu_->allActions())
      sum += action->revision();
  return sum;
}

void MenuModel::rebuild() {
  // Taken before the reset so countChanged fires only when the number of rows differs, not on
  // every rebuild.
  const int before = count();
  beginResetModel();
  rows_.clear();
  if (menu_) {
    bool separatorNext = false;
    collect(*menu_, separatorNext);
  }
  revisions_ = revisionSum();
  endResetModel();
  if (count() != before) Q_EMIT countChanged();
}

void MenuModel::sync() {
  if (revisionSum() != revisions_) rebuild();
  // Cached submenu models survive rebuilds and are synced even when this menu's own rows did not
  // change.
  for (const auto& entry : submenus_)
    entry.second->sync();
}

int MenuModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant MenuModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  // For submenu and header rows asAction gives null and asMenu gives the group, so the roles below
  // fall back by kind.
  const auto action = platform::ui::asAction(row.element);
  const auto menu = platform::ui::asMenu(row.element);
  switch (role) {
    case KindRole:
      switch (row.kind) {
        case Row::Kind::Action:
          return QStringLiteral("action");
        case Row::Kind::Submenu:
          return QStringLiteral("submenu");
        case Row::Kind::Header:
          return QStringLiteral("header");
      }
      return {};
    case TitleRole:
      return qs(row.element->title());
    case SubtitleRole:
      return qs(row.element->subtitle());
    case SymbolRole:
      return row.element->image() ? qs(row.element->image()->name) : QString();
    case CheckRole:
      // Only On and Mixed give text; Off and any row that is not an action give an empty string.
      if (!action) return QString();
      switch (action->state()) {
        case MenuElementState::On:
          return QStringLiteral("on");
        case MenuElementState::Mixed:
          return QStringLiteral("mixed");
        case MenuElementState::Off:
          return QString();
      }
      return QString();
    case DestructiveRole:
      // Actions use their own destructive attribute; submenu and header rows use the group's
      // destructive option.
      return action ? action->attributes().destructive : menu && menu->options().destructive;
    case DisabledRole:
      return action && action->attributes().disabled;
    case SeparatorAboveRole:
      return row.separatorAbove;
    default:
      return {};
  }
}

QHash<int, QByteArray> MenuModel::roleNames() const {
  return {{KindRole, "kind"},         {TitleRole, "title"},
          {SubtitleRole, "subtitle"}, {SymbolRole, "symbol"},
          {CheckRole, "check"},       {DestructiveRole, "destructive"},
          {DisabledRole, "disabled"}, {SeparatorAboveRole, "separatorAbove"}};
}

bool MenuModel::selectable(int row) const {
  if (row < 0 || row >= count()) return false;
  const Row& entry = rows_[static_cast<std::size_t>(row)];
  // Header rows reach the action test with a null action and so are never selectable.
  if (entry.kind == Row::Kind::Submenu) return true;
  const auto action = platform::ui::asAction(entry.element);
  return action && !action->attributes().disabled;
}

bool MenuModel::trigger(int row) {
  if (row < 0 || row >= count()) return false;
  const auto action = platform::ui::asAction(rows_[static_cast<std::size_t>(row)].element);
  if (!action) return false;
  // The handler may drop the menu and this model's owner; hold the action meanwhile.
  const auto keep = action;
  // When perform reports false nothing is emitted and false goes back to QML.
  if (!keep->perform()) return false;
  Q_EMIT triggered();
  return true;
}

QObject* MenuModel::submenu(int row) {
  if (row < 0 || row >= count()) return nullptr;
  const Row& entry = rows_[static_cast<std::size_t>(row)];
  if (entry.kind != Row::Kind::Submenu) return nullptr;
  const auto menu = platform::ui::asMenu(entry.element);
  // A linear search by menu pointer hands back the same model each time the row is opened, so it
  // keeps being synced.
  for (const auto& known : submenus_)
    if (known.first == menu.get()) return known.second;
  // Parented to this model, so it is destroyed with it rather than owned by QML.
  auto* model = new MenuModel(menu, this);
  // Choosing in the submenu closes the whole menu.
  connect(model, &MenuModel::triggered, this, &MenuModel::triggered);
  submenus_.emplace_back(menu.get(), model);
  return model;
}

}  // namespace orvane::gui
