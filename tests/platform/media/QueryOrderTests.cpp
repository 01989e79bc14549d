#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/media/Query.h"
#include "tests/platform/media/SnapshotFixture.h"

namespace platform::media {
namespace {

using ::testing::ElementsAre;
using testing::FixedSnapshot;
using testing::SnapshotBuilder;
using testing::titles;

std::vector<std::uint64_t> ids(const std::vector<ItemPtr>& items) {
  std::vector<std::uint64_t> out;
  for (const auto& item : items)
    out.push_back(item->persistentID());
  return out;
}

// What a title search must answer: the songs of the whole title order that hold `term`, in
// that order, each keeping the section title it has there.
struct Expected {
  std::vector<std::uint64_t> ids;
  std::vector<QuerySection> sections;
};
Expected searchThroughFullOrder(const std::shared_ptr<const SnapshotSource>& source,
                                const std::string& term) {
  const Query all = Query::songs(source);
  const auto items = all.items();
  const auto sections = all.itemSections();
  const auto predicate = PropertyPredicate::contains("title", term);
  Expected expected;
  for (const QuerySection& section : sections) {
    for (std::size_t i = section.location; i < section.location + section.length; ++i) {
      if (!predicate.matches(*items[i])) continue;
      expected.ids.push_back(items[i]->persistentID());
      if (!expected.sections.empty() && expected.sections.back().title == section.title) {
        ++expected.sections.back().length;
      } else {
        expected.sections.push_back({section.title, expected.ids.size() - 1, 1});
      }
    }
  }
  return expected;
}

// A search that keeps few songs sorts them by itself, one that keeps many reads them off the
// library's title order: both must agree with the full order, ties and sections included.
TEST(QueryOrder, TitleSearchesFollowTheFullTitleOrder) {
  SnapshotBuilder b;
  for (int i = 0; i < 60; ++i)
    b.song("Filler " + std::to_string(i));
  b.song("night");
  b.song("Zebra Nights").sortTitle = "Aardvark";
  b.song("Ночь night");
  b.song("night");  // the same title again: the earlier song first
  b.song("");
  const auto source = std::make_shared<FixedSnapshot>(b.build());

  for (const std::string term : {"night", "NIGHTS", "ночь", "Filler 1", "filler", "e", "zzz"}) {
    SCOPED_TRACE(term);
    Query search = Query::songs(source);
    search.addFilterPredicate(PropertyPredicate::contains("title", term));
    const Expected expected = searchThroughFullOrder(source, term);
    EXPECT_EQ(ids(search.items()), expected.ids);
    EXPECT_EQ(search.itemSections(), expected.sections);
    EXPECT_EQ(search.collectionSections(), expected.sections);
  }

  // The few-song path, spelled out.
  Query night = Query::songs(source);
  night.addFilterPredicate(PropertyPredicate::contains("title", "night"));
  EXPECT_THAT(titles(night.items()), ElementsAre("Zebra Nights", "night", "night", "Ночь night"));
  EXPECT_LT(night.items()[1]->persistentID(), night.items()[2]->persistentID());
  EXPECT_THAT(night.itemSections(), ElementsAre(QuerySection{"A", 0, 1}, QuerySection{"N", 1, 2},
                                                QuerySection{"#", 3, 1}));
}

// Songs that share a place in a group (no track numbers, or the same disc and track) come
// in title order, in album groups and in the groups that list albums in turn.
TEST(QueryOrder, SongsInTheSamePlaceOfAGroupComeInTitleOrder) {
  SnapshotBuilder b;
  b.song("b", "Ann", "Live");
  b.song("C", "Ann", "Live");
  b.song("a", "Ann", "Live");
  b.song("Two", "Ann", "Best").trackNumber = 2;
  b.song("One", "Ann", "Best").trackNumber = 1;
  b.song("Zulu", "Ann", "Best").trackNumber = 1;
  b.song("Alpha", "Ann", "Best").trackNumber = 1;
  const auto source = std::make_shared<FixedSnapshot>(b.build());

  const auto albums = Query::albums(source).collections();
  ASSERT_EQ(albums.size(), 2U);
  EXPECT_THAT(titles(albums[0]->items()), ElementsAre("Alpha", "One", "Zulu", "Two"));
  EXPECT_THAT(titles(albums[1]->items()), ElementsAre("a", "b", "C"));

  const auto artists = Query::artists(source).collections();
  ASSERT_EQ(artists.size(), 1U);
  EXPECT_THAT(titles(artists[0]->items()),
              ElementsAre("Alpha", "One", "Zulu", "Two", "a", "b", "C"));
}

}  // namespace
}  // namespace platform::media
