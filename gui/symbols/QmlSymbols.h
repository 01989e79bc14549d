#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace orvane::gui {

// The symbol table for QML, as the singleton `Symbols` of the module "Orvane" 1.0.
// Main thread only, like every QML engine.
class QmlSymbols : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
  Q_PROPERTY(QString placeholder READ placeholder CONSTANT)

 public:
  explicit QmlSymbols(QObject* parent = nullptr);

  // The family to draw glyphs in ("Material Icons").
  QString fontFamily() const;
  // The glyph drawn for unknown names.
  QString placeholder() const;

  // The glyph of a symbol name; an unknown name gives the placeholder and is logged once per
  // process; an empty name gives an empty string (no symbol).
  Q_INVOKABLE QString glyph(const QString& name) const;
  // Whether the table maps `name`.
  Q_INVOKABLE bool contains(const QString& name) const;
  // Rich text for a Text item from styled runs, in order. Each run is a string, or a map with
  // "text" or "symbol" and an optional "color" ("#rrggbb", "#aarrggbb" or a colour name);
  // text is escaped, symbols are drawn in the icon font.
  Q_INVOKABLE QString richText(const QVariantList& runs) const;
};

// Makes `Symbols` available to every QML engine created afterwards. Call once before loading
// QML; later calls do nothing.
void registerSymbols();

}  // namespace orvane::gui
