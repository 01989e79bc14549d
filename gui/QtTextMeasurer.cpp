#include "gui/QtTextMeasurer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace orvane::gui {

namespace {

using platform::ui::Font;

QFont::Weight qweight(Font::Weight weight) {
  switch (weight) {
    case Font::Weight::Medium:
      return QFont::Medium;
    case Font::Weight::Semibold:
      return QFont::DemiBold;
    case Font::Weight::Bold:
      return QFont::Bold;
    case Font::Weight::Regular:
      break;
  }
  return QFont::Normal;
}

// A line in whole pixels: the window's Text items round their height up, so a row measured
// with fractional lines would draw its texts a little taller than it made room for.
double wholeLine(const QFont& face) {
  return std::ceil(QFontMetricsF(face).lineSpacing());
}

}  // namespace

QFont QtTextMeasurer::qfont(const Font& font, platform::ui::ContentSizeCategory category) {
  QFont face = QGuiApplication::font();
  face.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize(category)))));
  face.setWeight(qweight(font.weight));
  return face;
}

double QtTextMeasurer::lineHeight(const Font& font,
                                  platform::ui::ContentSizeCategory category) const {
  return wholeLine(qfont(font, category));
}

platform::ui::TextMeasurement QtTextMeasurer::measure(
    std::string_view text, const Font& font, double constrainedWidth, int maximumLines,
    platform::ui::ContentSizeCategory category) const {
  if (text.empty()) return {};
  QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  string.replace(QLatin1Char('\n'), QChar::LineSeparator);
  const bool wraps = std::isfinite(constrainedWidth) && constrainedWidth > 0;

  QTextLayout layout(string, qfont(font, category));
  QTextOption option;
  option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  const double spacing = wholeLine(layout.font());

  platform::ui::TextMeasurement result;
  layout.beginLayout();
  for (;;) {
    if (maximumLines > 0 && result.lineCount == maximumLines) break;
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // Without wrapping a line still needs a width: one no text reaches.
    line.setLineWidth(wraps ? constrainedWidth : 1e7);
    result.width = std::max(result.width, line.naturalTextWidth());
    ++result.lineCount;
  }
  layout.endLayout();
  if (wraps) result.width = std::min(result.width, constrainedWidth);
  result.height = spacing * result.lineCount;
  return result;
}

}  // namespace orvane::gui
