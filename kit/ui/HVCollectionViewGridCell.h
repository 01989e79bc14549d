#pragma once

#include <memory>
#include <string>

#include "kit/ui/HVArtworkView.h"
#include "kit/ui/HVLabel.h"
#include "platform/ui/CollectionViewCell.h"

namespace hvkit {

// The cell of a grid item: square artwork with one line of text and one of secondary text
// under it (both in the subheadline font). Its content view has zero layout margins.
//
// Pressing it shrinks the artwork: a change of the highlighted state animates for 0.1
// seconds to alpha 0.5 and scale 0.92 when highlighted, back to alpha 1 and scale 1 when
// not (recorded, see platform::ui::Animation). Make it with `make` or a cell registration.
// Main thread only.
class HVCollectionViewGridCell : public platform::ui::CollectionViewCell {
 public:
  static constexpr double kHighlightDuration = 0.1;
  static constexpr double kHighlightedAlpha = 0.5;
  static constexpr double kHighlightedScale = 0.92;

  explicit HVCollectionViewGridCell(std::string reuseIdentifier = {});
  static std::shared_ptr<HVCollectionViewGridCell> make(std::string reuseIdentifier = {});

  const std::shared_ptr<HVArtworkView>& artwork() const noexcept { return artwork_; }
  const std::shared_ptr<HVLabel>& textLabel() const noexcept { return textLabel_; }
  const std::shared_ptr<HVLabel>& secondaryTextLabel() const noexcept {
    return secondaryTextLabel_;
  }

  // Adds the artwork and labels as subviews.
  void awakeFromNib() override;
  void setHighlighted(bool highlighted) override;

 private:
  std::shared_ptr<HVArtworkView> artwork_;
  std::shared_ptr<HVLabel> textLabel_;
  std::shared_ptr<HVLabel> secondaryTextLabel_;
};

}  // namespace hvkit
