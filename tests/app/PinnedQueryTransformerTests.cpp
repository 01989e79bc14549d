/*
 * Round-trips queries through HVQueryTransformer. transformedValue encodes a Query into bytes, and
 * reverseTransformedValue decodes bytes, with an optional library, back into an optional Query.
 * The tests check that grouping and predicates survive the trip, and that a query decoded with a
 * library fetches from that library. They also check that malformed input decodes to nothing with
 * exactly one warning logged. A log sink is swapped in to capture those warnings and is restored
 * afterwards.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/store/HVQueryTransformer.h"
#include "platform/foundation/Log.h"
#include "tests/app/PinStoreFixture.h"

namespace orvane {
namespace {

using platform::foundation::Date;
using platform::foundation::Log;
using platform::foundation::Value;
using platform::media::Grouping;
using platform::media::PropertyPredicate;
using platform::media::Query;

// Copies each char unchanged, so the UTF-8 bytes of a literal pass straight through with no
// re-encoding.
std::vector<std::byte> bytes(std::string_view text) {
  std::vector<std::byte> out;
  for (const char c : text)
    out.push_back(static_cast<std::byte>(c));
  return out;
}

TEST(HVQueryTransformer, AQueryComesBackWithItsGroupingAndPredicates) {
  struct Case {
    const char* name;
    Grouping grouping;
    std::vector<PropertyPredicate> predicates;
  };
  // The cases cover an empty predicate list and the largest uint64, which does not fit in a signed
  // 64-bit value. They also cover a boolean, a negative integer, a double, a date with fractional
  // seconds, an empty Value, and a contains predicate whose text has non-ASCII letters and
  // embedded quotes.
  const Case cases[] = {
      {"no predicates", Grouping::Genre, {}},
      {"unsigned beyond 2^63",
       Grouping::Album,
       {PropertyPredicate::equalTo("albumPersistentID", std::uint64_t{18446744073709551615ULL})}},
      {"several kinds",
       Grouping::Title,
       {PropertyPredicate::equalTo("isCloudItem", false),
        PropertyPredicate::equalTo("rating", std::int64_t{-2}),
        PropertyPredicate::equalTo("playbackDuration", 12.5),
        PropertyPredicate::equalTo("releaseDate", Date(86400.5)),
        PropertyPredicate::equalTo("userGrouping", Value()),
        PropertyPredicate::contains("title", "Ünïcode \"quoted\"")}},
      {"playlists", Grouping::Playlist, {PropertyPredicate::equalTo("playlistPersistentID", 77u)}},
  };
  for (const auto& c : cases) {
    // No library is given, so decoding has to work with nullptr.
    Query query(c.grouping, nullptr);
    for (const auto& predicate : c.predicates)
      query.addFilterPredicate(predicate);
    const auto decoded = HVQueryTransformer::reverseTransformedValue(
        HVQueryTransformer::transformedValue(query), nullptr);
    ASSERT_TRUE(decoded.has_value()) << c.name;
    EXPECT_EQ(decoded->groupingType(), c.grouping) << c.name;
    // The whole vector is compared, so the count, order and value types of the predicates must all
    // come back unchanged.
    EXPECT_EQ(decoded->filterPredicates(), c.predicates) << c.name;
  }
}

class HVQueryTransformerLibrary : public testing::StoreTest {};

TEST_F(HVQueryTransformerLibrary, TheRebuiltQueryAsksTheGivenLibrary) {
  Query query = Query::albums(library);
  query.addFilterPredicate(
      PropertyPredicate::equalTo("albumPersistentID", album(1)->persistentID()));
  // Passing the fixture's library binds the decoded query to it, so collections() runs for real;
  // the persistent-ID filter narrows the result to album 1.
  const auto decoded = HVQueryTransformer::reverseTransformedValue(
      HVQueryTransformer::transformedValue(query), library);
  ASSERT_TRUE(decoded.has_value());
  const auto collections = decoded->collections();
  ASSERT_EQ(collections.size(), 1u);
  EXPECT_EQ(collections[0]->persistentID(), album(1)->persistentID());
}

TEST(HVQueryTransformer, DataThatIsNoQueryDescriptionReadsAsNothingAndIsLogged) {
  // Each entry is rejected at a different check. They are: empty or non-JSON text, truncated JSON,
  // a top level that is not an object, and a missing grouping. Then come a grouping given as a
  // string, the numbers 8, -1 and 1.5, and a grouping too large for 64 bits. The rest are a
  // predicates value that is not an array, a predicate that is not an object, a missing or empty
  // property, an unaccepted comparison name, a missing value, a non-string value for contains, an
  // array value, and an object value that does not read as a date.
  const char* cases[] = {
      "",
      "not json",
      "{\"grouping\": 1",
      "[1, 2]",
      "{}",
      "{\"grouping\": \"1\"}",
      "{\"grouping\": 8}",
      "{\"grouping\": -1}",
      "{\"grouping\": 1.5}",
      "{\"grouping\": 18446744073709551615}",
      "{\"grouping\": 1, \"predicates\": {}}",
      "{\"grouping\": 1, \"predicates\": [42]}",
      "{\"grouping\": 1, \"predicates\": [{\"comparison\": \"equalTo\", \"value\": 1}]}",
      "{\"grouping\": 1, \"predicates\": [{\"property\": \"\", \"comparison\": \"equalTo\", "
      "\"value\": 1}]}",
      "{\"grouping\": 1, \"predicates\": [{\"property\": \"a\", \"comparison\": \"beginsWith\", "
      "\"value\": \"x\"}]}",
      "{\"grouping\": 1, \"predicates\": [{\"property\": \"a\", \"comparison\": \"equalTo\"}]}",
      "{\"grouping\": 1, \"predicates\": [{\"property\": \"a\", \"comparison\": \"contains\", "
      "\"value\": 3}]}",
      "{\"grouping\": 1, \"predicates\": [{\"property\": \"a\", \"comparison\": \"equalTo\", "
      "\"value\": [1]}]}",
      "{\"grouping\": 1, \"predicates\": [{\"property\": \"a\", \"comparison\": \"equalTo\", "
      "\"value\": {\"date\": \"today\"}}]}",
  };
  std::vector<std::string> warnings;
  // setSink returns the sink it replaces, which is put back at the end. Only warnings are
  // collected.
  auto previous = Log::setSink([&](Log::Level level, std::string_view, std::string_view message) {
    if (level == Log::Level::Warning) warnings.emplace_back(message);
  });
  for (const char* text : cases) {
    warnings.clear();
    EXPECT_FALSE(HVQueryTransformer::reverseTransformedValue(bytes(text), nullptr).has_value())
        << text;
    // Exactly one warning per rejected input, so a failure is logged once rather than once for
    // each problem found.
    EXPECT_EQ(warnings.size(), 1u) << text;
  }
  // Bytes that are not valid text. Only the empty result is checked here, not the warning count.
  std::vector<std::byte> binary = {std::byte{0xff}, std::byte{0x00}, std::byte{0xfe}};
  EXPECT_FALSE(HVQueryTransformer::reverseTransformedValue(binary, nullptr).has_value());
  Log::setSink(std::move(previous));
}

}  // namespace
}  // namespace orvane
