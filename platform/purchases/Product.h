#pragma once

#include <string>

namespace platform::purchases {

// One product that the store offers.
struct Product {
  std::string productIdentifier;  // unique within a catalogue, never empty
  std::string localizedTitle;     // may be empty
  double price = 0;               // in units of `currencyCode` (0.99 is 99 cents), finite, >= 0
  std::string currencyCode;       // ISO 4217, three upper-case letters ("EUR")

  bool operator==(const Product&) const = default;
};

}  // namespace platform::purchases
