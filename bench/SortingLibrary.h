#pragma once

// In-memory libraries for the sorting benchmarks: songs with every key a sort reads
// (titles with leading articles, punctuation and digits, counts, dates, years, release
// days, ratings, durations, grouping tags, disc and track numbers) and albums of them.
// The same library on every run: a fixed seed, and no distribution objects, whose output
// differs between standard libraries.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/media/Collection.h"
#include "platform/media/Item.h"
#include "platform/media/ItemData.h"
#include "platform/media/UserState.h"

namespace orvane::bench {

inline constexpr std::array<std::string_view, 24> kWords = {
    "Love",   "Night",  "Road",   "Blue",  "Dream",   "Song", "Heart",  "Fire",
    "Rain",   "Summer", "Lights", "Café",  "Über",    "Niño", "Straße", "Señor",
    "Mötley", "Déjà",   "Glove",  "Lover", "Beloved", "Sky",  "Ocean",  "Ёлка"};
inline constexpr std::array<std::string_view, 6> kPrefixes = {"The ", "...", "(", "1 ", "99 ", "¡"};

// Songs of `albumSize` each per album: album IDs 1, 2, …, a tenth of the albums with one
// grouping tag on most of their songs.
inline std::vector<platform::media::ItemPtr> makeSongs(std::size_t count,
                                                       std::size_t albumSize = 10) {
  using platform::foundation::Date;
  std::mt19937 engine(20261212);
  const Date start = Date::fromUnixSeconds(1'500'000'000);
  std::vector<platform::media::ItemPtr> songs;
  songs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto data = std::make_shared<platform::media::ItemData>();
    data->persistentID = 1000 + i;
    auto& tags = data->tags;
    if (engine() % 5 == 0) tags.title += kPrefixes[engine() % kPrefixes.size()];
    const unsigned words = 1 + engine() % 3;
    for (unsigned w = 0; w < words; ++w) {
      if (w > 0) tags.title += ' ';
      tags.title += kWords[engine() % kWords.size()];
    }
    if (engine() % 10 == 0) tags.sortTitle = tags.title + " (sort)";
    const std::size_t album = i / albumSize;
    data->albumPersistentID = album + 1;
    tags.album = "Album " + std::to_string(album);
    tags.artist = std::string(kWords[album % kWords.size()]) + " " + std::to_string(album % 997);
    tags.year = 1960 + static_cast<std::uint32_t>(engine() % 65);
    if (engine() % 3 == 0) {
      tags.releaseDate = Date::fromUnixSeconds(
          (static_cast<double>(tags.year) - 1970) * 31'556'952.0 + engine() % 31'000'000);
    }
    tags.discNumber = 1 + static_cast<std::uint32_t>(engine() % 2);
    tags.trackNumber = static_cast<std::uint32_t>(i % albumSize) + 1;
    if (album % 10 == 0 && engine() % 4 != 0) tags.grouping = "Work " + std::to_string(album % 3);
    tags.duration = 60.0 + engine() % 540;
    data->dateAdded = start.addingSeconds(engine() % 150'000'000);

    auto user = std::make_shared<platform::media::UserState>();
    if (engine() % 10 < 7) {
      user->setPlayCount(engine() % 200);
      user->setLastPlayedDate(start.addingSeconds(engine() % 250'000'000));
    }
    if (engine() % 5 < 2) user->setRating(1 + engine() % 5);
    songs.push_back(std::make_shared<platform::media::Item>(std::move(data), std::move(user)));
  }
  return songs;
}

// The songs as albums of `albumSize` songs, in song order.
inline std::vector<platform::media::CollectionPtr> makeAlbums(
    const std::vector<platform::media::ItemPtr>& songs, std::size_t albumSize = 10) {
  std::vector<platform::media::CollectionPtr> albums;
  for (std::size_t first = 0; first < songs.size(); first += albumSize) {
    const auto last =
        songs.begin() + static_cast<std::ptrdiff_t>(std::min(songs.size(), first + albumSize));
    albums.push_back(std::make_shared<platform::media::Collection>(
        platform::media::Grouping::Album, first / albumSize + 1,
        std::vector<platform::media::ItemPtr>(songs.begin() + static_cast<std::ptrdiff_t>(first),
                                              last)));
  }
  return albums;
}

}  // namespace orvane::bench
