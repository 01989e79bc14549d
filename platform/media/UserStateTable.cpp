#include "platform/media/UserStateTable.h"

namespace platform::media {

std::shared_ptr<UserState> UserStateTable::song(std::uint64_t key) {
  std::lock_guard lock(mutex_);
  auto& state = songs_[key];
  if (!state) state = std::make_shared<UserState>();
  return state;
}

std::vector<std::shared_ptr<UserState>> UserStateTable::songs(std::span<const std::uint64_t> keys) {
  std::vector<std::shared_ptr<UserState>> states;
  states.reserve(keys.size());
  std::lock_guard lock(mutex_);
  for (const std::uint64_t key : keys) {
    auto& state = songs_[key];
    if (!state) state = std::make_shared<UserState>();
    states.push_back(state);
  }
  return states;
}

void UserStateTable::reserveSongs(std::size_t count) {
  std::lock_guard lock(mutex_);
  songs_.reserve(count);
}

std::shared_ptr<UserState> UserStateTable::playlist(const std::string& playlistKey) {
  std::lock_guard lock(mutex_);
  auto& state = playlists_[playlistKey];
  if (!state) state = std::make_shared<UserState>();
  return state;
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
