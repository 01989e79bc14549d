/*
 * Builds the grid cell's three subviews at construction, gives both labels the subheadline font
 * and the secondary one the secondary label colour, and attaches them to the cell in awakeFromNib.
 * make runs that step itself for cells built in code. A highlight change copies the artwork
 * pointer into an animation block that sets its alpha and scale together.
 */
#include "kit/ui/HVCollectionViewGridCell.h"

#include <utility>

#include "platform/ui/Animation.h"

namespace hvkit {

namespace ui = platform::ui;

HVCollectionViewGridCell::HVCollectionViewGridCell(std::string reuseIdentifier)
    : CollectionViewCell(std::move(reuseIdentifier)),
      artwork_(std::make_shared<HVArtworkView>()),
      textLabel_(std::make_shared<HVLabel>()),
      secondaryTextLabel_(std::make_shared<HVLabel>()) {
  setContentViewLayoutMargins({});
  textLabel_->setFont(ui::Font::preferredFont(ui::TextStyle::Subheadline));
  secondaryTextLabel_->setFont(ui::Font::preferredFont(ui::TextStyle::Subheadline));
  secondaryTextLabel_->setTextColor(platform::graphics::Color::secondaryLabel());
}

std::shared_ptr<HVCollectionViewGridCell> HVCollectionViewGridCell::make(
    std::string reuseIdentifier) {
  auto cell = std::make_shared<HVCollectionViewGridCell>(std::move(reuseIdentifier));
  // The subviews are added only in awakeFromNib, so a cell built by make needs this call before it
  // shows its artwork and labels.
  cell->awakeFromNib();
  return cell;
}

void HVCollectionViewGridCell::awakeFromNib() {
  CollectionViewCell::awakeFromNib();
  // Makes a second call do nothing: the three views are added together, so an artwork with a
  // superview means the labels are already attached.
  if (artwork_->superview()) return;
  addSubview(artwork_);
  addSubview(textLabel_);
  addSubview(secondaryTextLabel_);
}

void HVCollectionViewGridCell::setHighlighted(bool highlighted) {
  // Setting the current state again returns early, so no animation is restarted.
  if (highlighted == isHighlighted()) return;
  CollectionViewCell::setHighlighted(highlighted);
  // The block holds its own shared pointer to the artwork, so the artwork stays alive while the
  // animation runs.
  const auto artwork = artwork_;
  ui::Animation::animate(kHighlightDuration, [artwork, highlighted] {
    artwork->setAlpha(highlighted ? kHighlightedAlpha : 1.0);
    artwork->setScale(highlighted ? kHighlightedScale : 1.0);
  });
}

}  // namespace hvkit
