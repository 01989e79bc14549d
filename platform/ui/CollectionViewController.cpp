/*
 * Builds and finds the collection view of a CollectionViewController; loadView makes it from the
 * stored layout and links the controller in as its delegate and owner.
 */
#include "platform/ui/CollectionViewController.h"

namespace platform::ui {

std::shared_ptr<CollectionView> CollectionViewController::collectionView() {
  return std::dynamic_pointer_cast<CollectionView>(view());
}

std::shared_ptr<CollectionLayout> CollectionViewController::collectionViewLayout() const {
  if (const auto view = std::dynamic_pointer_cast<CollectionView>(viewIfLoaded())) {
    return view->collectionViewLayout();
  }
  return layout_;
}

void CollectionViewController::loadView() {
  auto view = std::make_shared<CollectionView>(layout_);
  // Both links are weak: the controller owns the view.
  const auto self = shared_from_this();
  // This aliasing constructor shares the controller's ownership while pointing at its delegate
  // base; shared_from_this needs the controller to be owned by a shared_ptr.
  view->setDelegate(std::shared_ptr<CollectionViewDelegate>(self, this));
  view->setOwningViewController(self);
  setView(view);
}

}  // namespace platform::ui
