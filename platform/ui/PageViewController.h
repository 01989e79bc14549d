#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/PageViewControllerDataSource.h"
#include "platform/ui/PageViewControllerDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

enum class PageViewControllerTransitionStyle { PageCurl = 0, Scroll = 1 };
enum class PageViewControllerNavigationOrientation { Horizontal = 0, Vertical = 1 };
// Forward goes to the page after (right, or down), Reverse to the one before.
enum class PageViewControllerNavigationDirection { Forward = 0, Reverse = 1 };

// A container that shows one page (a child view controller) at a time and lets the user
// swipe to the neighbouring page that its data source gives.
//
// Neighbours are asked of the data source once per shown page and kept until the shown
// page changes or a data source is set again (even the same one), which is how a screen
// makes it ask anew. Without a data source the user cannot swipe.
//
// The renderer's calls for a swipe, in order:
//   beginSwipe(direction)  false when there is no neighbour that way; otherwise the
//                          delegate hears willTransitionToViewControllers
//   endDragging()          the finger lifts (delegate didEndDragging)
//   endSwipe(completed)    a completed swipe shows the neighbour; then the delegate hears
//                          didFinishAnimating with the pages shown before
// swipe(direction) runs all three as a completed swipe.
//
// Data source and delegate are held weakly (a page view controller may be both itself).
// The shown page is a child, so it appears and disappears with the container. Change
// tracking: revision() grows when the shown page changes. Main thread only.
class PageViewController : public ViewController {
 public:
  using Pages = std::vector<std::shared_ptr<ViewController>>;
  using Completion = std::function<void(bool finished)>;

  struct Transition {
    PageViewControllerNavigationDirection direction =
        PageViewControllerNavigationDirection::Forward;
    bool animated = false;
  };

  explicit PageViewController(
      PageViewControllerTransitionStyle style = PageViewControllerTransitionStyle::Scroll,
      PageViewControllerNavigationOrientation orientation =
          PageViewControllerNavigationOrientation::Horizontal);

  PageViewControllerTransitionStyle transitionStyle() const noexcept { return style_; }
  PageViewControllerNavigationOrientation navigationOrientation() const noexcept {
    return orientation_;
  }

  // The page shown (one, or none before the first setViewControllers).
  const Pages& viewControllers() const noexcept { return pages_; }
  // Shows the first of `pages` (the others are ignored); an empty list or a null page is
  // refused with a warning. The delegate hears nothing. `completion` runs when the
  // transition ends: at once when not animated, in a later main-queue turn when animated.
  void setViewControllers(const Pages& pages, PageViewControllerNavigationDirection direction,
                          bool animated, Completion completion = {});
  // The last transition that setViewControllers or a swipe made, for the renderer.
  const std::optional<Transition>& lastTransition() const noexcept { return lastTransition_; }

  void setDataSource(std::weak_ptr<PageViewControllerDataSource> dataSource);
  bool hasDataSource() const noexcept { return !dataSource_.expired(); }
  void setDelegate(std::weak_ptr<PageViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // --- The renderer's calls
  // The neighbour of the shown page that way, or null (asked of the data source once).
  std::shared_ptr<ViewController> neighbour(PageViewControllerNavigationDirection direction);
  bool beginSwipe(PageViewControllerNavigationDirection direction);
  void endDragging();
  void endSwipe(bool completed);
  bool swipe(PageViewControllerNavigationDirection direction);
  bool isSwiping() const noexcept { return pending_ != nullptr; }

 private:
  struct Neighbour {
    bool asked = false;
    std::shared_ptr<ViewController> page;
  };

  void show(const std::shared_ptr<ViewController>& page);
  void forgetNeighbours();

  PageViewControllerTransitionStyle style_;
  PageViewControllerNavigationOrientation orientation_;
  Pages pages_;
  std::optional<Transition> lastTransition_;
  std::weak_ptr<PageViewControllerDataSource> dataSource_;
  std::weak_ptr<PageViewControllerDelegate> delegate_;
  Neighbour before_;
  Neighbour after_;
  std::shared_ptr<ViewController> pending_;
  PageViewControllerNavigationDirection pendingDirection_ =
      PageViewControllerNavigationDirection::Forward;
};

}  // namespace platform::ui
