/*
 * Maps audio formats to and from names and file extensions through the one constant table
 * kFormats, which every lookup scans linearly. Name lookup is exact and case-sensitive. Extension
 * lookup ignores case and a leading dot. The reverse lookups return a row's name and its first
 * extension. kAllFormats repeats the formats for callers that iterate them.
 */
#include "tools/make-library/AudioFormat.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::tools {
namespace {

struct FormatNames {
  AudioFormat format;
  std::string_view name;
  std::array<std::string_view, 3> extensions;  // the first is the usual one; "" ends the list
};

constexpr std::array<FormatNames, 7> kFormats = {{
    {AudioFormat::Mp3, "mp3", {".mp3", "", ""}},
    {AudioFormat::Flac, "flac", {".flac", "", ""}},
    {AudioFormat::OggVorbis, "ogg", {".ogg", ".oga", ""}},
    {AudioFormat::Opus, "opus", {".opus", "", ""}},
    {AudioFormat::Mp4, "m4a", {".m4a", ".m4b", ".mp4"}},
    {AudioFormat::Wav, "wav", {".wav", "", ""}},
    {AudioFormat::WavPack, "wavpack", {".wv", "", ""}},
}};

constexpr std::array<AudioFormat, 7> kAllFormats = {
    AudioFormat::Mp3, AudioFormat::Flac, AudioFormat::OggVorbis, AudioFormat::Opus,
    AudioFormat::Mp4, AudioFormat::Wav,  AudioFormat::WavPack};

// `known` is lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view known) noexcept {
  // The four-iterator form of std::equal also requires equal lengths, so "mp" does not match
  // "mp3"; only `text` is lowered.
  return std::equal(text.begin(), text.end(), known.begin(), known.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
  });
}

const FormatNames& namesOf(AudioFormat format) noexcept {
  // Dereferenced without an end check, which holds because each enumerator has a row in kFormats.
  return *std::find_if(kFormats.begin(), kFormats.end(),
                       [format](const FormatNames& names) { return names.format == format; });
}

}  // namespace

std::optional<AudioFormat> audioFormatNamed(std::string_view name) noexcept {
  // "m4b" has no row of its own and folds into Mp4, whose name stays "m4a".
  if (name == "m4b") return AudioFormat::Mp4;
  for (const auto& names : kFormats) {
    if (names.name == name) return names.format;
  }
  return std::nullopt;
}

std::optional<AudioFormat> audioFormatForExtension(std::string_view extension) noexcept {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  if (extension.empty()) return std::nullopt;
  for (const auto& names : kFormats) {
    for (const auto known : names.extensions) {
      // substr(1) drops the row's dot to match the stripped input, so "FLAC" and ".Flac" both give
      // Flac.
      if (!known.empty() && equalsIgnoringCase(extension, known.substr(1))) return names.format;
    }
  }
  return std::nullopt;
}

std::string_view audioFormatName(AudioFormat format) noexcept {
  return namesOf(format).name;
}

std::string_view audioFormatExtension(AudioFormat format) noexcept {
  return namesOf(format).extensions.front();
}

std::span<const AudioFormat> allAudioFormats() noexcept {
  return kAllFormats;
}

}  // namespace orvane::tools
