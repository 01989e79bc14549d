/*
 * Runs the general QML tests with the program's log captured: Setup registers the symbols when the
 * application starts and exposes a LogProbe as `logProbe`, which collects each log line as
 * "category: message" for QML to read.
 */
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QtQuickTest>

#include "gui/symbols/QmlSymbols.h"
#include "platform/foundation/Log.h"

// What the program logged while the tests ran, for QML to read as `logProbe`.
class LogProbe : public QObject {
  Q_OBJECT

 public:
  LogProbe() {
    platform::foundation::Log::setSink([this](platform::foundation::Log::Level,
                                              std::string_view category, std::string_view message) {
      // The level is dropped; both views are copied with their lengths because they need not end
      // in a null.
      lines_ << QString::fromUtf8(category.data(), static_cast<qsizetype>(category.size())) +
                    QStringLiteral(": ") +
                    QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    });
  }
  // Removes the sink, whose lambda holds this probe, before the probe goes.
  ~LogProbe() override { platform::foundation::Log::setSink({}); }

  Q_INVOKABLE QStringList lines() const { return lines_; }

 private:
  QStringList lines_;
};

class Setup : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  void applicationAvailable() { orvane::gui::registerSymbols(); }
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("logProbe"), &probe_);
  }

 private:
  LogProbe probe_;
};

QUICK_TEST_MAIN_WITH_SETUP(gui_qml_tests, Setup)

#include "main.moc"
