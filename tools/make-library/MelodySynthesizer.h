#pragma once

#include <cstdint>
#include <string>

namespace orvane::tools {

// Mono 16-bit PCM at this rate (Hz): enough for a tune, small enough for big libraries.
inline constexpr int kMelodySampleRate = 22050;

// A WAV file (RIFF, no tags) of `seconds` (above 0; rounded to whole samples) holding a short
// tune of sine notes from a pentatonic scale. The same `melody` always gives the same bytes;
// neighbouring numbers give different tunes.
std::string synthesizeMelodyWav(std::uint64_t melody, double seconds);

}  // namespace orvane::tools
