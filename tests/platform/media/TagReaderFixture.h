/*
 * Builds the audio files that the tag reader's tests read. The untagged templates are embedded in
 * the test program and looked up by extension; the AIFF one is derived from the WAV template and
 * built once. copyTemplate writes a template into a TemporaryFolder, the edit helpers open that
 * copy with the format's TagLib class, let the caller change its tag and save it, and the add
 * helpers build ID3v2 frames for them. Tests then read the file with TagReader and compare through
 * tagsOf, withAudioOf and describe, so a file is copied, then edited, then read.
 */
#pragma once

// Files for the tag reader's tests: copies of the untagged audio templates in a scratch
// folder, tagged here with TagLib's own writing API.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <taglib/aifffile.h>
#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unknownframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>

#include "platform/foundation/EmbeddedResource.h"
#include "platform/media/SongTags.h"
#include "platform/media/TagReader.h"
#include "tests/support/TemporaryFolder.h"

// tests/data/audio's templates, compiled into the test program.
std::span<const platform::foundation::EmbeddedResource> tagReaderTestAudio();

namespace platform::media::tagtest {

using testsupport::readFile;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

// An AIFF file with the samples of a 16-bit mono PCM WAV file (the templates hold none).
inline std::string aiffFromWav(std::string_view wav) {
  // Everything after the data chunk's 8-byte header is taken as samples.
  const std::size_t data = wav.find("data");
  if (data == std::string_view::npos) throw std::logic_error("no data chunk");
  const std::string_view samples = wav.substr(data + 8);
  const auto little16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(wav[at]) |
                                 static_cast<unsigned char>(wav[at + 1]) << 8);
  };
  // The sample rate is the little-endian 32-bit value at byte 24, read as two 16-bit halves.
  const std::uint32_t rate = little16(24) | little16(26) << 16;
  std::string out;
  const auto big = [&out](std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
      out += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  // The sample rate as an 80-bit extended float: exponent, then a normalised mantissa.
  std::uint64_t mantissa = rate;
  // Starts as if the rate were a bare 64-bit integer (bias 16383 plus 63), then shifts until the
  // top bit is set, lowering the exponent once per shift. For 44100, whose highest set bit is bit
  // 15, 48 shifts give exponent 16398, which is 16383 plus 15.
  int exponent = 16383 + 63;
  while ((mantissa & (std::uint64_t{1} << 63)) == 0) {
    mantissa <<= 1;
    --exponent;
  }
  out += "FORM";
  // The FORM size covers the AIFF type (4), the COMM chunk with its 8-byte header and 18 bytes of
  // data (26), the SSND header with its offset and block size (16), and the samples.
  big(4 + 26 + 16 + samples.size(), 4);
  out += "AIFFCOMM";
  big(18, 4);
  big(1, 2);                   // channels
  big(samples.size() / 2, 4);  // frames
  big(16, 2);                  // bits per sample
  big(static_cast<std::uint64_t>(exponent), 2);
  big(mantissa, 8);
  out += "SSND";
  big(8 + samples.size(), 4);
  big(0, 8);  // offset and block size
  // AIFF samples are big-endian, so the two bytes of each 16-bit WAV sample are swapped. An odd
  // trailing byte is dropped.
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    out += samples[i + 1];
    out += samples[i];
  }
  return out;
}

inline std::string_view audioTemplate(std::string_view extension) {
  const auto find = [](std::string_view name) {
    const auto* resource =
        foundation::findResource(tagReaderTestAudio(), "template." + std::string(name));
    // A missing template throws, so a misnamed extension fails the test at once rather than
    // producing an empty file.
    if (resource == nullptr) throw std::logic_error("no template for " + std::string(name));
    return resource->text();
  };
  if (extension == "aiff") {
    // The AIFF bytes are converted once and kept in a function-level static for the life of the
    // process, so the returned view stays valid.
    static const std::string aiff = aiffFromWav(find("wav"));
    return aiff;
  }
  return find(extension);
}

// A copy of the template for `extension` named `stem` + "." + `saveAs` (the extension
// itself by default).
inline std::filesystem::path copyTemplate(const testsupport::TemporaryFolder& folder,
                                          std::string_view extension,
                                          std::string_view stem = "song",
                                          std::string_view saveAs = {}) {
  // With saveAs, one format's bytes get another extension: copyTemplate(folder, "mp3", "song",
  // "flac") writes MP3 data to song.flac.
  auto path = folder / (std::string(stem) + "." + std::string(saveAs.empty() ? extension : saveAs));
  writeFile(path, audioTemplate(extension));
  return path;
}

