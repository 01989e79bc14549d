/*
 * The one-page container. setViewControllers and a completed swipe both go through show(), which
 * swaps the child page and drops the cached neighbours; markChanged() follows. neighbour() asks
 * the data source at most once per shown page and caches the answer. beginSwipe parks that answer
 * in pending_, and endSwipe either shows it or discards it. A non-null pending_ marks a swipe
 * under way, so only one swipe can run at a time.
 */
#include "platform/ui/PageViewController.h"

#include <utility>

#include "platform/foundation/Log.h"

namespace platform::ui {

using foundation::Log;
using Direction = PageViewControllerNavigationDirection;

PageViewController::PageViewController(PageViewControllerTransitionStyle style,
                                       PageViewControllerNavigationOrientation orientation)
    : style_(style), orientation_(orientation) {}

void PageViewController::setViewControllers(const Pages& pages, Direction direction, bool animated,
                                            Completion completion) {
  // The list is checked before anything changes. A refused call leaves the shown page and any
  // pending swipe untouched, and the completion is dropped without being called.
  if (pages.empty() || !pages.front()) {
    Log::warning("ui", "Page view controller: no page to show");
    return;
  }
  // A swipe under way is abandoned: its page is not the one to show any more.
  pending_.reset();
  show(pages.front());
  lastTransition_ = Transition{.direction = direction, .animated = animated};
  markChanged();
  // The wrapper always passes true to the completion; finishTransition is what receives it.
  finishTransition(animated, [completion = std::move(completion)] {
    if (completion) completion(true);
  });
}

void PageViewController::show(const std::shared_ptr<ViewController>& page) {
  forgetNeighbours();
  // Showing the page already shown keeps it as the child without re-parenting. The neighbours were
  // still forgotten above, so the data source is asked again.
  if (!pages_.empty() && pages_.front() == page) return;
  for (const auto& old : pages_) {
    old->willMoveToParentViewController(nullptr);
    old->removeFromParentViewController();
  }
  pages_ = {page};
  addChildViewController(page);
  page->didMoveToParentViewController(shared_from_this());
}

void PageViewController::forgetNeighbours() {
  before_ = {};
  after_ = {};
}

void PageViewController::setDataSource(std::weak_ptr<PageViewControllerDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  forgetNeighbours();
  markChanged();
}

std::shared_ptr<ViewController> PageViewController::neighbour(Direction direction) {
  auto dataSource = dataSource_.lock();
  if (!dataSource || pages_.empty()) return nullptr;
  // Forward reads and fills after_, Reverse reads and fills before_. A cached null (asked, no
  // page) also counts as an answer and is returned without asking again.
  Neighbour& slot = direction == Direction::Forward ? after_ : before_;
  if (!slot.asked) {
    // Hold the shown page: the data source may change what is shown.
    auto page = pages_.front();
    auto found = direction == Direction::Forward ? dataSource->viewControllerAfter(*this, page)
                                                 : dataSource->viewControllerBefore(*this, page);
    // The shown page may have changed inside the call; then the answer is stale.
    if (pages_.empty() || pages_.front() != page) return nullptr;
    slot = {.asked = true, .page = std::move(found)};
  }
  return slot.page;
}

bool PageViewController::beginSwipe(Direction direction) {
  if (pending_) return false;
  auto page = neighbour(direction);
  if (!page) return false;
  // Holds this container alive across the delegate call.
  std::shared_ptr<ViewController> keepAlive = weak_from_this().lock();
  pending_ = page;
  pendingDirection_ = direction;
  if (auto delegate = delegate_.lock()) delegate->willTransitionToViewControllers(*this, {page});
  return true;
}

void PageViewController::endDragging() {
  if (!pending_) return;
  if (auto delegate = delegate_.lock()) delegate->didEndDragging(*this);
}

void PageViewController::endSwipe(bool completed) {
  if (!pending_) return;
  std::shared_ptr<ViewController> keepAlive = weak_from_this().lock();
  // The shown pages are copied before show() replaces them, so the delegate gets the pages from
  // before the swipe. On a cancelled swipe those are still the shown ones.
  const Pages previous = pages_;
  auto page = std::exchange(pending_, nullptr);
  if (completed) {
    show(page);
    lastTransition_ = Transition{.direction = pendingDirection_, .animated = true};
    markChanged();
  }
  if (auto delegate = delegate_.lock()) {
    delegate->didFinishAnimating(*this, true, previous, completed);
  }
}

bool PageViewController::swipe(Direction direction) {
  if (!beginSwipe(direction)) return false;
  endDragging();
  endSwipe(true);
  return true;
}

}  // namespace platform::ui
