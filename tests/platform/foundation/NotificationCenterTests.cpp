/*
 * Checks NotificationCenter delivery and observer bookkeeping. Observers register for a name, and
 * the empty name receives every post; they are called synchronously on the posting thread in
 * registration order. A token from addObserver removes its observer explicitly, and a
 * ScopedObserver from observe removes it on destruction or reset. The tests also fix what happens
 * when observers are added or removed during a post, when one throws, and when several threads
 * register, post and remove at the same time.
 */
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"

namespace platform::foundation {
namespace {

TEST(NotificationCenter, DeliversSynchronouslyInRegistrationOrderToThatNameOnly) {
  NotificationCenter center;
  std::vector<std::string> heard;
  auto record = [&](std::string who) {
    return [&heard, who](const Notification& n) {
      // value_or(-1) marks a post with no integer object, as in post("Stopped").
      heard.push_back(who + ":" + n.name + ":" + std::to_string(n.object.asInt64().value_or(-1)));
    };
  };
  const ObserverToken tokens[] = {
      center.addObserver("Played", record("a")),
      center.addObserver("", record("all")),
      center.addObserver("Paused", record("other")),
      center.addObserver("Played", record("b")),
  };
  for (std::size_t i = 1; i < std::size(tokens); ++i)
    EXPECT_NE(tokens[i - 1], tokens[i]);

  center.post("Played", 7);
  // "other" listens only to Paused and is not called. "all" sits between a and b because delivery
  // follows registration order across named and empty-name observers alike.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Played:7", "all:Played:7", "b:Played:7"}));
  heard.clear();
  center.post("Stopped");
  EXPECT_EQ(heard, (std::vector<std::string>{"all:Stopped:-1"}));
  // Posting removes nothing: all four observers remain registered.
  EXPECT_EQ(center.observerCount(), 4u);
}

TEST(NotificationCenter, RemovingByTokenIsFinalAndHarmlessTwice) {
  NotificationCenter center;
  int calls = 0;
  auto token = center.addObserver("Changed", [&](const Notification&) { ++calls; });
  EXPECT_TRUE(token.isValid());
  center.post("Changed");
  center.removeObserver(token);
  center.removeObserver(token);
  // A default-constructed token is removed as harmlessly as one that was already removed.
  center.removeObserver(ObserverToken());
  center.post("Changed");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(center.observerCount(), 0u);

  // A token of another centre removes nothing here.
  NotificationCenter other;
  auto kept = center.addObserver("Changed", [&](const Notification&) { ++calls; });
  // A token acts only on the centre that issued it, so this call leaves kept registered in center.
  other.removeObserver(kept);
  center.post("Changed");
  EXPECT_EQ(calls, 2);
}

TEST(NotificationCenter, ChangesMadeDuringAPostApplyToItAsDocumented) {
  NotificationCenter center;
  std::vector<std::string> heard;
  ObserverToken first;
  ObserverToken self;
  ObserverToken later;
  ObserverToken added;
  first = center.addObserver("Tick", [&](const Notification&) { heard.push_back("first"); });
  self = center.addObserver("Tick", [&](const Notification&) {
    heard.push_back("self");
    // These removals take effect within the current post: later is skipped, while first has
    // already run.
    center.removeObserver(self);   // itself
    center.removeObserver(later);  // one not yet called in this post
    center.removeObserver(first);  // one already called
    // An observer added during a post is not called by that post, only by the next one.
    added = center.addObserver("Tick", [&](const Notification&) { heard.push_back("added"); });
  });
  later = center.addObserver("Tick", [&](const Notification&) { heard.push_back("later"); });

  center.post("Tick");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "self"}));
  heard.clear();
  center.post("Tick");
  EXPECT_EQ(heard, (std::vector<std::string>{"added"}));
}

TEST(NotificationCenter, ScopedObserversRemoveThemselves) {
  NotificationCenter center;
  int calls = 0;
  {
    auto scoped = center.observe("Changed", [&](const Notification&) { ++calls; });
    EXPECT_TRUE(scoped.isActive());
    auto moved = std::move(scoped);
    // Moving hands the registration to moved, so the moved-from object is inactive. The observer
    // stays until moved is destroyed at the end of the block.
    EXPECT_FALSE(scoped.isActive());  // NOLINT: checking the moved-from state
    center.post("Changed");
  }
  center.post("Changed");
  EXPECT_EQ(calls, 1);

  // Reset from inside its own callback.
  ScopedObserver once;
  once = center.observe("Changed", [&](const Notification&) {
    ++calls;
    // Reset from inside its own callback removes the registration, so the second post reaches no
    // observer.
    once.reset();
  });
  center.post("Changed");
  center.post("Changed");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(center.observerCount(), 0u);

  // Outliving the centre is harmless.
  auto survivor = std::make_unique<NotificationCenter>();
  ScopedObserver orphan = survivor->observe("Changed", [](const Notification&) {});
  // The centre is destroyed first, and resetting the orphaned ScopedObserver afterwards must not
  // touch it.
  survivor.reset();
  orphan.reset();
}

TEST(NotificationCenter, AThrowingObserverStopsThePostAndReachesThePoster) {
  NotificationCenter center;
  bool after = false;
  auto thrower =
      center.observe("Fail", [](const Notification&) { throw std::runtime_error("no"); });
  auto next = center.observe("Fail", [&](const Notification&) { after = true; });
  // The exception propagates out of post, and observers registered after the thrower are not
  // called.
  EXPECT_THROW(center.post("Fail"), std::runtime_error);
  EXPECT_FALSE(after);
}

TEST(NotificationCenter, ThreadsRegisterPostAndRemoveAtTheSameTime) {
  NotificationCenter center;
  std::atomic<int> heardByAll{0};
  auto all = center.observe("", [&](const Notification&) { ++heardByAll; });
  constexpr int kThreads = 4;
  constexpr int kPosts = 200;
  std::vector<int> heard(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string name = "Thread" + std::to_string(t);
      // Each thread posts under its own name, so only its own posts reach this observer; the
      // object check counts only posts carrying this thread's index.
      auto token = center.addObserver(name, [&heard, t](const Notification& n) {
        if (n.object.asInt64() == t) ++heard[t];
      });
      for (int i = 0; i < kPosts; ++i)
        center.post(name, t);
      center.removeObserver(token);
      // This post after removal reaches only the empty-name observer, which is why heardByAll
      // expects kPosts + 1 per thread.
      center.post(name, t);
    });
  }
  for (auto& thread : threads)
    thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(heard[t], kPosts);
  EXPECT_EQ(heardByAll.load(), kThreads * (kPosts + 1));
  // Only the empty-name observer remains once every thread has removed its own.
  EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, TheDefaultCenterIsOneInstance) {
  EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
  int calls = 0;
  // The default centre lives for the whole process, so the scoped observer removes itself when the
  // test ends.
  auto scoped = NotificationCenter::defaultCenter().observe("NotificationCenterTestsPing",
                                                            [&](const Notification&) { ++calls; });
  NotificationCenter::defaultCenter().post("NotificationCenterTestsPing");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform::foundation
