/*
 * Mirrors an AlertController into QML properties and forwards QML gestures back to it. sync copies
 * the title, message, buttons and text fields into Qt values and emits changed only when one of
 * them differs from the kept copy, so QML rebinds only on a real change; the constructor runs it
 * once. Buttons and fields are addressed by position in the controller's current lists, checked
 * against their size on every call. editText syncs after each edit so QML sees the field's
 * resulting text.
 */
#include "gui/bridge/AlertModel.h"

#include <QVariantMap>

namespace orvane::gui {

namespace {

using platform::ui::AlertActionStyle;
using platform::ui::AlertControllerStyle;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Default, and any value not named in the switch, reads as "default".
QString styleName(AlertActionStyle style) {
  switch (style) {
    case AlertActionStyle::Cancel:
      return QStringLiteral("cancel");
    case AlertActionStyle::Destructive:
      return QStringLiteral("destructive");
    case AlertActionStyle::Default:
      break;
  }
  return QStringLiteral("default");
}

}  // namespace

AlertModel::AlertModel(std::shared_ptr<platform::ui::AlertController> alert, QObject* parent)
    : QObject(parent), alert_(std::move(alert)) {
  sync();
}

AlertModel::~AlertModel() = default;

// Asked of the controller on each call; the property is CONSTANT, so QML reads it only once.
bool AlertModel::actionSheet() const {
  return alert_->preferredStyle() == AlertControllerStyle::ActionSheet;
}

void AlertModel::sync() {
  const QString title = qs(alert_->title());
  const QString message = qs(alert_->message());
  QVariantList actions;
  const auto& buttons = alert_->actions();
  // Index i is the position in the controller's actions list, which tapAction uses to find the
  // button again.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto& action = *buttons[i];
    // "preferred" is true only when this button is the same object as the controller's preferred
    // action; it compares pointers, not contents.
    actions << QVariantMap{
        {QStringLiteral("index"), static_cast<int>(i)},
        {QStringLiteral("title"), qs(action.title())},
        {QStringLiteral("style"), styleName(action.style())},
        {QStringLiteral("enabled"), action.isEnabled()},
        {QStringLiteral("preferred"), alert_->preferredAction() == buttons[i]},
        {QStringLiteral("symbol"), action.image() ? qs(action.image()->name) : QString()}};
  }
  QVariantList fields;
  const auto& textFields = alert_->textFields();
  for (std::size_t i = 0; i < textFields.size(); ++i) {
    const auto& field = *textFields[i];
    fields << QVariantMap{{QStringLiteral("index"), static_cast<int>(i)},
                          {QStringLiteral("text"), qs(field.text())},
                          {QStringLiteral("placeholder"), qs(field.placeholder())},
                          {QStringLiteral("secure"), field.isSecureTextEntry()}};
  }
  // QVariantList equality compares every map entry, so any one change, such as a single button
  // becoming enabled, counts as a change and re-emits.
  if (title == title_ && message == message_ && actions == actions_ && fields == textFields_)
    return;
  title_ = title;
  message_ = message;
  actions_ = actions;
  textFields_ = fields;
  Q_EMIT changed();
}

bool AlertModel::tapAction(int index) {
  const auto& buttons = alert_->actions();
  // An out-of-range index, negative included, returns false without touching the alert.
  if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return false;
  return alert_->tapAction(buttons[static_cast<std::size_t>(index)]);
}

bool AlertModel::tapOutside() {
  return alert_->tapOutside();
}

bool AlertModel::cancel() {
  const auto action = alert_->cancelAction();
  // Returns false when the alert has no cancel action, so Escape then does nothing.
  return action && alert_->tapAction(action);
}

bool AlertModel::returnKeyPressed() {
  return alert_->returnKeyPressed();
}

// Returns null for an index outside the controller's current text fields; every field gesture goes
// through this check.
std::shared_ptr<platform::ui::TextField> AlertModel::field(int index) const {
  const auto& fields = alert_->textFields();
  if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) return nullptr;
  return fields[static_cast<std::size_t>(index)];
}

void AlertModel::beginEditing(int index) {
  if (const auto f = field(index)) f->beginEditing();
}

bool AlertModel::editText(int index, const QString& text) {
  const auto f = field(index);
  if (!f) return false;
  // Typing lands before focus did (a click straight into the field): editing starts first.
  if (!f->isEditing()) f->beginEditing();
  const bool taken = f->userDidEditText(text.toStdString());
  // Synced even when the field refused the text, so QML receives the field's actual text.
  sync();
  return taken;
}

void AlertModel::endEditing(int index) {
  // Only a field that is editing is told to end, so a stray end is ignored.
  if (const auto f = field(index); f && f->isEditing()) f->endEditing();
}

void AlertModel::fieldReturnPressed(int index) {
  if (const auto f = field(index)) f->returnKeyPressed();
  // The alert hears Return whether or not the index named a field.
  alert_->returnKeyPressed();
}

QString AlertModel::fieldText(int index) const {
  const auto f = field(index);
  return f ? qs(f->text()) : QString();
}

}  // namespace orvane::gui
