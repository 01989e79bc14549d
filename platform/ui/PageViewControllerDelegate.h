#pragma once

#include <memory>
#include <vector>

namespace platform::ui {

class PageViewController;
class ViewController;

// Hears swipes between pages. Each call has an empty default.
class PageViewControllerDelegate {
 public:
  using Pages = std::vector<std::shared_ptr<ViewController>>;

  virtual ~PageViewControllerDelegate() = default;
  // A swipe started towards `pending`.
  virtual void willTransitionToViewControllers(PageViewController& /*pageViewController*/,
                                               const Pages& /*pending*/) {}
  // The finger left the screen during a swipe; the page still settles after this.
  virtual void didEndDragging(PageViewController& /*pageViewController*/) {}
  // A swipe settled: `completed` is false when the user let it snap back, and then the
  // pages shown are still `previous`.
  virtual void didFinishAnimating(PageViewController& /*pageViewController*/, bool /*finished*/,
                                  const Pages& /*previous*/, bool /*completed*/) {}
};

}  // namespace platform::ui
