/*
 * Builds the three preset row contents and works out a row's height. fittedHeight first decides
 * how wide and tall the image room is, gives the remaining width to the text measurer for both
 * labels, and adds the padding between them only when both produced lines.
 */
#include "platform/ui/ListContentConfiguration.h"

#include <algorithm>

namespace platform::ui {

ListContentConfiguration ListContentConfiguration::cell() {
  return ListContentConfiguration{};
}

ListContentConfiguration ListContentConfiguration::subtitleCell() {
  ListContentConfiguration configuration;
  configuration.textToSecondaryTextVerticalPadding = 3.0;
  return configuration;
}

ListContentConfiguration ListContentConfiguration::plainHeader() {
  ListContentConfiguration configuration;
  configuration.textProperties.font = Font::preferredFont(TextStyle::Headline, Font::Weight::Bold);
  configuration.directionalLayoutMargins = {8.0, 16.0, 8.0, 16.0};
  return configuration;
}

double ListContentConfiguration::fittedHeight(double width, const TextMeasurer& measurer,
                                              ContentSizeCategory category) const {
  double imageWidth = 0.0;
  double imageHeight = 0.0;
  // Room is kept even with no image when a reserved width is set; each side takes the reserved
  // value when positive, else the maximum.
  if (hasImage() || imageProperties.reservedLayoutSize.width > 0.0) {
    const auto& reserved = imageProperties.reservedLayoutSize;
    const auto& maximum = imageProperties.maximumSize;
    imageWidth = reserved.width > 0.0 ? reserved.width : maximum.width;
    imageHeight = reserved.height > 0.0 ? reserved.height : maximum.height;
  }
  double textWidth = width - directionalLayoutMargins.leading - directionalLayoutMargins.trailing;
  if (imageWidth > 0.0) textWidth -= imageWidth + imageToTextPadding;
  // Clamped so the measurer never gets a zero or negative width, e.g. width 40, margins 16 and 16,
  // image 24 and padding 16 give -32, measured at 1.
  textWidth = std::max(textWidth, 1.0);

  const auto measureText = [&](const StyledString& string, const ListTextProperties& properties) {
    return measurer.measure(string.plainText(), properties.font, textWidth,
                            properties.numberOfLines, category);
  };
  const auto first = measureText(text, textProperties);
  const auto second = measureText(secondaryText, secondaryTextProperties);
  double textHeight = first.height + second.height;
  // e.g. first 20 high, second 16, padding 3: 39; with an empty secondary text only 20.
  if (first.lineCount > 0 && second.lineCount > 0) textHeight += textToSecondaryTextVerticalPadding;

  // e.g. margins 11 and 11, image 30, text 39: 11 + 39 + 11 = 61.
  return directionalLayoutMargins.top + std::max(imageHeight, textHeight) +
         directionalLayoutMargins.bottom;
}

}  // namespace platform::ui
