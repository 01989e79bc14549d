/*
 * Records haptic requests instead of playing them. Each generator's prepare and fire append one
 * FeedbackEvent to a single process-wide log, which keeps only the newest 256 entries. Subclasses
 * turn their calls into fire with a style and an intensity. Readers either view the log or take
 * it, and taking it leaves the log empty.
 */
#include "platform/ui/FeedbackGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::ui {

namespace {

constexpr std::size_t kKeptEvents = 256;

std::vector<FeedbackEvent>& events() {
  static std::vector<FeedbackEvent> kept;
  return kept;
}

void record(const FeedbackEvent& event) {
  auto& kept = events();
  kept.push_back(event);
  // Once the log passes 256 entries, the oldest is erased from the front.
  if (kept.size() > kKeptEvents) kept.erase(kept.begin());
}

}  // namespace

void FeedbackGenerator::prepare() {
  record({kind_, FeedbackEvent::Action::Prepare, style_, 1.0});
}

void FeedbackGenerator::fire(int style, double intensity) {
  record({kind_, FeedbackEvent::Action::Fire, style, intensity});
}

const std::vector<FeedbackEvent>& FeedbackGenerator::recorded() {
  return events();
}

std::vector<FeedbackEvent> FeedbackGenerator::takeRecorded() {
  return std::exchange(events(), {});
}

void ImpactFeedbackGenerator::impactOccurred(double intensity) {
  // NaN records as full intensity 1.0. Other values are clamped, so 1.7 records as 1.0 and −0.2 as
  // 0.0.
  fire(style(), std::isnan(intensity) ? 1.0 : std::clamp(intensity, 0.0, 1.0));
}

void SelectionFeedbackGenerator::selectionChanged() {
  fire(0);
}

void NotificationFeedbackGenerator::notificationOccurred(NotificationFeedbackType type) {
  fire(static_cast<int>(type));
}

}  // namespace platform::ui
