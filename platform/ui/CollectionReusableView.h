#pragma once

#include <string>
#include <utility>

#include "platform/ui/View.h"

namespace platform::ui {

// A view a collection view shows for an item or a supplementary element (header, footer).
// The reuse identifier names the registration that made it; the renderer picks the
// interface file drawing it by that name.
class CollectionReusableView : public View {
 public:
  explicit CollectionReusableView(std::string reuseIdentifier = {})
      : reuseIdentifier_(std::move(reuseIdentifier)) {}

  const std::string& reuseIdentifier() const noexcept { return reuseIdentifier_; }

  // Called once the view is made and shared, before it is configured (registrations call
  // it): the place to build subviews, which need the view to be shared. Subclasses call the
  // base.
  virtual void awakeFromNib() {}

 private:
  std::string reuseIdentifier_;
};

}  // namespace platform::ui
