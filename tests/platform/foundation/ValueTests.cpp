/*
 * Checks Value: its kind follows the constructor's argument type, and equality compares kind as
 * well as content. Numeric readings convert only between bool and number kinds, giving nullopt
 * when out of range or not numeric. stringValue writes a whole-valued double without a fraction.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"

namespace platform::foundation {
namespace {

TEST(Value, KeepsTheKindItWasMadeWith) {
  EXPECT_EQ(Value().kind(), Value::Kind::Absent);
  EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
  EXPECT_EQ(Value(-3).kind(), Value::Kind::Signed);
  EXPECT_EQ(Value(std::uint64_t{3}).kind(), Value::Kind::Unsigned);
  EXPECT_EQ(Value(3U).kind(), Value::Kind::Unsigned);
  EXPECT_EQ(Value(0.5).kind(), Value::Kind::Double);
  EXPECT_EQ(Value("x").kind(), Value::Kind::String);
  EXPECT_EQ(Value(Date(5)).kind(), Value::Kind::Date);
  // Same number, different kinds: not equal.
  EXPECT_NE(Value(1), Value(1U));
  EXPECT_EQ(Value("a"), Value(std::string("a")));
}

TEST(Value, NumericReadingsConvertBetweenNumberKindsOnly) {
  EXPECT_EQ(Value(true).toInt64(), 1);
  // The fraction is dropped, so 2.9 reads as 2; negative, NaN and out-of-range doubles give
  // nullopt instead.
  EXPECT_EQ(Value(2.9).toInt64(), 2);
  EXPECT_EQ(Value(std::numeric_limits<std::uint64_t>::max()).toUInt64(),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(Value(-1.0).toUInt64(), std::nullopt);
  EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).toInt64(), std::nullopt);
  EXPECT_EQ(Value(1e300).toInt64(), std::nullopt);
  EXPECT_EQ(Value("12").toInt64(), std::nullopt);
  EXPECT_EQ(Value().doubleOr(7.5), 7.5);
  EXPECT_TRUE(Value(2).boolOr(false));
  // A string is never read as a bool, so the fallback comes back.
  EXPECT_FALSE(Value("yes").boolOr(false));
}

TEST(Value, StringFormOfEachKind) {
  struct Case {
    Value value;
    const char* expected;
  };
  const Case cases[] = {
      {Value(), ""},       {Value("Abbey Road"), "Abbey Road"},
      {Value(42), "42"},   {Value(std::uint64_t{18446744073709551615ULL}), "18446744073709551615"},
      {Value(0.5), "0.5"}, {Value(0.1), "0.1"},
      {Value(3.0), "3"},   {Value(false), "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value.stringValue(), c.expected);
}

}  // namespace
}  // namespace platform::foundation
