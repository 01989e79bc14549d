/*
 * Checks that a DefaultsValue keeps its kind through construction and equality. Values of
 * different kinds never compare equal, even when they hold the same number or text. Containers
 * compare element by element and in order, and NaN equals itself. Unsigned inputs are folded into
 * the signed Integer kind and rejected with std::out_of_range once they pass the int64 maximum.
 */
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/foundation/DefaultsValue.h"

namespace platform::foundation {
namespace {

TEST(DefaultsValue, KeepsKindsApart) {
  struct Case {
    DefaultsValue value;
    DefaultsValue::Kind kind;
  };
  // Every entry holds some form of 2, so only the kind can tell them apart; the inner loop expects
  // each value to equal itself and to differ from every other entry.
  const Case cases[] = {
      {true, DefaultsValue::Kind::Bool},
      {2, DefaultsValue::Kind::Integer},
      {2.0, DefaultsValue::Kind::Double},
      {"2", DefaultsValue::Kind::String},
      {DefaultsValue::Data{2}, DefaultsValue::Kind::Data},
      {DefaultsValue::Array{2}, DefaultsValue::Kind::Array},
      {DefaultsValue::Dictionary{{"2", 2}}, DefaultsValue::Kind::Dictionary},
  };
  for (const auto& a : cases) {
    EXPECT_EQ(a.value.kind(), a.kind);
    for (const auto& b : cases)
      EXPECT_EQ(a.value == b.value, &a == &b)
          << static_cast<int>(a.kind) << " vs " << static_cast<int>(b.kind);
  }
  // An unsigned 2 is stored as the Integer kind, so it equals a signed 2; the accessor for another
  // kind gives nullptr rather than a conversion.
  EXPECT_EQ(DefaultsValue(std::uint32_t{2}), DefaultsValue(2));
  EXPECT_EQ(DefaultsValue(2).ifDouble(), nullptr);
  EXPECT_EQ(*DefaultsValue(std::int64_t{-7}).ifInteger(), -7);
}

TEST(DefaultsValue, ComparesContainersDeeplyAndNaNAsItself) {
  const DefaultsValue nested = DefaultsValue::Dictionary{
      {"order", DefaultsValue::Array{"Albums", "Songs"}},
      {"sizes", DefaultsValue::Dictionary{{"grid", 3}}},
  };
  const DefaultsValue same = DefaultsValue::Dictionary{
      {"order", DefaultsValue::Array{"Albums", "Songs"}},
      {"sizes", DefaultsValue::Dictionary{{"grid", 3}}},
  };
  // Differs from nested only because grid is 3.0 instead of 3, a Double against an Integer, so the
  // comparison has to reach the inner dictionary and compare kinds there.
  const DefaultsValue differs = DefaultsValue::Dictionary{
      {"order", DefaultsValue::Array{"Albums", "Songs"}},
      {"sizes", DefaultsValue::Dictionary{{"grid", 3.0}}},
  };
  EXPECT_EQ(nested, same);
  EXPECT_NE(nested, differs);
  EXPECT_NE(DefaultsValue(DefaultsValue::Array{1, 2}), DefaultsValue(DefaultsValue::Array{2, 1}));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Unlike plain double comparison, a stored NaN equals another stored NaN, yet it still differs
  // from any real number.
  EXPECT_EQ(DefaultsValue(nan), DefaultsValue(nan));
  EXPECT_NE(DefaultsValue(nan), DefaultsValue(0.0));
}

TEST(DefaultsValue, RefusesUnsignedIntegersPastTheInt64Range) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(*DefaultsValue(kMax).ifInteger(), std::numeric_limits<std::int64_t>::max());
  // kMax + 1 is 2^63 as a uint64, one past the int64 range; the constructor throws instead of
  // wrapping to a negative.
  EXPECT_THROW(DefaultsValue(kMax + 1), std::out_of_range);
}

}  // namespace
}  // namespace platform::foundation
