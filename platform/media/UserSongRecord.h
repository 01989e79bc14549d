#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Date.h"

namespace platform::media {

// Whether the user marked a song or playlist; the values are stored.
enum class LikedState : std::uint32_t {
  None = 0,     // never marked
  Cleared = 1,  // marked once, then cleared
  Favourite = 2,
};

// What the user's listening made of one song, as the user database keeps it.
struct UserSongRecord {
  // The key that the user database's writes take: a library song's persistent ID; for an
  // item outside the library, a key of the user database's own (such items still read as
  // persistent ID 0 everywhere else). Never 0.
  std::uint64_t id = 0;
  foundation::Date dateAdded;
  std::uint64_t playCount = 0;
  std::optional<foundation::Date> lastPlayed;  // absent when never played
  std::uint64_t skipCount = 0;
  std::optional<foundation::Date> lastSkipped;  // absent when never skipped
  std::uint32_t rating = 0;                     // 0 unrated, else 1 to 5 stars
  LikedState likedState = LikedState::None;

  bool operator==(const UserSongRecord&) const = default;
};

}  // namespace platform::media
