/*
 * Checks NotificationObject's number accessors and its object storage. Each integer reading
 * returns a value only when the stored number is whole and fits the target type. Fractions,
 * magnitudes out of range, negatives read as unsigned, NaN and infinity all come back as nullopt.
 * Stored objects are fetched with as<T>, which checks the type and works through base classes.
 * Objects compare by pointer identity, and numbers compare by their stored kind as well as their
 * value.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/foundation/NotificationObject.h"

namespace platform::foundation {
namespace {

TEST(NotificationObject, NumberReadingsAreExactOrAbsent) {
  constexpr auto kMaxInt64 = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMaxUInt64 = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    const char* name;
    NotificationObject object;
    std::optional<std::int64_t> int64;
    std::optional<std::uint64_t> uint64;
    std::optional<double> real;
  };
  // Each row gives the expected asInt64, asUInt64 and asDouble results; an absent real also means
  // isNumber must be false.
  const Case cases[] = {
      {"empty", NotificationObject(), std::nullopt, std::nullopt, std::nullopt},
      {"int", NotificationObject(1), 1, 1u, 1.0},
      {"negative", NotificationObject(-5), -5, std::nullopt, -5.0},
      {"unsigned", NotificationObject(7u), 7, 7u, 7.0},
      {"unsigned above int64", NotificationObject(kMaxUInt64), std::nullopt, kMaxUInt64,
       18446744073709551615.0},
      {"int64 max", NotificationObject(kMaxInt64), kMaxInt64, std::uint64_t{kMaxInt64},
       9223372036854775807.0},
      {"whole double", NotificationObject(3.0), 3, 3u, 3.0},
      {"fraction", NotificationObject(2.5), std::nullopt, std::nullopt, 2.5},
      {"negative whole double", NotificationObject(-2.0), -2, std::nullopt, -2.0},
      {"double 2^63", NotificationObject(9223372036854775808.0), std::nullopt,
       std::uint64_t{1} << 63, 9223372036854775808.0},
      {"NaN", NotificationObject(std::numeric_limits<double>::quiet_NaN()), std::nullopt,
       std::nullopt, std::numeric_limits<double>::quiet_NaN()},
      {"infinity", NotificationObject(std::numeric_limits<double>::infinity()), std::nullopt,
       std::nullopt, std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.object.asInt64(), c.int64);
    EXPECT_EQ(c.object.asUInt64(), c.uint64);
    EXPECT_EQ(c.object.isNumber(), c.real.has_value());
    const auto real = c.object.asDouble();
    ASSERT_EQ(real.has_value(), c.real.has_value());
    // NaN never compares equal to itself, so that row is checked with isnan instead.
    if (real && std::isnan(*c.real)) {
      EXPECT_TRUE(std::isnan(*real));
    } else if (real) {
      EXPECT_EQ(*real, *c.real);
    }
  }
}

// Song, Album and Single give as<T> a small hierarchy: Single derives from Song, and Album from
// neither.
struct Song : Object {
  explicit Song(int songId) : id(songId) {}
  int id;
};
struct Album : Object {};
struct Single : Song {
  using Song::Song;
};

TEST(NotificationObject, ObjectsComeBackAsTheirTypeAndCompareByIdentity) {
  auto single = std::make_shared<Single>(4);
  const NotificationObject object(single);
  EXPECT_TRUE(object.isObject());
  EXPECT_FALSE(object.isNumber());
  EXPECT_EQ(object.as<Single>(), single);
  // as<Song> on a stored Single succeeds through the base class and keeps the id.
  ASSERT_NE(object.as<Song>(), nullptr);
  EXPECT_EQ(object.as<Song>()->id, 4);
  EXPECT_EQ(object.as<Album>(), nullptr);
  EXPECT_EQ(object.asInt64(), std::nullopt);
  EXPECT_EQ(NotificationObject(4).as<Song>(), nullptr);

  EXPECT_EQ(object, NotificationObject(single));
  EXPECT_NE(object, NotificationObject(std::make_shared<Single>(4)));
  // A signed 1 and an unsigned 1 compare unequal, even though both read as the same integer.
  EXPECT_NE(NotificationObject(1), NotificationObject(1u));

  // A null shared_ptr gives an empty object, not an object that holds null.
  EXPECT_TRUE(NotificationObject(std::shared_ptr<Song>()).isEmpty());
}

}  // namespace
}  // namespace platform::foundation
