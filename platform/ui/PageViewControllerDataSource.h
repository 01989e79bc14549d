#pragma once

#include <memory>

namespace platform::ui {

class PageViewController;
class ViewController;

// Gives a page view controller the pages next to a page; null where there is none (the
// user cannot swipe past it).
class PageViewControllerDataSource {
 public:
  virtual ~PageViewControllerDataSource() = default;
  virtual std::shared_ptr<ViewController> viewControllerBefore(
      PageViewController& pageViewController, const std::shared_ptr<ViewController>& page) = 0;
  virtual std::shared_ptr<ViewController> viewControllerAfter(
      PageViewController& pageViewController, const std::shared_ptr<ViewController>& page) = 0;
};

}  // namespace platform::ui
