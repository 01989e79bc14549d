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

}  // namespace platform::media
