#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace platform::media {

// What one audio file says about itself: its tags and audio properties, as read by the
// tag reader and stored in the library index. Empty strings and zero numbers mean "not
// tagged"; optionals are absent when the file does not say.
struct SongTags {
  std::string title, sortTitle;
  std::string artist, sortArtist;
  std::string album, sortAlbum;
  std::string albumArtist, sortAlbumArtist;
  std::string composer, sortComposer;
  std::string genre;
  std::string grouping;
  std::string comments;
  std::string lyrics;

  std::uint32_t year = 0;                         // 0 when not tagged
  std::optional<foundation::Date> releaseDate;    // only when the tags give a full day
  std::uint32_t trackNumber = 0, trackCount = 0;  // 0 when not tagged
  std::uint32_t discNumber = 0, discCount = 0;    // 0 when not tagged
  bool compilation = false;
  bool explicitContent = false;
  bool podcast = false;  // tagged as a podcast episode

  double duration = 0;           // seconds; 0 when unknown or implausible
  std::uint32_t sampleRate = 0;  // Hz; 0 when unknown
  std::uint32_t bitrate = 0;     // kbit/s; 0 when unknown
  std::uint32_t channels = 0;
  bool hasEmbeddedCover = false;

  // Imported once, the first time a file is seen; never written back.
  std::optional<std::uint32_t> rating;  // 1 to 5 stars
  std::optional<std::uint64_t> playCount;

  bool operator==(const SongTags&) const = default;
};

}  // namespace platform::media
