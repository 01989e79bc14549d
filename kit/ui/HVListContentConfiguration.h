#pragma once

#include "platform/ui/ListConfiguration.h"
#include "platform/ui/ListContentConfiguration.h"

namespace hvkit {

// The list look shared by every browse screen: the list layout with its separator rule and
// the content of list rows, sideways rows and the text under grid items. Class operations
// only; each call returns a fresh value.
class HVListContentConfiguration {
 public:
  HVListContentConfiguration() = delete;

  // A plain list whose section headers come from the section's header items, with the
  // separators of `itemSeparatorHandler`.
  static platform::ui::ListConfiguration layoutListConfiguration();

  // A list row: callout text in the label colour over subheadline secondary text in the
  // secondary label colour, 4 points apart; a 48 × 48 image (room kept even without one)
  // with corner radius 4, symbols tinted in the tertiary label colour, 12 points before
  // the text.
  static platform::ui::ListContentConfiguration listContentConfiguration();
  // The same with one line of text and one of secondary text, for rows that scroll sideways.
  static platform::ui::ListContentConfiguration orthogonalListContentConfiguration();
  // The text under a grid item: subheadline text in the label colour over subheadline
  // secondary text in the secondary label colour, one line each, 4 points apart.
  static platform::ui::ListContentConfiguration gridItemFooterContentConfiguration();

  // The separator rule: no line above the first row of a section, a line above every other
  // row, and no line below any row.
  static platform::ui::ListConfiguration::ItemSeparatorHandler itemSeparatorHandler();
};

}  // namespace hvkit
