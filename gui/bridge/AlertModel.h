#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

#include "platform/ui/AlertController.h"

namespace orvane::gui {

// A presented alert or action sheet for QML: title, message, buttons (`actions`: maps of
// index, title, style "default"/"cancel"/"destructive", enabled, preferred, symbol) and
// text fields (`textFields`: maps of index, text, placeholder, secure). Gestures go to the
// alert, which dismisses itself and runs the handler. Main thread.
class AlertModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  Q_PROPERTY(bool actionSheet READ actionSheet CONSTANT)
  Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
  Q_PROPERTY(QVariantList textFields READ textFields NOTIFY changed)

 public:
  explicit AlertModel(std::shared_ptr<platform::ui::AlertController> alert,
                      QObject* parent = nullptr);
  ~AlertModel() override;

  QString title() const { return title_; }
  QString message() const { return message_; }
  bool actionSheet() const;
  QVariantList actions() const { return actions_; }
  QVariantList textFields() const { return textFields_; }

  const std::shared_ptr<platform::ui::AlertController>& alert() const noexcept { return alert_; }

  // --- Gestures
  // A button, by its index in `actions`.
  Q_INVOKABLE bool tapAction(int index);
  // A tap beside an action sheet (alerts ignore it).
  Q_INVOKABLE bool tapOutside();
  // Escape: the cancel button when there is one.
  Q_INVOKABLE bool cancel();
  // Return outside a text field: the preferred button.
  Q_INVOKABLE bool returnKeyPressed();
  // A text field, by its index in `textFields`.
  Q_INVOKABLE void beginEditing(int field);
  // False when the field refused the text (QML then shows the field's text again).
  Q_INVOKABLE bool editText(int field, const QString& text);
  Q_INVOKABLE void endEditing(int field);
  // Return in a text field: the field hears it, then the alert taps its preferred button.
  Q_INVOKABLE void fieldReturnPressed(int field);
  Q_INVOKABLE QString fieldText(int field) const;

  // Reads the alert and tells QML what changed.
  void sync();

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<platform::ui::TextField> field(int index) const;

  std::shared_ptr<platform::ui::AlertController> alert_;
  QString title_;
  QString message_;
  QVariantList actions_;
  QVariantList textFields_;
};

}  // namespace orvane::gui
