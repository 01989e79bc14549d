#pragma once

#include <cstdint>

namespace platform::media {

// How a query groups its songs; the values are stored and compared as integers.
enum class Grouping : std::int64_t {
  Title = 0,  // songs
  Album = 1,
  Artist = 2,
  AlbumArtist = 3,
  Composer = 4,
  Genre = 5,
  Playlist = 6,
  PodcastTitle = 7,
};

// A song's kind of content, a bit mask as the library reports it.
enum class MediaType : std::uint32_t {
  Music = 1,
  Podcast = 2,
  AudioBook = 4,
};

// The item property that holds a grouping's ID ("albumPersistentID" for Album, …);
// "persistentID" for songs and anything else.
constexpr const char* groupingIDProperty(Grouping grouping) noexcept {
  switch (grouping) {
    case Grouping::Album:
      return "albumPersistentID";
    case Grouping::Artist:
      return "artistPersistentID";
    case Grouping::AlbumArtist:
      return "albumArtistPersistentID";
    case Grouping::Composer:
      return "composerPersistentID";
    case Grouping::Genre:
      return "genrePersistentID";
    default:
      return "persistentID";
  }
}

}  // namespace platform::media
