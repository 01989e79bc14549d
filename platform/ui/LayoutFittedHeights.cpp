/*
 * Keeps one shared table of heights that the renderer reports by name. Names it has not reported
 * fall back to a fixed list of estimates. Each accepted report and each reset bumps the revision,
 * so readers can tell the table changed. A refused report leaves both the table and the revision
 * as they were.
 */
#include "platform/ui/LayoutFittedHeights.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/foundation/Log.h"

namespace platform::ui {
namespace {

struct Estimate {
  std::string_view name;
  double height;
};

constexpr std::array<Estimate, 8> kEstimates{{
    {"GridCell", 48.0},
    {"SectionHeader", 40.0},
    {"EntityHeaderView", 180.0},
    {"ActionSupplementaryView", 52.0},
    {"SingleActionHeaderView", 80.0},
    {"SplitActionHeaderView", 80.0},
    {"SecondaryActionSupplementaryView", 44.0},
    {"NowPlayingBarView", 64.0},
}};

}  // namespace

LayoutFittedHeights& LayoutFittedHeights::shared() {
  static LayoutFittedHeights heights;
  return heights;
}

std::optional<double> LayoutFittedHeights::estimatedHeight(std::string_view name) {
  // A linear search over the eight estimates; an unlisted name yields none.
  for (const auto& estimate : kEstimates) {
    if (estimate.name == name) return estimate.height;
  }
  return std::nullopt;
}

std::optional<double> LayoutFittedHeights::fittedHeight(std::string_view name) const {
  // A report wins over the estimate, even a report of 0: GridCell reported as 56 gives 56 instead
  // of 48.
  if (const auto found = reported_.find(name); found != reported_.end()) return found->second;
  return estimatedHeight(name);
}

bool LayoutFittedHeights::isReported(std::string_view name) const {
  return reported_.find(name) != reported_.end();
}

void LayoutFittedHeights::setFittedHeight(std::string name, double height) {
  // NaN, infinities and negative heights are refused; 0 is accepted.
  if (!std::isfinite(height) || height < 0.0) {
    foundation::Log::warning(
        "ui", "ignored fitted height " + std::to_string(height) + " for \"" + name + "\"");
    return;
  }
  // Reporting a name again replaces its height and still bumps the revision.
  reported_[std::move(name)] = height;
  ++revision_;
}

void LayoutFittedHeights::reset() {
  // Afterwards every name falls back to its estimate, or to none.
  reported_.clear();
  ++revision_;
}

}  // namespace platform::ui
