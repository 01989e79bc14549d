#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orvane::tools {

// The containers the generator writes. MPEG-4 covers both .m4a and .m4b (audiobooks).
enum class AudioFormat { Mp3, Flac, OggVorbis, Opus, Mp4, Wav, WavPack };

// The format a description names ("mp3", "flac", "ogg", "opus", "m4a", "m4b", "wav",
// "wavpack"), or nullopt.
std::optional<AudioFormat> audioFormatNamed(std::string_view name) noexcept;
// The format whose files end in `extension` (with or without the dot, any case), or nullopt.
std::optional<AudioFormat> audioFormatForExtension(std::string_view extension) noexcept;
// The usual name of the format, as audioFormatNamed accepts it.
std::string_view audioFormatName(AudioFormat format) noexcept;
// The usual extension of the format, with the dot.
std::string_view audioFormatExtension(AudioFormat format) noexcept;
// Every format, in declaration order.
std::span<const AudioFormat> allAudioFormats() noexcept;

}  // namespace orvane::tools
