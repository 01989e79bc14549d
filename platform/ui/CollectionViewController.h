#pragma once

#include <memory>

#include "platform/ui/CollectionLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// A screen whose view is a collection view: the view is made on first use with the layout
// given here, with this controller as its delegate and as the source of its traits and
// minimum margins. Subclasses override the delegate methods for taps and long presses.
class CollectionViewController : public ViewController, public CollectionViewDelegate {
 public:
  explicit CollectionViewController(std::shared_ptr<CollectionLayout> layout = nullptr)
      : layout_(std::move(layout)) {}

  // The view, loaded on first use.
  std::shared_ptr<CollectionView> collectionView();

  // The layout the view uses (the one given until the view replaces it).
  std::shared_ptr<CollectionLayout> collectionViewLayout() const;

  void loadView() override;

 private:
  std::shared_ptr<CollectionLayout> layout_;
};

}  // namespace platform::ui
