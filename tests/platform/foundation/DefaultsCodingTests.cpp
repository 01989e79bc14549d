/*
 * Checks encodeDefaults and decodeDefaults, which turn a DefaultsValue dictionary into JSON text
 * and back. Booleans, integers, strings, arrays and dictionaries appear as plain JSON. Byte data
 * goes into a $data object, and a whole double keeps its decimal point, so every value decodes as
 * the same kind. The round-trip test covers numeric edges and keys that look like tags. The
 * rejection test lists inputs that must throw DefaultsFormatError instead of yielding a partial
 * dictionary.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/DefaultsCoding.h"

namespace platform::foundation {
namespace {

using Dictionary = DefaultsValue::Dictionary;
using Data = DefaultsValue::Data;
using Array = DefaultsValue::Array;

TEST(DefaultsCoding, WritesPlainJsonWithTagsOnlyWhereNeeded) {
  const std::string text = encodeDefaults(Dictionary{
      {"count", 2},
      {"ratio", 2.0},
      {"flag", true},
      {"name", "Abbey Road"},
      {"color", Data{0xDE, 0xAD}},
      {"order", Array{"Albums", 1}},
  });
  // Each fragment may appear anywhere in the text, so key order and indentation do not matter; 2.0
  // has to keep its decimal point to stay a double.
  for (const char* expected : {"\"count\": 2,", "\"ratio\": 2.0", "\"flag\": true",
                               "\"name\": \"Abbey Road\"", "\"$data\": \"3q0=\"", "\"Albums\""}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
}

TEST(DefaultsCoding, EveryValueComesBackWithItsKind) {
  Data allBytes;
  for (int i = 0; i < 256; ++i)
    allBytes.push_back(static_cast<std::uint8_t>(i));
  // Keys beginning with $ that are ordinary data must come back as plain dictionaries; the nested
  // case stacks such keys several levels deep.
  const Dictionary values = {
      {"true", true},
      {"false", false},
      {"zero", 0},
      {"min", std::numeric_limits<std::int64_t>::min()},
      {"max", std::numeric_limits<std::int64_t>::max()},
      {"whole double", 2.0},
      {"tiny double", 5e-324},
      {"third", 1.0 / 3.0},
      {"negative zero", -0.0},
      {"infinity", std::numeric_limits<double>::infinity()},
      {"minus infinity", -std::numeric_limits<double>::infinity()},
      {"nan", std::numeric_limits<double>::quiet_NaN()},
      {"empty string", ""},
      {"unicode", "Sigur Rós — Ágætis byrjun 🎧"},
      {"", "empty key"},
      {"empty data", Data{}},
      {"one byte", Data{0xFF}},
      {"two bytes", Data{0x00, 0x01}},
      {"three bytes", Data{1, 2, 3}},
      {"four bytes", Data{1, 2, 3, 4}},
      {"all bytes", allBytes},
      {"empty array", Array{}},
      {"empty dictionary", Dictionary{}},
      {"mixed array", Array{1, 1.0, "1", true, Data{1}, Array{Array{}}, Dictionary{}}},
      {"lone tag-like key", Dictionary{{"$data", "not bytes"}}},
      {"lone other dollar key", Dictionary{{"$double", 1}}},
      {"tag-like key among others", Dictionary{{"$data", "x"}, {"other", 1}}},
      {"nested", Dictionary{{"a", Dictionary{{"$dictionary", Dictionary{{"$data", 1}}}}}}},
  };
  const Dictionary decoded = decodeDefaults(encodeDefaults(values));
  ASSERT_EQ(decoded.size(), values.size());
  // Kind is checked separately from equality, so a value that comes back as another kind fails
  // even if it compares equal.
  for (const auto& [key, value] : values) {
    const auto found = decoded.find(key);
    ASSERT_NE(found, decoded.end()) << key;
    EXPECT_EQ(found->second, value) << key;
    EXPECT_EQ(found->second.kind(), value.kind()) << key;
  }
  // -0.0 compares equal to 0.0, so the sign bit is checked directly.
  const double* negativeZero = decoded.at("negative zero").ifDouble();
  ASSERT_NE(negativeZero, nullptr);
  EXPECT_TRUE(std::signbit(*negativeZero));
}

TEST(DefaultsCoding, ReadsHandWrittenNumbers) {
  const Dictionary decoded = decodeDefaults(
      R"({"small": 5, "negative": -5, "exponent": 1e2, "huge": 18446744073709551615})");
  EXPECT_EQ(decoded.at("small"), DefaultsValue(5));
  EXPECT_EQ(decoded.at("negative"), DefaultsValue(-5));
  EXPECT_EQ(decoded.at("exponent"), DefaultsValue(100.0));
  EXPECT_EQ(decoded.at("huge"), DefaultsValue(18446744073709551615.0));
  EXPECT_TRUE(decodeDefaults("{}").empty());
}

TEST(DefaultsCoding, RejectsWhatIsNotADefaultsDocument) {
  // 300 levels of nesting must be refused rather than parsed.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // The cases include malformed JSON, a top level that is not an object, null at any depth, bad
  // $data text or type, bad $double and $dictionary payloads, and a string of raw bytes.
  const std::string cases[] = {
      "",
      "{not json",
      "{\"a\": 1",
      "[1, 2]",
      "\"text\"",
      "42",
      "null",
      R"({"a": null})",
      R"({"a": [1, null]})",
      R"({"a": {"$data": "abc"}})",
      R"({"a": {"$data": "a==="}})",
      R"({"a": {"$data": "ab=c"}})",
      R"({"a": {"$data": "=abc"}})",
      R"({"a": {"$data": "ab*d"}})",
      R"({"a": {"$data": 12}})",
      R"({"a": {"$double": "big"}})",
      R"({"a": {"$dictionary": [1]}})",
      "{\"a\": " + deep + "}",
      "{\"a\": \"\xC3\x28\"}",
  };
  for (const auto& text : cases)
    EXPECT_THROW(decodeDefaults(text), DefaultsFormatError) << text.substr(0, 60);
}

}  // namespace
}  // namespace platform::foundation
