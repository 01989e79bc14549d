/*
 * Drives a PageViewController against a numbered queue of Page controllers and checks both what it
 * shows and what it tells its data source and delegate. Queue plays both roles. It answers
 * neighbour requests from each page's index and writes every request and delegate call into a log,
 * which each check drains with take. Fixture wires the queue in before the start page is shown, so
 * later swipes ask it for neighbours. The tests cover swipes at the ends, abandoned swipes,
 * neighbour caching, weakly held data sources, child appearance order and self-references.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/PageViewController.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/ui/ViewControllerRecorder.h"

namespace platform::ui {
namespace {

using Direction = PageViewControllerNavigationDirection;
using Lines = std::vector<std::string>;
using Pages = PageViewController::Pages;

// One position of a queue, titled by its index.
class Page : public ViewController {
 public:
  // The title is the position as text, so logs and titlesOf show positions. The index is public so
  // a test can renumber a page without changing its title.
  explicit Page(int position) : index(position) { setTitle(std::to_string(position)); }
  int index;
};

// Casts without a check, so it only works on pages created as Page in this file.
int indexOf(const std::shared_ptr<ViewController>& page) {
  return std::static_pointer_cast<Page>(page)->index;
}

std::string titlesOf(const Pages& pages) {
  std::string titles;
  for (const auto& page : pages)
    titles += page->title();
  return titles;
}

// Pages for a queue of `count` positions; logs what it is asked and what the delegate hears.
class Queue : public PageViewControllerDataSource, public PageViewControllerDelegate {
 public:
  explicit Queue(int length) : count(length) {}
  int count;
  Lines log;

  std::shared_ptr<ViewController> viewControllerBefore(
      PageViewController&, const std::shared_ptr<ViewController>& page) override {
    log.push_back("before " + page->title());
    const int index = indexOf(page) - 1;
    return index >= 0 ? std::make_shared<Page>(index) : nullptr;
  }
  std::shared_ptr<ViewController> viewControllerAfter(
      PageViewController&, const std::shared_ptr<ViewController>& page) override {
    log.push_back("after " + page->title());
    const int index = indexOf(page) + 1;
    // Positions run from 0 to count - 1, so with count 3 the page after 2 is nullptr and a forward
    // swipe there fails.
    return index < count ? std::make_shared<Page>(index) : nullptr;
  }
  void willTransitionToViewControllers(PageViewController&, const Pages& pending) override {
    log.push_back("will " + titlesOf(pending));
  }
  void didEndDragging(PageViewController&) override { log.push_back("dragged"); }
  // Reads the controller's pages after the transition, so an abandoned swipe logs the same title
  // on both sides, e.g. "finished from 1 to 1 abandoned".
  void didFinishAnimating(PageViewController& pages, bool, const Pages& previous,
                          bool completed) override {
    log.push_back("finished from " + titlesOf(previous) + " to " +
                  titlesOf(pages.viewControllers()) + (completed ? "" : " abandoned"));
  }
  Lines take() { return std::exchange(log, {}); }
};

struct Fixture {
  std::shared_ptr<PageViewController> pages = std::make_shared<PageViewController>();
  std::shared_ptr<Queue> queue;

  explicit Fixture(int count, int start) : queue(std::make_shared<Queue>(count)) {
    pages->setDataSource(queue);
    pages->setDelegate(queue);
    // The non-animated start page sends no delegate or data source calls, which is why the first
    // step's log begins with "after 1".
    pages->setViewControllers({std::make_shared<Page>(start)}, Direction::Forward, false);
  }
};

TEST(PageViewController, SwipesFollowTheDataSourceAndStopAtTheEnds) {
  Fixture f(3, 1);
  struct Step {
    Direction direction;
    bool swiped;
    std::string shown;
    Lines log;
  };
  // Traced from page 1 of 3. Forward asks after 1 and moves to 2. Forward again asks after 2, gets
  // nullptr and fails. A third forward asks nothing, because the missing neighbour is cached.
  // Reverse then walks 2 to 1 to 0, and reverse at 0 fails after asking before 0.
  const Step steps[] = {
      {Direction::Forward, true, "2", {"after 1", "will 2", "dragged", "finished from 1 to 2"}},
      {Direction::Forward, false, "2", {"after 2"}},
      {Direction::Forward, false, "2", {}},  // the missing neighbour is remembered
      {Direction::Reverse, true, "1", {"before 2", "will 1", "dragged", "finished from 2 to 1"}},
      {Direction::Reverse, true, "0", {"before 1", "will 0", "dragged", "finished from 1 to 0"}},
      {Direction::Reverse, false, "0", {"before 0"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.shown);
    EXPECT_EQ(f.pages->swipe(step.direction), step.swiped);
    EXPECT_EQ(titlesOf(f.pages->viewControllers()), step.shown);
    EXPECT_EQ(f.queue->take(), step.log);
  }
  // The last successful swipe went from 1 to 0 in reverse, and swipes are recorded as animated.
  ASSERT_TRUE(f.pages->lastTransition().has_value());
  EXPECT_EQ(f.pages->lastTransition()->direction, Direction::Reverse);
  EXPECT_TRUE(f.pages->lastTransition()->animated);
}

TEST(PageViewController, AnAbandonedSwipeKeepsThePageAndSaysSo) {
  Fixture f(3, 1);
  ASSERT_TRUE(f.pages->beginSwipe(Direction::Forward));
  EXPECT_TRUE(f.pages->isSwiping());
  EXPECT_FALSE(f.pages->beginSwipe(Direction::Reverse)) << "one swipe at a time";
  f.pages->endDragging();
  f.pages->endSwipe(false);
  EXPECT_FALSE(f.pages->isSwiping());
  EXPECT_EQ(titlesOf(f.pages->viewControllers()), "1");
  // An abandoned swipe still sends will and dragged for the page it approached, then reports
  // completed as false.
  EXPECT_EQ(f.queue->take(),
            (Lines{"after 1", "will 2", "dragged", "finished from 1 to 1 abandoned"}));
  // Ending when no swipe is under way reaches neither the data source nor the delegate.
  f.pages->endSwipe(true);  // no swipe under way
  EXPECT_TRUE(f.queue->take().empty());
}

// The shown page is renumbered (the queue was reshuffled): setting the data source again
// makes the neighbours come from the new number.
TEST(PageViewController, SettingTheDataSourceAgainAsksForNeighboursAnew) {
  Fixture f(10, 4);
  EXPECT_EQ(indexOf(f.pages->neighbour(Direction::Forward)), 5);
  // Only the index changes. The title stays "4", so the log below still reads "after 4" although
  // the answer is computed from 7.
  std::static_pointer_cast<Page>(f.pages->viewControllers().front())->index = 7;
  // The neighbour from the first request is cached, so no request is made and the old answer 5
  // comes back.
  EXPECT_EQ(indexOf(f.pages->neighbour(Direction::Forward)), 5) << "kept until reset";
  // Setting the same data source again drops the cached neighbours: forward now yields 7 + 1 = 8
  // and reverse yields 7 - 1 = 6.
  f.pages->setDataSource(f.queue);
  EXPECT_EQ(indexOf(f.pages->neighbour(Direction::Forward)), 8);
  EXPECT_EQ(indexOf(f.pages->neighbour(Direction::Reverse)), 6);
  EXPECT_EQ(f.queue->take(), (Lines{"after 4", "after 4", "before 4"}));
}

TEST(PageViewController, WithoutADataSourceNoSwipeIsPossible) {
  Fixture f(3, 1);
  f.pages->setDataSource({});
  EXPECT_FALSE(f.pages->hasDataSource());
  EXPECT_FALSE(f.pages->swipe(Direction::Forward));

  auto gone = std::make_shared<Queue>(3);
  f.pages->setDataSource(gone);
  // Dropping the only strong reference ends the data source even though it is still set.
  gone.reset();
  EXPECT_FALSE(f.pages->swipe(Direction::Forward)) << "the data source is held weakly";
  EXPECT_TRUE(f.queue->take().empty());
}

TEST(PageViewController, ShownPagesAreChildrenThatAppearAndGo) {
  foundation::VirtualMainLoop loop;
  auto log = testing::makeCallLog();
  auto pages = std::make_shared<PageViewController>();
  pages->setTitle("Pages");
  pages->beginAppearanceTransition(true, false);
  pages->endAppearanceTransition();

  auto first = testing::makeRecording("A", log);
  pages->setViewControllers({first}, Direction::Forward, false);
  EXPECT_EQ(first->parentViewController(), pages);
  testing::take(log);

  Lines completions;
  auto second = testing::makeRecording("B", log);
  pages->setViewControllers({second}, Direction::Reverse, true, [&completions](bool finished) {
    completions.push_back(finished ? "finished" : "not finished");
  });
  // The completion runs only when the loop runs, never inside setViewControllers.
  EXPECT_TRUE(completions.empty()) << "an animated change completes in a later turn";
  loop->runUntilIdle();
  EXPECT_EQ(completions, Lines{"finished"});
  // The old page is moved out completely and has disappeared before the new page is added, loaded
  // and shown; "Pages" is the title set on the parent above.
  EXPECT_EQ(testing::take(log), (Lines{"A willMoveTo none", "A willDisappear", "A didDisappear",
                                       "A didMoveTo none", "B willMoveTo Pages", "B didLoad",
                                       "B willAppear", "B didAppear", "B didMoveTo Pages"}));
  EXPECT_EQ(pages->childViewControllers(), Pages{second});
  std::weak_ptr<ViewController> weakFirst = first;
  first.reset();
  EXPECT_TRUE(weakFirst.expired());
  EXPECT_EQ(pages->lastTransition()->direction, Direction::Reverse);
}

TEST(PageViewController, AnEmptyPageListIsRefused) {
  Fixture f(3, 1);
  f.pages->setViewControllers({}, Direction::Forward, false);
  // Neither an empty list nor a list holding only nullptr replaces the shown page.
  f.pages->setViewControllers({nullptr}, Direction::Forward, false);
  EXPECT_EQ(titlesOf(f.pages->viewControllers()), "1");
}

// The now-playing pages are their own data source and delegate.
class SelfPaging : public PageViewController,
                   public PageViewControllerDataSource,
                   public PageViewControllerDelegate {
 public:
  std::shared_ptr<ViewController> viewControllerBefore(
      PageViewController&, const std::shared_ptr<ViewController>&) override {
    return nullptr;
  }
  std::shared_ptr<ViewController> viewControllerAfter(
      PageViewController&, const std::shared_ptr<ViewController>&) override {
    return std::make_shared<Page>(1);
  }
};

TEST(PageViewController, BeingItsOwnDataSourceAndDelegateLeaksNothing) {
  std::weak_ptr<SelfPaging> weak;
  {
    auto pages = std::make_shared<SelfPaging>();
    // The controller is its own data source and delegate. The test expects neither link to keep it
    // alive, so it is freed when the block's only strong reference ends.
    pages->setDataSource(pages);
    pages->setDelegate(pages);
    pages->setViewControllers({std::make_shared<Page>(0)}, Direction::Forward, false);
    EXPECT_TRUE(pages->swipe(Direction::Forward));
    weak = pages;
  }
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace platform::ui