// Decodes the text as UTF-8, so non-ASCII test values reach TagLib intact.
inline TagLib::String str(std::string_view text) {
  return TagLib::String(std::string(text), TagLib::String::UTF8);
}

inline TagLib::ByteVector bytes(std::string_view data) {
  // Passing the size copies the bytes exactly as given, embedded zero bytes included.
  return TagLib::ByteVector(data.data(), static_cast<unsigned>(data.size()));
}

// Opens the file with the format's class, lets `edit` change it and saves it.
template <typename File, typename Edit>
void editFile(const std::filesystem::path& path, Edit&& edit) {
  // A failed ASSERT here returns from this helper only, skipping edit and save. The calling test
  // keeps running with the failure recorded.
  File file(path.c_str());
  ASSERT_TRUE(file.isValid()) << path;
  edit(file);
  ASSERT_TRUE(file.save()) << path;
}

// The ID3v2 tag of an MP3 file, saved alone (no ID3v1 copy).
inline void editMp3(const std::filesystem::path& path,
                    const std::function<void(TagLib::ID3v2::Tag&)>& edit) {
  TagLib::MPEG::File file(path.c_str());
  ASSERT_TRUE(file.isValid()) << path;
  // ID3v2Tag(true) creates the tag when the file has none. The save then writes only the ID3v2
  // tag, in version 2.4, and strips every other tag type.
  edit(*file.ID3v2Tag(true));
  ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                        TagLib::File::DoNotDuplicate));
}

inline void editWavId3(const std::filesystem::path& path,
                       const std::function<void(TagLib::ID3v2::Tag&)>& edit) {
  editFile<TagLib::RIFF::WAV::File>(path, [&](auto& file) { edit(*file.ID3v2Tag()); });
}

inline void editMp4(const std::filesystem::path& path,
                    const std::function<void(TagLib::MP4::Tag&)>& edit) {
  editFile<TagLib::MP4::File>(path, [&](auto& file) { edit(*file.tag()); });
}

// The Vorbis comment of a FLAC, Ogg Vorbis or Opus file.
inline void editXiph(const std::filesystem::path& path,
                     const std::function<void(TagLib::Ogg::XiphComment&)>& edit) {
  // The extension comparison is exact and case-sensitive. Anything other than .flac or .opus, .ogg
  // included, is opened as Ogg Vorbis.
  const std::string extension = path.extension().string();
  if (extension == ".flac") {
    // xiphComment(true) creates the Vorbis comment in a FLAC file that has none.
    editFile<TagLib::FLAC::File>(path, [&](auto& file) { edit(*file.xiphComment(true)); });
  } else if (extension == ".opus") {
    editFile<TagLib::Ogg::Opus::File>(path, [&](auto& file) { edit(*file.tag()); });
  } else {
    editFile<TagLib::Ogg::Vorbis::File>(path, [&](auto& file) { edit(*file.tag()); });
  }
}

inline void editApe(const std::filesystem::path& path,
                    const std::function<void(TagLib::APE::Tag&)>& edit) {
  // APETag(true) creates the APE tag when the file has none.
  editFile<TagLib::WavPack::File>(path, [&](auto& file) { edit(*file.APETag(true)); });
}

// ID3v2 frames.
inline void addText(TagLib::ID3v2::Tag& tag, const char* id,
                    std::initializer_list<std::string_view> values) {
  // Each frame is built on the heap and handed to addFrame, after which the tag owns and deletes
  // it.
  auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
  TagLib::StringList list;
  for (const auto value : values)
    list.append(str(value));
  // All values go into one frame as a list, so a multi-valued field becomes one frame holding
  // several strings, not several frames.
  frame->setText(list);
  tag.addFrame(frame);
}
inline void addUserText(TagLib::ID3v2::Tag& tag, std::string_view description,
                        std::string_view value) {
  auto* frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
  frame->setDescription(str(description));
  frame->setText(str(value));
  tag.addFrame(frame);
}
inline void addComment(TagLib::ID3v2::Tag& tag, std::string_view description,
                       std::string_view text) {
  auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
  frame->setLanguage("eng");
  frame->setDescription(str(description));
  frame->setText(str(text));
  tag.addFrame(frame);
}
inline void addLyrics(TagLib::ID3v2::Tag& tag, std::string_view text) {
  auto* frame = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::UTF8);
  frame->setLanguage("eng");
  frame->setText(str(text));
  tag.addFrame(frame);
}
inline void addPicture(TagLib::ID3v2::Tag& tag, TagLib::ID3v2::AttachedPictureFrame::Type type,
                       std::string_view data) {
  auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
  frame->setMimeType("image/jpeg");
  frame->setType(type);
  frame->setPicture(bytes(data));
  tag.addFrame(frame);
}
// PCNT has no frame class in TagLib: a whole frame (ID3v2.4 header, then the counter).
inline void addPlayCounter(TagLib::ID3v2::Tag& tag, std::uint32_t count) {
  // The frame is 14 bytes: the four-character ID, a 4-byte big-endian size, two flag bytes and the
  // 4-byte big-endian count. UnknownFrame takes those bytes as a whole frame.
  TagLib::ByteVector frame("PCNT");
  frame.append(TagLib::ByteVector::fromUInt(4));  // size 4, synchsafe and plain alike
  frame.append(TagLib::ByteVector(2, '\0'));      // flags
  frame.append(TagLib::ByteVector::fromUInt(count));
  tag.addFrame(new TagLib::ID3v2::UnknownFrame(frame));
}

