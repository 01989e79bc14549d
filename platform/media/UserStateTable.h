#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/UserSongRecord.h"
#include "platform/media/UserState.h"

namespace platform::media {

// The one UserState object of every song and playlist of a library, kept across
// snapshots so that each rescan's new entities share the states of the old ones.
// Callable from any thread; members take `mutex_`.
class UserStateTable {
 public:
  // The state of the song whose stored record is `stored` (keyed by its id): made from the
  // record on first use, else the one there is, unchanged. Every write reaches a state when
  // it reaches the database, so a state is never older than a record read meanwhile; a record
  // read just before a write must not undo it.
  std::shared_ptr<UserState> song(const UserSongRecord& stored);
  // song() for each record, in order, in one lock.
  std::vector<std::shared_ptr<UserState>> songs(std::span<const UserSongRecord> stored);
  // Makes room for `count` songs in all, before a whole library asks for its states.
  void reserveSongs(std::size_t count);
  // The state of the playlist with key `playlistKey` (its playlistID), made on first use with
  // the liked state `storedLikedState` answers (asked only then, as for songs).
  std::shared_ptr<UserState> playlist(const std::string& playlistKey,
                                      const std::function<std::uint32_t()>& storedLikedState);
  // The same for a write about to change it: made blank on first use.
  std::shared_ptr<UserState> playlist(const std::string& playlistKey);

  // Copies a stored record into the song's state.
  static void apply(UserState& state, const UserSongRecord& record) noexcept;

 private:
  std::mutex mutex_;
  std::unordered_map<std::uint64_t, std::shared_ptr<UserState>> songs_;    // guarded by mutex_
  std::unordered_map<std::string, std::shared_ptr<UserState>> playlists_;  // guarded by mutex_
};

}  // namespace platform::media
