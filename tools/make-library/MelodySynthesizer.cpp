/*
 * Builds a mono 16-bit WAV in memory: a fixed 44-byte header, then notes drawn one after another
 * from a random source seeded by the melody number until the requested sample count is filled.
 * Each note is a sine with a quieter overtone at twice its frequency, shaped by an envelope so
 * that neighbouring notes join without clicks.
 */
#include "tools/make-library/MelodySynthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/foundation/RandomSource.h"

namespace orvane::tools {
namespace {

// Semitone offsets above the root, spanning a little more than an octave.
constexpr std::array<int, 8> kPentatonicSteps = {0, 2, 4, 7, 9, 12, 14, 16};
// Beat lengths a note may take; 1.0 appears twice, so it is drawn twice as often as the others.
constexpr std::array<double, 4> kNoteBeats = {1.0, 1.0, 2.0, 0.5};
constexpr double kBeatSeconds = 0.25;
constexpr double kAttackSeconds = 0.01;
constexpr double kReleaseSeconds = 0.04;

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Equal temperament on MIDI numbering: note 69 gives 440 Hz and note 57 gives 220 Hz.
double frequencyOfMidiNote(int note) noexcept {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

}  // namespace

std::string synthesizeMelodyWav(std::uint64_t melody, double seconds) {
  // At 22050 Hz, 1.5 seconds gives 33075 samples and 66150 data bytes; the RIFF size below adds
  // the 36 header bytes that follow it.
  const auto sampleCount = static_cast<std::uint32_t>(std::lround(seconds * kMelodySampleRate));
  const std::uint32_t dataBytes = sampleCount * 2;

  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  appendLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  appendLittleEndian(wav, 16, 4);                     // fmt chunk size
  appendLittleEndian(wav, 1, 2);                      // PCM
  appendLittleEndian(wav, 1, 2);                      // mono
  appendLittleEndian(wav, kMelodySampleRate, 4);      // samples per second
  appendLittleEndian(wav, kMelodySampleRate * 2, 4);  // bytes per second
  appendLittleEndian(wav, 2, 2);                      // bytes per frame
  appendLittleEndian(wav, 16, 2);                     // bits per sample
  wav += "data";
  appendLittleEndian(wav, dataBytes, 4);

  // Mixing the number keeps neighbouring melodies apart.
  platform::foundation::SeededRandomSource random(melody * 0x9e3779b97f4a7c15ULL + 1);
  // The root is MIDI 57 to 64, so notes range from 57 to 80.
  const int root = 57 + static_cast<int>(random.uniformBelow(8));
  std::uint32_t written = 0;
  while (written < sampleCount) {
    const int note = root + kPentatonicSteps[random.uniformBelow(kPentatonicSteps.size())];
    const double noteSeconds = kBeatSeconds * kNoteBeats[random.uniformBelow(kNoteBeats.size())];
    // Half a beat is 0.125 s, or 2756 samples after truncation; the last note is cut to whatever
    // samples remain.
    const auto noteSamples = std::min<std::uint32_t>(
        static_cast<std::uint32_t>(noteSeconds * kMelodySampleRate), sampleCount - written);
    const double step = 2.0 * std::numbers::pi * frequencyOfMidiNote(note) / kMelodySampleRate;
    for (std::uint32_t i = 0; i < noteSamples; ++i) {
      const double t = static_cast<double>(i) / kMelodySampleRate;
      const double remaining = static_cast<double>(noteSamples - i) / kMelodySampleRate;
      // Fading in and out keeps the note boundaries free of clicks.
      const double envelope =
          std::min({1.0, t / kAttackSeconds, remaining / kReleaseSeconds}) * std::exp(-2.0 * t);
      const double phase = step * i;
      const double sample = envelope * (0.30 * std::sin(phase) + 0.08 * std::sin(2.0 * phase));
      // Since the envelope is at most 1, the peak of 0.38 keeps samples within ±32767; negative
      // values wrap to their two's-complement pattern, which is what signed PCM stores.
      appendLittleEndian(wav, static_cast<std::uint16_t>(std::lround(sample * 32767.0)), 2);
    }
    written += noteSamples;
  }
  return wav;
}

}  // namespace orvane::tools
