// Preparing a genre for playback: 20,000 songs grouped by artist, each artist album by album,
// as the genre and artist screens' stored choices say.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/playback/HVPlaybackManager.h"
#include "app/store/SettingsRegistry.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/media/ItemData.h"
#include "platform/media/NameKey.h"
#include "platform/media/UserState.h"

namespace {

namespace media = platform::media;
using orvane::PreferenceScreen;
using orvane::PreferenceSuffix;
using orvane::SettingsRegistry;

constexpr std::size_t kSongs = 20'000;
constexpr std::size_t kArtists = 400;
constexpr std::size_t kAlbumsPerArtist = 5;

// Songs of 400 artists, 5 albums each, listed as a genre's query lists them: by title,
// which scatters every album across the list.
media::CollectionPtr makeGenre() {
  std::vector<media::ItemPtr> songs;
  songs.reserve(kSongs);
  const std::size_t perAlbum = kSongs / (kArtists * kAlbumsPerArtist);
  for (std::size_t i = 0; i < kSongs; ++i) {
    const std::size_t album = i / perAlbum;
    const std::size_t artist = album / kAlbumsPerArtist;
    auto data = std::make_shared<media::ItemData>();
    data->persistentID = 1 + i;
    auto& tags = data->tags;
    tags.artist = "Artist " + std::to_string((artist * 7919) % kArtists);
    tags.album = "Album " + std::to_string((album * 104729) % (kArtists * kAlbumsPerArtist));
    tags.title = "Song " + std::to_string((i * 7) % kSongs);
    tags.genre = "Rock";
    tags.year = 1960 + static_cast<std::uint32_t>(album % 60);
    tags.discNumber = 1 + static_cast<std::uint32_t>(i % 2);
    tags.trackNumber = 1 + static_cast<std::uint32_t>((i * 3) % perAlbum);
    data->artistPersistentID = media::nameHash(tags.artist);
    data->albumPersistentID = media::albumHash("", tags.artist, tags.album, false);
    data->genrePersistentID = media::nameHash(tags.genre);
    songs.push_back(
        std::make_shared<media::Item>(std::move(data), std::make_shared<media::UserState>()));
  }
  return std::make_shared<media::Collection>(media::Grouping::Genre, media::nameHash("Rock"),
                                             std::move(songs));
}

void storeChoices(PreferenceScreen screen, std::int64_t grouping, std::int64_t sortType) {
  auto& defaults = platform::foundation::Defaults::standard();
  const auto stem = SettingsRegistry::stem(screen);
  defaults.set(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::GroupingType), grouping);
  defaults.set(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::SortType), sortType);
  defaults.set(SettingsRegistry::preferenceKey(stem, PreferenceSuffix::SortReverse), false);
}

// Artists A to Z, each artist's albums by `albumSort` (1 alphabetical, 6 by release date or
// year), each album by disc and track.
void PreparedPlaybackCollectionOfAGenre(benchmark::State& state) {
  // The settings live in memory only, in a folder of the benchmark's own.
  const auto root = std::filesystem::temp_directory_path() / "orvane-bench-playback";
  platform::foundation::StandardDirectories::setCurrent(
      platform::foundation::StandardDirectories::resolve(root));
  storeChoices(PreferenceScreen::Genre, 2, 1);
  storeChoices(PreferenceScreen::Artist, 1, state.range(0));
  const auto genre = makeGenre();
  for (auto _ : state) {
    auto prepared =
        orvane::HVPlaybackManager::preparedPlaybackCollection(genre, media::Grouping::Genre);
    benchmark::DoNotOptimize(prepared);
    if (prepared->count() != kSongs) state.SkipWithError("songs were lost");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSongs));
}
BENCHMARK(PreparedPlaybackCollectionOfAGenre)
    ->ArgName("albumSort")
    ->Arg(1)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace
