/*
 * Checks the song-level helpers: alphabetical keys, a release date for sorting, identity between
 * song objects, swapping a reported song for the library's own copy, cover selection and library
 * membership. Several rules turn on whether a song belongs to the library, which the fixture sets
 * through persistentID and inLibrary. The LibrarySafeItem fixture builds a fresh two-song snapshot
 * for each test.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/library/MediaItemAdditions.h"
#include "kit/resources/HVKitResources.h"
#include "platform/foundation/Calendar.h"
#include "platform/media/SnapshotSource.h"
#include "tests/kit/EntityFixture.h"
#include "tests/platform/foundation/LocaleForTesting.h"
#include "tests/platform/media/SnapshotFixture.h"

namespace hvkit {
namespace {

using platform::foundation::Calendar;
using platform::foundation::Date;
using platform::foundation::ScopedLocale;
using platform::graphics::Image;
using platform::graphics::Size;
using platform::media::ItemPtr;
using platform::media::SnapshotSource;
using platform::media::testing::FixedSnapshot;
using platform::media::testing::SnapshotBuilder;
using testing::makeSong;
using testing::opaque;
using testing::SolidArtwork;

TEST(AlphabeticalTitleKey, SortTitleElseTitleTrimmedOfPunctuationAtTheEnds) {
  struct Case {
    const char* sortTitle;
    const char* title;
    const char* expected;
  };
  // A non-empty sort title is used, otherwise the title. Punctuation is stripped from both ends,
  // and only a name that is empty before trimming becomes a question mark.
  const Case cases[] = {
      {"", "...", ""},                 // only punctuation: empty, not "?"
      {"", "", "?"},                   // no name at all
      {"  Name!", "Other", "  Name"},  // whitespace is kept, punctuation goes
      {"Beatles, The", "The Beatles", "Beatles, The"},
      {"", "«¿Qué pasa?»", "Qué pasa"},  // punctuation of any script
      {"!!!", "Title", ""},              // the sort name wins even when it trims to nothing
      {"", "10cc", "10cc"},
      {"", "Don't Stop", "Don't Stop"},  // inner punctuation stays
  };
  for (const auto& c : cases) {
    const auto song = makeSong({.title = c.title, .sortTitle = c.sortTitle});
    EXPECT_EQ(alphabeticalTitleKey(*song), c.expected) << c.sortTitle << " / " << c.title;
  }
}

TEST(AlphabeticalKey, ReadsNothingFromANullEntity) {
  // A null entity gives the same question mark as an entity with no name.
  EXPECT_EQ(alphabeticalKey(nullptr, "sortTitle", "title"), "?");
}

TEST(SortReleaseDate, AnUndatedSongSortsBeforeItsYearsReleases) {
  // Far from UTC, so that local midnight and UTC midnight fall on different days.
  ScopedLocale locale("en_US", "Pacific/Auckland");
  const Calendar calendar = Calendar::current();
  const auto undated1999 = makeSong({.persistentID = 1, .year = 1999});
  const auto otherUndated1999 = makeSong({.persistentID = 2, .year = 1999});
  const auto undated1998 = makeSong({.persistentID = 3, .year = 1998});
  const auto noYear = makeSong({.persistentID = 4});

  // Both the first and the last second of 1999 (the final day plus 86399 seconds) come back
  // unchanged, and both sort after an undated 1999 song.
  const Date start = calendar.dateFromComponents(1999, 1, 1);
  const Date end = calendar.dateFromComponents(1999, 12, 31).addingSeconds(86399);
  for (const Date released : {start, end}) {
    const auto song = makeSong({.persistentID = 5, .year = 1999, .releaseDate = released});
    EXPECT_EQ(sortReleaseDate(*song), released);
    EXPECT_LT(sortReleaseDate(*undated1999), sortReleaseDate(*song));
  }
  // Undated songs of one year share one date, and an earlier year sorts earlier. A song with no
  // year sorts before all of them.
  EXPECT_EQ(sortReleaseDate(*undated1999), sortReleaseDate(*otherUndated1999));
  EXPECT_LT(sortReleaseDate(*undated1998), sortReleaseDate(*undated1999));
  EXPECT_LT(sortReleaseDate(*noYear), sortReleaseDate(*undated1998));
  // Month 0, day 0: the last day of November of the year before, at local midnight.
  const auto fields = calendar.components(sortReleaseDate(*undated1999));
  EXPECT_EQ(fields.year, 1998);
  EXPECT_EQ(fields.month, 11);
  EXPECT_EQ(fields.day, 30);
  EXPECT_EQ(fields.hour, 0);
}

TEST(IsIdenticalToMediaItem, TheReceiversMembershipChoosesTheRule) {
  struct Case {
    const char* name;
    ItemPtr receiver;
    ItemPtr other;
    bool expected;
  };
  // Library songs have a non-zero persistent ID and, if given, a store ID. Outside songs have ID
  // 0, no library membership and only a store ID, such as a file URI.
  const auto library = [](std::uint64_t id, std::string storeID = {}) {
    return makeSong({.persistentID = id, .storeID = std::move(storeID)});
  };
  const auto outside = [](std::string storeID) {
    return makeSong({.persistentID = 0, .inLibrary = false, .storeID = std::move(storeID)});
  };
  // A library receiver compares persistent IDs only, so its store ID never matches an outside
  // copy. An outside receiver compares store IDs, which must be non-empty. A null on either side
  // gives false.
  const Case cases[] = {
      {"same persistent ID", library(5), library(5), true},
      {"other persistent ID", library(5), library(6), false},
      {"library song, outside copy with its URI", library(5, "file:///a.mp3"),
       outside("file:///a.mp3"), false},
      {"outside songs with one store ID", outside("file:///a.mp3"), outside("file:///a.mp3"), true},
      {"outside songs with different store IDs", outside("file:///a.mp3"), outside("file:///b.mp3"),
       false},
      {"outside songs without store IDs", outside(""), outside(""), false},
      // Only the receiver's membership counts: an outside song matches a library song by
      // store identifier alone.
      {"outside song, library song with its URI", outside("file:///a.mp3"),
       library(9, "file:///a.mp3"), true},
      {"no other song", library(5), nullptr, false},
      {"no receiver", nullptr, library(5), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isIdenticalToMediaItem(c.receiver, c.other), c.expected) << c.name;
}

class LibrarySafeItem : public ::testing::Test {
 protected:
  void SetUp() override {
    SnapshotBuilder builder;
    builder.song("First");
    builder.song("Second");  // persistent ID 1001
    snapshot_ = builder.build();
    library_ = std::make_shared<FixedSnapshot>(snapshot_);
  }
  // Clearing the default here keeps a default set in one test from reaching the next.
  void TearDown() override { SnapshotSource::setDefaultSource(nullptr); }

  // Looks up the second song by the persistent ID the builder gave it, returning the snapshot's
  // own object.
  ItemPtr libraryCopy() const { return snapshot_->itemWithPersistentID(1001); }

  std::shared_ptr<const platform::media::LibrarySnapshot> snapshot_;
  std::shared_ptr<const SnapshotSource> library_;
};

TEST_F(LibrarySafeItem, GivesTheLibrarysCopyOfALibrarySong) {
  // What the player reports: another object for the same song.
  const auto reported = makeSong({.persistentID = 1001, .title = "Second"});
  ASSERT_NE(libraryCopy(), nullptr);
  // The pointer returned is the snapshot's object, not the reported one, even though both describe
  // the same song.
  EXPECT_EQ(librarySafeItem(reported, library_), libraryCopy());

  SnapshotSource::setDefaultSource(library_);
  // When no source is passed, the default SnapshotSource is used.
  EXPECT_EQ(librarySafeItem(reported), libraryCopy());
}

TEST_F(LibrarySafeItem, GivesTheSongItselfWhenTheLibraryHasNoCopy) {
  const auto unknown = makeSong({.persistentID = 77});
  const auto noID = makeSong({.persistentID = 0});
  const auto outside =
      makeSong({.persistentID = 1001, .inLibrary = false, .storeID = "https://radio/x"});
  // An unknown ID, ID 0, and an outside song whose ID matches 1001 all come back unchanged.
  for (const auto& song : {unknown, noID, outside})
    EXPECT_EQ(librarySafeItem(song, library_), song);
  // No library open.
  const auto reported = makeSong({.persistentID = 1001});
  EXPECT_EQ(librarySafeItem(reported, nullptr), reported);
  EXPECT_EQ(librarySafeItem(reported), reported);
  // A null song stays null.
  EXPECT_EQ(librarySafeItem(nullptr, library_), nullptr);
}

TEST(ItemCatalogArtwork, CachedCoverThenRenderedCoverThenPlaceholder) {
  const Size size{30, 20};
  const Image placeholder = HVKitResources::image("item");
  ASSERT_FALSE(placeholder.isEmpty());

  // The second colour is the stored cover, which is returned without rendering.
  const auto cached = std::make_shared<SolidArtwork>(opaque(255, 0, 0), opaque(0, 0, 255));
  const Image fromDisk = catalogArtworkWithSize(*makeSong({.artwork = cached}), size);
  EXPECT_EQ(fromDisk.pixelWidth(), 8);  // as it lies on disk, whatever the size asked
  EXPECT_EQ(fromDisk.pixelAt(0, 0), opaque(0, 0, 255));
  EXPECT_EQ(cached->renders(), 0);

  const auto renderable = std::make_shared<SolidArtwork>(opaque(255, 0, 0));
  const Image rendered = catalogArtworkWithSize(*makeSong({.artwork = renderable}), size, 3.0);
  // With no stored cover, the art is rendered at size times scale: 30 by 20 at scale 3 gives 90 by
  // 60 pixels.
  EXPECT_EQ(rendered.pixelWidth(), 90);
  EXPECT_EQ(rendered.pixelHeight(), 60);
  EXPECT_EQ(rendered.pixelAt(10, 10), opaque(255, 0, 0));

  const auto broken = std::make_shared<SolidArtwork>(std::nullopt);
  EXPECT_EQ(catalogArtworkWithSize(*makeSong({.artwork = broken}), size), placeholder);
  // A failing render is tried once and the item placeholder is returned. A song with no artwork
  // goes straight to the placeholder.
  EXPECT_EQ(broken->renders(), 1);
  EXPECT_EQ(catalogArtworkWithSize(*makeSong({}), size), placeholder);
}

TEST(ExistsInLibrary, ReadsTheSongsMembership) {
  EXPECT_TRUE(existsInLibrary(*makeSong({})));
  EXPECT_FALSE(existsInLibrary(*makeSong({.persistentID = 0, .inLibrary = false})));
}

}  // namespace
}  // namespace hvkit
