#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/PlaylistPreferenceObject.h"
#include "platform/media/Collection.h"
#include "platform/media/Playlist.h"

// Pins and playlist preferences, on the shared store's main context. Main thread only. A
// store error other than a failed load reads as "no records" and is logged.
namespace orvane {

// Posted by the pin menu action with the grouping type (a number) of the entity whose pin
// changed; browse screens of that grouping rebuild.
inline constexpr std::string_view HVPinnedObjectsDidChangeNotification =
    "HVPinnedObjectsDidChangeNotification";

// Whether at least one pin has the collection's pinnableID. False for null.
bool isPinned(const platform::media::CollectionPtr& collection);

// Unpins the collection when pinned, removing every pin with its pinnableID (the deletions
// finish later, on a private context and then the main queue); otherwise pins it, dated now,
// with its grouping type (6 for a playlist), and saves at once.
void togglePinnedState(const platform::media::CollectionPtr& collection);

// The playlist's preference record: the first with its playlistID, else a new one with the
// defaults, unsaved until the next save of the main context. A playlist with an empty
// playlistID gets a new record every time. Null for a null playlist.
std::shared_ptr<PlaylistPreferenceObject> preferenceObject(
    const platform::media::PlaylistPtr& playlist);

// Removes every pin at once and, when the store did so, posts
// "HVSettingDidChangeUpdateDataNotification".
void resetAllPins();

// The identifiers of the pins of one grouping type, oldest pin first.
std::vector<std::string> pinnedIdentifiers(std::int64_t mediaGrouping);

}  // namespace orvane
