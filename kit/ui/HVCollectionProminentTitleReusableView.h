#pragma once

#include <memory>
#include <string>

#include "kit/ui/HVCollectionReusableView.h"

namespace hvkit {

// A header whose text label uses the bold system font at the title-3 size, scaled with the
// user's text size like title-3 text. Make it with `make` or
// a supplementary registration.
class HVCollectionProminentTitleReusableView : public HVCollectionReusableView {
 public:
  explicit HVCollectionProminentTitleReusableView(std::string reuseIdentifier = {});
  static std::shared_ptr<HVCollectionProminentTitleReusableView> make(
      std::string reuseIdentifier = {});
};

}  // namespace hvkit
