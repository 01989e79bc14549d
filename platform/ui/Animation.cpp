/*
 * Records animation blocks instead of running them. animate pushes a record onto a stack of open
 * blocks and runs the changes; meanwhile views call noteChange, which appends to the innermost
 * block. The block is then popped into a bounded history. performWithoutAnimation pushes nullopt,
 * so changes inside it are recorded nowhere. Both pop their entry when changes throws, keeping the
 * stack matched.
 */
#include "platform/ui/Animation.h"

#include <optional>
#include <utility>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// Past this cap, each new record erases the oldest one.
constexpr std::size_t kKeptRecords = 256;

// The blocks running now, innermost last; nullopt marks a block without animation.
std::vector<std::optional<AnimationRecord>>& openBlocks() {
  static std::vector<std::optional<AnimationRecord>> blocks;
  return blocks;
}

std::vector<AnimationRecord>& records() {
  static std::vector<AnimationRecord> kept;
  return kept;
}

}  // namespace

void Animation::animate(double duration, double delay, AnimationCurve curve, Changes changes,
                        Completion completion) {
  AnimationRecord record;
  // Negative values and NaN fail the comparison and become zero.
  record.duration = duration > 0 ? duration : 0.0;
  record.delay = delay > 0 ? delay : 0.0;
  record.curve = curve;
  auto& blocks = openBlocks();
  blocks.emplace_back(std::move(record));
  if (changes) {
    try {
      changes();
    } catch (...) {
      blocks.pop_back();
      throw;
    }
  }
  // Taken back from the stack, because noteChange appended to the stack's copy, not to the local
  // record.
  record = std::move(*blocks.back());
  blocks.pop_back();
  // Example: delay 0.5 and duration 0.25 give a completion 0.75 seconds later.
  const double total = record.delay + record.duration;
  auto& kept = records();
  kept.push_back(std::move(record));
  if (kept.size() > kKeptRecords) kept.erase(kept.begin());

  if (!completion) return;
  if (!foundation::RunLoop::mainIfInstalled()) {
    completion(true);
    return;
  }
  foundation::MainQueue::after(total, [completion = std::move(completion)] { completion(true); });
}

void Animation::animate(double duration, Changes changes, Completion completion) {
  animate(duration, 0.0, AnimationCurve::EaseInOut, std::move(changes), std::move(completion));
}

void Animation::performWithoutAnimation(const Changes& changes) {
  auto& blocks = openBlocks();
  blocks.emplace_back(std::nullopt);
  try {
    if (changes) changes();
  } catch (...) {
    blocks.pop_back();
    throw;
  }
  blocks.pop_back();
}

void Animation::noteChange(View& view, std::string_view property) {
  auto& blocks = openBlocks();
  // Only the innermost block counts. A nullopt on top drops the change, and a change inside a
  // nested animate goes to the nested record alone.
  if (blocks.empty() || !blocks.back()) return;
  blocks.back()->changes.push_back({view.weak_from_this(), std::string(property)});
}

const std::vector<AnimationRecord>& Animation::recorded() {
  return records();
}

std::vector<AnimationRecord> Animation::takeRecorded() {
  return std::exchange(records(), {});
}

}  // namespace platform::ui
