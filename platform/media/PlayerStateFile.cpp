/*
 * Saves PlayerSavedState as a versioned JSON object and reads it back, checking it against the
 * same rules the struct states: each entry needs an id or a location, the order must be a
 * permutation of the entries, and current must name an entry. parse reports any problem by
 * throwing; read turns that into a damaged-file path that logs the problem and moves the file
 * aside. The mayReplace flag tells the caller whether writing over the path is allowed afterwards.
 * write builds the same layout and hands it to an atomic file write.
 */
#include "platform/media/PlayerStateFile.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Log.h"

namespace platform::media {

namespace {

using foundation::Log;
using nlohmann::json;

// A file of any other version, or with no version (read as 0), is rejected as a whole.
constexpr int kVersion = 1;

double finiteOrZero(double value) {
  // NaN, infinities and negative values all become 0.
  return std::isfinite(value) && value > 0 ? value : 0.0;
}

int modeOr(const json& value, int fallback) {
  // A non-number throws and ends up in read's catch; a number outside 0-3 takes the fallback, so 7
  // becomes 1.
  const int mode = value.get<int>();
  return mode >= 0 && mode <= 3 ? mode : fallback;
}

PlayerSavedState parse(const std::string& text) {
  const json root = json::parse(text);
  if (!root.is_object() || root.value("version", 0) != kVersion) {
    throw std::runtime_error("not a player state of a known version");
  }
  PlayerSavedState state;
  // at throws when the key is missing, which makes a file without entries damaged rather than
  // empty.
  for (const json& entry : root.at("entries")) {
    PlayerSavedState::Entry saved;
    if (entry.contains("id")) saved.persistentID = entry.at("id").get<std::uint64_t>();
    if (entry.contains("location")) saved.location = entry.at("location").get<std::string>();
    if (saved.persistentID == 0 && saved.location.empty()) {
      throw std::runtime_error("an entry has neither an id nor a location");
    }
    state.entries.push_back(std::move(saved));
  }
  state.order = root.at("order").get<std::vector<std::size_t>>();
  std::vector<bool> seen(state.entries.size(), false);
  bool permutation = state.order.size() == state.entries.size();
  // Entries [a, b] with order [1, 1] fail at the second 1 because position 1 was already seen.
  for (std::size_t i = 0; permutation && i < state.order.size(); ++i) {
    const std::size_t position = state.order[i];
    permutation = position < seen.size() && !seen[position];
    if (permutation) seen[position] = true;
  }
  if (!permutation) throw std::runtime_error("the play order does not match the entries");
  // A null current means nothing was playing, and state.current stays npos.
  if (const auto& current = root.at("current"); !current.is_null()) {
    state.current = current.get<std::size_t>();
    if (state.current >= state.entries.size()) throw std::runtime_error("no such current item");
  }
  state.position = finiteOrZero(root.value("position", 0.0));
  state.heard = finiteOrZero(root.value("heard", 0.0));
  state.shuffleMode = modeOr(root.at("shuffleMode"), 1);
  state.repeatMode = modeOr(root.at("repeatMode"), 1);
  return state;
}

}  // namespace

std::optional<PlayerSavedState> PlayerStateFile::read(const std::filesystem::path& path,
                                                      bool* mayReplace) {
  // Set to true first so that every return, including the missing-file one, leaves it defined;
  // only a failed move sets it to false.
  if (mayReplace != nullptr) *mayReplace = true;
  std::error_code missing;
  // A missing file is not damage: nothing is logged or moved.
  if (!std::filesystem::exists(path, missing)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string problem;
  if (!file && !file.eof()) {
    problem = "cannot be read";
  } else {
    try {
      // Syntax errors, missing keys and wrong types from nlohmann all derive from std::exception
      // and land in the catch below.
      return parse(text);
    } catch (const std::exception& failure) {
      problem = failure.what();
    }
  }
  std::string error;
  if (const auto aside = foundation::moveDamagedFileAside(path, &error)) {
    Log::warning("player", "the saved queue in " + path.string() + " is damaged (" + problem +
                               "); moved to " + aside->string() + ", starting with an empty queue");
  } else {
    // The damaged file is still at path, so false tells the caller not to overwrite it.
    if (mayReplace != nullptr) *mayReplace = false;
    Log::error("player", "the saved queue in " + path.string() + " is damaged (" + problem +
                             ") and cannot be moved aside: " + error);
  }
  return std::nullopt;
}

bool PlayerStateFile::write(const std::filesystem::path& path, const PlayerSavedState& state,
                            std::string* error) {
  json entries = json::array();
  for (const auto& entry : state.entries) {
    // An id wins over a location; the location is written only for entries with id 0.
    if (entry.persistentID != 0) {
      entries.push_back({{"id", entry.persistentID}});
    } else {
      entries.push_back({{"location", entry.location}});
    }
  }
  // npos is written as null, which is what parse reads back as nothing playing.
  const json root = {
      {"version", kVersion},
      {"entries", std::move(entries)},
      {"order", state.order},
      {"current", state.current == PlayerSavedState::npos ? json(nullptr) : json(state.current)},
      {"position", finiteOrZero(state.position)},
      {"heard", finiteOrZero(state.heard)},
      {"shuffleMode", state.shuffleMode},
      {"repeatMode", state.repeatMode},
  };
  // A path that is not UTF-8 must not stop the whole queue from being saved; that one entry
  // will not be found again.
  return foundation::writeFileAtomically(
      path, root.dump(-1, ' ', false, json::error_handler_t::replace), error);
}

}  // namespace platform::media
