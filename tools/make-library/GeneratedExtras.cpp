/*
 * Builds the playlists and damaged files of a generated library. consider, called once per song,
 * keeps a reservoir sample of at most kSampleSize song references. finish, called at the end,
 * turns consecutive slices of that sample into fixed playlists and adds four fixed damaged files.
 * The slices 0–6, 6–18, 18–24, 24–30, 30–34 and 34–40 don't overlap, so no sample slot is used
 * twice.
 */
#include "tools/make-library/GeneratedExtras.h"

#include <algorithm>
#include <cmath>

namespace orvane::tools {
namespace {

// How a playlist in `playlistPath`'s folder reaches a file given relative to the library.
std::string relativeToPlaylist(const std::string& playlistPath, const std::string& songPath) {
  // One "../" per slash climbs out of the playlist's folders: "Playlists/Moods/Calm.m3u8" reaches
  // "Rock/a.mp3" as "../../Rock/a.mp3".
  std::string prefix;
  for (const char c : playlistPath) {
    if (c == '/') prefix += "../";
  }
  return prefix + songPath;
}

}  // namespace

GeneratedExtras::GeneratedExtras(std::uint64_t seed, std::optional<double> wavSeconds)
    // A source of its own, so sampling never shifts the choices of the songs themselves.
    : random_(seed ^ 0x5eed5eed5eed5eedULL), wavSeconds_(wavSeconds) {}

void GeneratedExtras::consider(const SongDescription& song) {
  ++seen_;
  std::size_t slot = sample_.size();
  if (sample_.size() >= kSampleSize) {
    // Reservoir sampling: every song seen so far is equally likely to be kept.
    slot = static_cast<std::size_t>(random_.uniformBelow(seen_));
    // A slot past the sample means the song is dropped; a hit replaces the song held in that slot.
    if (slot >= kSampleSize) return;
  } else {
    sample_.emplace_back();
  }
  // Only a WAV song with a duration reports its rounded length; every other song is listed at 1
  // second.
  const bool synthesized = song.format == AudioFormat::Wav && song.durationSeconds;
  sample_[slot] = {song.path, song.tags.artist + " - " + song.tags.title,
                   synthesized ? static_cast<int>(std::lround(*song.durationSeconds)) : 1};
}

PlaylistDescription GeneratedExtras::playlist(std::string path, std::size_t first,
                                              std::size_t count, bool extended) const {
  PlaylistDescription playlist{std::move(path), {}};
  // Bounded by the sample size, so a small library yields short or empty later playlists.
  for (std::size_t i = first; i < std::min(first + count, sample_.size()); ++i) {
    PlaylistEntry entry{relativeToPlaylist(playlist.path, sample_[i].path), {}, {}};
    if (extended) {
      entry.title = sample_[i].title;
      entry.seconds = sample_[i].seconds;
    }
    playlist.entries.push_back(std::move(entry));
  }
  return playlist;
}

void GeneratedExtras::finish(LibrarySink& sink) {
  sink.addPlaylist(playlist("Road Trip.m3u8", 0, 6, true));
  sink.addPlaylist(playlist("Playlists/Favourites.m3u8", 6, 12, true));
  sink.addPlaylist(playlist("Playlists/Moods/Calm.m3u8", 18, 6, false));
  sink.addPlaylist(playlist("Playlists/Moods/Energy.m3u8", 24, 6, true));
  sink.addPlaylist(playlist("Playlists/Ночная музыка.m3u8", 30, 4, true));

  auto mixtape = playlist("Playlists/Mixtape.m3u8", 34, 6, true);
  // Two hand-made entries follow the sample: a file outside it and an http stream whose length is
  // -1.
  mixtape.entries.push_back(
      {"../Gone Missing/Lost Album/01 Nowhere.mp3", "Gone Missing - Nowhere", 1});
  mixtape.entries.push_back({"http://radio.example.com/stream.mp3", "Example Radio", -1});
  sink.addPlaylist(mixtape);

  using Kind = DamagedFileDescription::Kind;
  // The wrongExtension file pairs an .mp3 name with FLAC content, so its format differs from its
  // extension.
  sink.addDamagedFile({"Unsorted/Half a Song.mp3", Kind::Truncated, AudioFormat::Mp3});
  sink.addDamagedFile({"Unsorted/Nothing Here.flac", Kind::Empty, AudioFormat::Flac});
  sink.addDamagedFile({"Unsorted/Actually FLAC.mp3", Kind::WrongExtension, AudioFormat::Flac});
  sink.addDamagedFile({"Unsorted/Static Noise.m4a", Kind::Garbage, AudioFormat::Mp4});
}

}  // namespace orvane::tools
