#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CellAccessory.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/ListContentConfiguration.h"
#include "platform/ui/ViewInsets.h"

namespace platform::ui {

// A cell for one item. A list row shows a ListContentConfiguration and accessories; other
// cells (a grid cell) are subclasses with views of their own. Setters mark the cell changed
// (see View::revision).
class CollectionViewCell : public CollectionReusableView {
 public:
  using CollectionReusableView::CollectionReusableView;

  const std::optional<ListContentConfiguration>& contentConfiguration() const noexcept {
    return content_;
  }
  void setContentConfiguration(std::optional<ListContentConfiguration> configuration) {
    content_ = std::move(configuration);
    markChanged();
  }

  const std::vector<CellAccessory>& accessories() const noexcept { return accessories_; }
  void setAccessories(std::vector<CellAccessory> accessories) {
    accessories_ = std::move(accessories);
    markChanged();
  }

  // The margins inside the cell's content view.
  DirectionalEdgeInsets contentViewLayoutMargins() const noexcept { return contentMargins_; }
  void setContentViewLayoutMargins(DirectionalEdgeInsets margins) {
    contentMargins_ = margins;
    markChanged();
  }

  // Set by the collection view while the user touches or has selected the item. A subclass
  // that animates its look overrides setHighlighted and calls the base.
  bool isHighlighted() const noexcept { return highlighted_; }
  virtual void setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    markChanged();
  }
  bool isSelected() const noexcept { return selected_; }
  void setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    markChanged();
  }

 private:
  std::optional<ListContentConfiguration> content_;
  std::vector<CellAccessory> accessories_;
  DirectionalEdgeInsets contentMargins_ = DirectionalEdgeInsets::all(8.0);
  bool highlighted_ = false;
  bool selected_ = false;
};

}  // namespace platform::ui