inline TagLib::MP4::Item mp4Text(std::string_view value) {
  return TagLib::MP4::Item(TagLib::StringList(str(value)));
}

// Every field, one per line, so that a failed comparison shows which differ.
inline std::string describe(const SongTags& tags) {
  // Optional values print as "none", so in the output an absent rating differs from a rating of 0.
  std::ostringstream out;
  out << "title=" << tags.title << "\nsortTitle=" << tags.sortTitle << "\nartist=" << tags.artist
      << "\nsortArtist=" << tags.sortArtist << "\nalbum=" << tags.album
      << "\nsortAlbum=" << tags.sortAlbum << "\nalbumArtist=" << tags.albumArtist
      << "\nsortAlbumArtist=" << tags.sortAlbumArtist << "\ncomposer=" << tags.composer
      << "\nsortComposer=" << tags.sortComposer << "\ngenre=" << tags.genre
      << "\ngrouping=" << tags.grouping << "\ncomments=" << tags.comments
      << "\nlyrics=" << tags.lyrics << "\nyear=" << tags.year << "\nreleaseDate="
      << (tags.releaseDate ? std::to_string(tags.releaseDate->timeIntervalSince1970()) : "none")
      << "\ntrack=" << tags.trackNumber << "/" << tags.trackCount << "\ndisc=" << tags.discNumber
      << "/" << tags.discCount << "\ncompilation=" << tags.compilation
      << "\nexplicit=" << tags.explicitContent << "\npodcast=" << tags.podcast
      << "\nduration=" << tags.duration << "\nsampleRate=" << tags.sampleRate
      << "\nbitrate=" << tags.bitrate << "\nchannels=" << tags.channels
      << "\nhasEmbeddedCover=" << tags.hasEmbeddedCover
      << "\nrating=" << (tags.rating ? std::to_string(*tags.rating) : "none")
      << "\nplayCount=" << (tags.playCount ? std::to_string(*tags.playCount) : "none") << "\n";
  return out.str();
}

// The tags of a successful read; a test failure naming the reason otherwise.
inline SongTags tagsOf(const TagReadResult& result) {
  // On failure a default SongTags is returned, so the caller's comparisons still run and fail
  // against empty values.
  if (const auto* failure = std::get_if<ReadFailure>(&result)) {
    ADD_FAILURE() << "read failed: " << failure->reason;
    return {};
  }
  return std::get<SongTags>(result);
}

// `expected` with the audio properties of `actual`, which tests check on their own.
inline SongTags withAudioOf(SongTags expected, const SongTags& actual) {
  // Copying the audio properties over lets a test compare every tag exactly, while duration,
  // sample rate, bitrate and channels are left to their own checks.
  expected.duration = actual.duration;
  expected.sampleRate = actual.sampleRate;
  expected.bitrate = actual.bitrate;
  expected.channels = actual.channels;
  return expected;
}

// sys_days counts whole days since the Unix epoch, and multiplying by 86400 gives seconds.
// utcDay(1970, 1, 2) is therefore 86400 seconds.
inline foundation::Date utcDay(int year, unsigned month, unsigned day) {
  const std::chrono::sys_days days = std::chrono::year_month_day(
      std::chrono::year(year), std::chrono::month(month), std::chrono::day(day));
  return foundation::Date::fromUnixSeconds(static_cast<double>(days.time_since_epoch().count()) *
                                           86400.0);
}

}  // namespace platform::media::tagtest
