#pragma once

#include <memory>
#include <string>

#include "kit/ui/HVArtworkView.h"
#include "kit/ui/HVCollectionProminentTitleReusableView.h"

namespace hvkit {

// The header of an album or playlist: a prominent title, the artwork beside it and a
// secondary text line (the header's secondary text) for the date. Make it with `make` or a
// supplementary registration.
class HVCollectionMediaEntityHeader : public HVCollectionProminentTitleReusableView {
 public:
  explicit HVCollectionMediaEntityHeader(std::string reuseIdentifier = {})
      : HVCollectionProminentTitleReusableView(std::move(reuseIdentifier)),
        artwork_(std::make_shared<HVArtworkView>()) {}
  static std::shared_ptr<HVCollectionMediaEntityHeader> make(std::string reuseIdentifier = {});

  const std::shared_ptr<HVArtworkView>& artwork() const noexcept { return artwork_; }

  // Adds the buttons and the artwork as subviews.
  void awakeFromNib() override;

 private:
  std::shared_ptr<HVArtworkView> artwork_;
};

}  // namespace hvkit
