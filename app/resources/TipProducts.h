#pragma once

#include <array>
#include <string_view>

#include "platform/purchases/ProductCatalogue.h"

namespace hvkit {
class HVStoreKit;
}

namespace orvane {

// The application's three tips, listed in its resource "tips.json", and the way they reach
// the tip store.
class TipProducts {
 public:
  static constexpr std::string_view kCatalogueResource = "tips.json";
  // In the order of the tip buttons' tags (0, 1, 2).
  static constexpr std::array<std::string_view, 3> kProductIdentifiers{
      "com.tarnfield.orvane.smallTip", "com.tarnfield.orvane.mediumTip",
      "com.tarnfield.orvane.largeTip"};

  TipProducts() = delete;

  // The tips as the resource lists them; an empty catalogue (logged) when it is missing or
  // damaged, so the tip buttons show no price and buy nothing. Any thread.
  static platform::purchases::ProductCatalogue catalogue();

  // Hands the catalogue and the application's version to the tip store and the review
  // prompt. Called once at start, before the settings screen asks for products.
  static void install(hvkit::HVStoreKit& store);
};

}  // namespace orvane
