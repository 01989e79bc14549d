#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

// How a screen makes a header or footer of one element kind: the kind (also the reuse
// identifier) and a handler that fills the view. A registration made with no kind is empty
// and makes nothing, for screens that show no such view.
template <class View>
class SupplementaryRegistration {
 public:
  using Handler = std::function<void(View&, const std::string& elementKind, IndexPath)>;

  SupplementaryRegistration() = default;
  SupplementaryRegistration(std::string elementKind, Handler handler)
      : elementKind_(std::move(elementKind)), handler_(std::move(handler)) {}

  const std::string& elementKind() const noexcept { return elementKind_; }
  bool isEmpty() const noexcept { return elementKind_.empty(); }

  // A new view, awoken and filled by the handler; null from an empty registration.
  std::shared_ptr<View> dequeueConfiguredReusableSupplementary(CollectionView& /*view*/,
                                                               IndexPath indexPath) const {
    if (isEmpty()) return nullptr;
    auto made = std::make_shared<View>(elementKind_);
    made->awakeFromNib();
    if (handler_) handler_(*made, elementKind_, indexPath);
    return made;
  }

 private:
  std::string elementKind_;
  Handler handler_;
};

}  // namespace platform::ui
