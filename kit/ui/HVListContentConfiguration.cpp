/*
 * Builds each configuration from a fresh platform value and then overrides fonts, colours, line
 * counts and paddings. The sideways-row variant starts from listContentConfiguration and only caps
 * the line counts, so any change to the list row look carries over to it. The list layout takes
 * its separators from itemSeparatorHandler, whose lambda captures nothing.
 */
#include "kit/ui/HVListContentConfiguration.h"

namespace hvkit {

namespace ui = platform::ui;
using platform::graphics::Color;

ui::ListConfiguration HVListContentConfiguration::layoutListConfiguration() {
  ui::ListConfiguration configuration(ui::ListConfiguration::Appearance::Plain);
  configuration.headerMode = ui::ListConfiguration::HeaderMode::Supplementary;
  configuration.itemSeparatorHandler = itemSeparatorHandler();
  return configuration;
}

ui::ListContentConfiguration HVListContentConfiguration::listContentConfiguration() {
  auto configuration = ui::ListContentConfiguration::subtitleCell();
  configuration.textProperties.font = ui::Font::preferredFont(ui::TextStyle::Callout);
  configuration.textProperties.color = Color::label();
  configuration.secondaryTextProperties.font = ui::Font::preferredFont(ui::TextStyle::Subheadline);
  configuration.secondaryTextProperties.color = Color::secondaryLabel();
  configuration.textToSecondaryTextVerticalPadding = 4.0;
  // Equal reserved and maximum sizes give every row a 48-point image slot, so text lines up across
  // rows with and without images, and a larger image is held to that slot.
  configuration.imageProperties.reservedLayoutSize = {48.0, 48.0};
  configuration.imageProperties.maximumSize = {48.0, 48.0};
  configuration.imageProperties.cornerRadius = 4.0;
  configuration.imageProperties.tintColor = Color::tertiaryLabel();
  configuration.imageToTextPadding = 12.0;
  return configuration;
}

ui::ListContentConfiguration HVListContentConfiguration::orthogonalListContentConfiguration() {
  // Copies the list row, so fonts, colours, image settings and paddings stay identical; only the
  // line counts differ.
  auto configuration = listContentConfiguration();
  configuration.textProperties.numberOfLines = 1;
  configuration.secondaryTextProperties.numberOfLines = 1;
  return configuration;
}

ui::ListContentConfiguration HVListContentConfiguration::gridItemFooterContentConfiguration() {
  // Starts from a plain subtitle cell rather than listContentConfiguration, so none of the row's
  // image settings or image padding apply to grid text.
  auto configuration = ui::ListContentConfiguration::subtitleCell();
  configuration.textProperties.font = ui::Font::preferredFont(ui::TextStyle::Subheadline);
  configuration.textProperties.color = Color::label();
  configuration.textProperties.numberOfLines = 1;
  configuration.secondaryTextProperties.font = ui::Font::preferredFont(ui::TextStyle::Subheadline);
  configuration.secondaryTextProperties.color = Color::secondaryLabel();
  configuration.secondaryTextProperties.numberOfLines = 1;
  configuration.textToSecondaryTextVerticalPadding = 4.0;
  return configuration;
}

ui::ListConfiguration::ItemSeparatorHandler HVListContentConfiguration::itemSeparatorHandler() {
  // Gets the configuration by value and returns the changed copy. For example, item 0 of any
  // section gets no top line, items 1 and 3 get one, and no item gets a bottom line, so lines
  // appear only between two rows of the same section.
  return [](ui::IndexPath indexPath, ui::ListSeparatorConfiguration configuration) {
    using Visibility = ui::ListSeparatorConfiguration::Visibility;
    configuration.topSeparatorVisibility =
        indexPath.item == 0 ? Visibility::Hidden : Visibility::Visible;
    configuration.bottomSeparatorVisibility = Visibility::Hidden;
    return configuration;
  };
}

}  // namespace hvkit
