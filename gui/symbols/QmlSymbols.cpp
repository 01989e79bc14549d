/*
 * Exposes the symbol table to QML as a singleton. Names become glyph strings drawn in the symbol
 * font, and richText builds HTML for a Text item from runs of plain text and symbols. Unknown
 * names fall back to the placeholder glyph and are logged once each. registerSymbols installs the
 * singleton type only once, and each engine then creates its own instance.
 */
#include "gui/symbols/QmlSymbols.h"

#include <QQmlEngine>
#include <QRegularExpression>
#include <QVariantMap>
#include <mutex>
#include <set>
#include <string>

#include "gui/symbols/SymbolTable.h"
#include "platform/foundation/Log.h"

namespace orvane::gui {

namespace {

// The table gives char32_t code points, so each one goes through UTF-8 to become a QString.
QString glyphText(char32_t codepoint) {
  return QString::fromStdString(utf8(codepoint));
}

// A missing mapping is worth one line, not one per frame that draws it.
void noteUnknown(const std::string& name) {
  // Static and locked, so every instance and thread shares one set. A name already in it returns
  // before logging.
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::scoped_lock lock(mutex);
  if (!reported.insert(name).second) return;
  platform::foundation::Log::warning(
      "symbols", "no glyph for the symbol \"" + name + "\"; drawing the placeholder");
}

// Only colour forms that cannot break out of the style attribute.
bool isSafeColor(const QString& color) {
  // Accepts "#" with three to eight hex digits, or a bare word of up to 32 letters. Anything else,
  // such as "rgb(1,2,3)", is dropped by styledSpan, and the run keeps its default colour.
  static const QRegularExpression pattern(QStringLiteral("^(#[0-9a-fA-F]{3,8}|[a-zA-Z]{1,32})$"));
  return pattern.match(color).hasMatch();
}

// Rich text collapses runs of spaces; a run's own spacing ("   " between two parts) must show.
QString escapedKeepingSpaces(const QString& text) {
  QString out;
  const QString escaped = text.toHtmlEscaped();
  // Escaping runs first, so the check sees the final text. The first space of a run stays
  // breakable and each following space becomes &nbsp;, so three spaces give one space and two
  // &nbsp;.
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    const bool repeatedSpace = escaped[i] == u' ' && i > 0 && escaped[i - 1] == u' ';
    out += repeatedSpace ? QStringLiteral("&nbsp;") : QString(escaped[i]);
  }
  return out;
}

QString styledSpan(const QString& content, const QString& fontFamily, const QString& color) {
  QString style;
  // Only symbols pass a family; text runs keep the Text item's font. With neither a family nor an
  // accepted colour, the content is returned without a span.
  if (!fontFamily.isEmpty()) style += QStringLiteral("font-family:'%1';").arg(fontFamily);
  if (!color.isEmpty() && isSafeColor(color)) style += QStringLiteral("color:%1;").arg(color);
  if (style.isEmpty()) return content;
  return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, content);
}

}  // namespace

QmlSymbols::QmlSymbols(QObject* parent) : QObject(parent) {}

QString QmlSymbols::fontFamily() const {
  return QString::fromUtf8(kSymbolFontFamily.data(),
                           static_cast<qsizetype>(kSymbolFontFamily.size()));
}

QString QmlSymbols::placeholder() const {
  return glyphText(kPlaceholderGlyph.codepoint);
}

QString QmlSymbols::glyph(const QString& name) const {
  if (name.isEmpty()) return {};
  const std::string key = name.toStdString();
  if (const auto codepoint = glyphForSymbol(key)) return glyphText(*codepoint);
  noteUnknown(key);
  return placeholder();
}

bool QmlSymbols::contains(const QString& name) const {
  return glyphForSymbol(name.toStdString()).has_value();
}

QString QmlSymbols::richText(const QVariantList& runs) const {
  QString html;
  for (const QVariant& run : runs) {
    // A plain string is escaped text with no styling. Anything else is read as a map, and a map
    // may carry both a symbol and text, with the symbol drawn first.
    if (run.typeId() == QMetaType::QString) {
      html += escapedKeepingSpaces(run.toString());
      continue;
    }
    const QVariantMap map = run.toMap();
    const QString color = map.value(QStringLiteral("color")).toString();
    const QString symbol = map.value(QStringLiteral("symbol")).toString();
    if (!symbol.isEmpty()) html += styledSpan(glyph(symbol), fontFamily(), color);
    const QString text = map.value(QStringLiteral("text")).toString();
    if (!text.isEmpty()) html += styledSpan(escapedKeepingSpaces(text), {}, color);
  }
  return html;
}

void registerSymbols() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The factory gives each engine its own QmlSymbols, which that engine owns.
    qmlRegisterSingletonType<QmlSymbols>(
        "Orvane", 1, 0, "Symbols",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlSymbols; });
  });
}

}  // namespace orvane::gui
