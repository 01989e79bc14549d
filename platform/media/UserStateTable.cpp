/*
 * Hands out one shared UserState per song id and per playlist key, building it from the stored
 * record or liked state only the first time that key is seen. song() goes through songs(), which
 * takes the mutex once for a whole batch, and apply() copies a record's fields into a state. An
 * existing state is returned untouched, so a later record never overwrites writes already made to
 * it.
 */
#include "platform/media/UserStateTable.h"

namespace platform::media {

std::shared_ptr<UserState> UserStateTable::song(const UserSongRecord& stored) {
  return songs(std::span(&stored, 1)).front();
}

std::vector<std::shared_ptr<UserState>> UserStateTable::songs(
    std::span<const UserSongRecord> stored) {
  std::vector<std::shared_ptr<UserState>> states;
  states.reserve(stored.size());
  std::lock_guard lock(mutex_);
  for (const UserSongRecord& record : stored) {
    // For a new id, operator[] inserts an empty pointer, so the null test below tells a first use
    // from a repeat. A record repeated within one batch gets the state made for its first
    // occurrence.
    auto& state = songs_[record.id];
    if (!state) {
      state = std::make_shared<UserState>();
      apply(*state, record);
    }
    states.push_back(state);
  }
  return states;
}

void UserStateTable::reserveSongs(std::size_t count) {
  std::lock_guard lock(mutex_);
  songs_.reserve(count);
}

std::shared_ptr<UserState> UserStateTable::playlist(
    const std::string& playlistKey, const std::function<std::uint32_t()>& storedLikedState) {
  std::lock_guard lock(mutex_);
  auto& state = playlists_[playlistKey];
  if (!state) {
    state = std::make_shared<UserState>();
    // A null function leaves the liked state at 0 (None). The function runs while mutex_ is held,
    // so it must not call back into this table.
    if (storedLikedState) state->setLikedState(storedLikedState());
  }
  return state;
}

std::shared_ptr<UserState> UserStateTable::playlist(const std::string& playlistKey) {
  return playlist(playlistKey, nullptr);
}

void UserStateTable::apply(UserState& state, const UserSongRecord& record) noexcept {
  state.setPlayCount(record.playCount);
  state.setSkipCount(record.skipCount);
  state.setRating(record.rating);
  state.setLikedState(static_cast<std::uint32_t>(record.likedState));
  state.setLastPlayedDate(record.lastPlayed.value_or(foundation::Date()));
  state.setLastSkippedDate(record.lastSkipped.value_or(foundation::Date()));
}

}  // namespace platform::media
