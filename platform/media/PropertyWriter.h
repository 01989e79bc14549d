#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::media {

class Item;
class Playlist;

// Where entities send property writes: the library's user-data store, which applies the
// value to the shared UserState and persists it at once. Main thread only.
class PropertyWriter {
 public:
  virtual ~PropertyWriter() = default;
  // False, changing nothing, when the property or value cannot be written.
  virtual bool writeItemProperty(const Item& item, std::string_view property,
                                 const foundation::Value& value) = 0;
  virtual bool writePlaylistProperty(const Playlist& playlist, std::string_view property,
                                     const foundation::Value& value) = 0;
};

}  // namespace platform::media
