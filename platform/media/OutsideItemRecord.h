#pragma once

#include <string>

#include "platform/media/UserSongRecord.h"

namespace platform::media {

// What is shown for an item outside the library, which has no tags of the library's.
struct OutsideItemDetails {
  std::string title, artist, album;
  double duration = 0;  // seconds; 0 when unknown

  bool operator==(const OutsideItemDetails&) const = default;
};

// An item outside the library (a file or stream opened directly) that the user played,
// rated or liked, known by its URI.
struct OutsideItemRecord {
  std::string storeID;  // the item's URI
  OutsideItemDetails details;
  UserSongRecord user;  // user.id is the key for the user database's writes

  bool operator==(const OutsideItemRecord&) const = default;
};

}  // namespace platform::media
