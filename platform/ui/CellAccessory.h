#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/StyledString.h"

namespace platform::ui {

class View;

// Something shown at the edge of a list row. A plain value.
struct CellAccessory {
  enum class Kind {
    DisclosureIndicator,  // a chevron: the row opens a screen
    Checkmark,
    Label,       // a short text such as a duration
    CustomView,  // a view of the screen's own (favourite, pinned, downloaded marks)
    Multiselect,
    OutlineDisclosure,  // expands and collapses the row's children
    Delete,
    Reorder,
  };
  enum class Placement { Leading, Trailing };
  enum class DisplayedState { Always, WhenEditing, WhenNotEditing };

  Kind kind = Kind::DisclosureIndicator;
  Placement placement = Placement::Trailing;
  DisplayedState displayed = DisplayedState::Always;
  // The colour of the accessory; none uses its default.
  std::optional<graphics::Color> tintColor;
  // The text of a Label accessory.
  StyledString text;
  // The view of a CustomView accessory, shared with the screen that made it.
  std::shared_ptr<View> customView;
  // A reuse name for a CustomView accessory, so that the renderer and tests can tell the
  // screen's marks apart ("favorite", "pinned").
  std::string identifier;

  static CellAccessory disclosureIndicator() { return {}; }
  static CellAccessory checkmark() { return {.kind = Kind::Checkmark}; }
  static CellAccessory label(StyledString text) {
    return {.kind = Kind::Label, .text = std::move(text)};
  }
  static CellAccessory custom(std::shared_ptr<View> view, std::string identifier,
                              Placement placement = Placement::Trailing) {
    return {.kind = Kind::CustomView,
            .placement = placement,
            .customView = std::move(view),
            .identifier = std::move(identifier)};
  }
  static CellAccessory multiselect() {
    return {.kind = Kind::Multiselect,
            .placement = Placement::Leading,
            .displayed = DisplayedState::WhenEditing};
  }
  static CellAccessory outlineDisclosure() { return {.kind = Kind::OutlineDisclosure}; }
};

}  // namespace platform::ui
