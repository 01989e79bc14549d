/*
 * Checks that every prepare and fire call, from any kind of feedback generator, is appended to one
 * shared record as a FeedbackEvent carrying kind, action, an integer field and an intensity.
 * takeRecorded returns the record and clears it, and recorded reads it in place.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/FeedbackGenerator.h"

namespace platform::ui {
namespace {

using Kind = FeedbackEvent::Kind;
using Action = FeedbackEvent::Action;

TEST(FeedbackGenerator, EveryPrepareAndFireIsRecordedInOrder) {
  // The record is shared, so it is drained first to drop events left by anything run earlier.
  FeedbackGenerator::takeRecorded();
  ImpactFeedbackGenerator medium(ImpactFeedbackStyle::Medium);
  ImpactFeedbackGenerator light(ImpactFeedbackStyle::Light);
  SelectionFeedbackGenerator selection;
  NotificationFeedbackGenerator notification;

  medium.prepare();
  medium.impactOccurred();
  // An intensity of 2.0 is recorded as 1.0.
  light.impactOccurred(2.0);
  // A NaN intensity is also recorded as 1.0.
  light.impactOccurred(std::nan(""));
  selection.selectionChanged();
  notification.notificationOccurred(NotificationFeedbackType::Error);

  EXPECT_EQ(FeedbackGenerator::takeRecorded(), (std::vector<FeedbackEvent>{
                                                   {Kind::Impact, Action::Prepare, 1, 1.0},
                                                   {Kind::Impact, Action::Fire, 1, 1.0},
                                                   {Kind::Impact, Action::Fire, 0, 1.0},  // clamped
                                                   {Kind::Impact, Action::Fire, 0, 1.0},
                                                   {Kind::Selection, Action::Fire, 0, 1.0},
                                                   {Kind::Notification, Action::Fire, 2, 1.0},
                                               }));
  // takeRecorded left the record empty.
  EXPECT_TRUE(FeedbackGenerator::recorded().empty());
}

}  // namespace
}  // namespace platform::ui
