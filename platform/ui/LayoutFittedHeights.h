#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {

// The heights that the interface files take when fitted to their content ("SectionHeader",
// "EntityHeaderView", …), which the renderer measures with its fonts and reports for the
// current text size. Until it does, estimates for the default text size stand in:
//
//   GridCell 48 (the text below the square artwork), SectionHeader 40, EntityHeaderView 180,
//   ActionSupplementaryView 52, SingleActionHeaderView 80, SplitActionHeaderView 80,
//   SecondaryActionSupplementaryView 44, NowPlayingBarView 64.
//
// A reported height that is negative or not finite is refused with a warning and the old one
// is kept. `revision()` grows on every change. Main thread only.
class LayoutFittedHeights {
 public:
  static LayoutFittedHeights& shared();

  // The reported height, else the estimate; none for a name without either.
  std::optional<double> fittedHeight(std::string_view name) const;
  // Whether the renderer has reported `name`.
  bool isReported(std::string_view name) const;
  void setFittedHeight(std::string name, double height);
  // Forgets every reported height (the text size changed and everything is measured again).
  void reset();

  std::uint64_t revision() const noexcept { return revision_; }

  static std::optional<double> estimatedHeight(std::string_view name);

 private:
  std::map<std::string, double, std::less<>> reported_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform::ui
