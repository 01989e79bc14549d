#pragma once

#include <optional>
#include <string>

#include <taglib/apetag.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4tag.h>
#include <taglib/xiphcomment.h>

#include "tools/make-library/LibraryDescription.h"
#include "tools/make-library/TagWriter.h"

// How each tag family holds a song's values; TagWriter picks the family of each format.
namespace orvane::tools {

// MP3 and WAV (its "id3 " chunk).
void fillId3v2Tag(TagLib::ID3v2::Tag& tag, const SongTagValues& values,
                  const EmbeddedPicture* cover);
// The plain fields of a WAV file's LIST INFO chunk, for readers that skip the ID3v2 chunk.
void fillRiffInfoTag(TagLib::RIFF::Info::Tag& tag, const SongTagValues& values);
// .m4a and .m4b; `audiobook` also sets the media kind to audiobook.
void fillMp4Tag(TagLib::MP4::Tag& tag, const SongTagValues& values, const EmbeddedPicture* cover,
                bool audiobook);
// FLAC, Ogg Vorbis and Opus comments; the picture goes in separately (see flacPicture).
void fillXiphComment(TagLib::Ogg::XiphComment& comment, const SongTagValues& values);
// WavPack.
void fillApeTag(TagLib::APE::Tag& tag, const SongTagValues& values, const EmbeddedPicture* cover);

// A FLAC picture block of the front cover; the caller hands it to TagLib, which owns it then.
TagLib::FLAC::Picture* flacPicture(const EmbeddedPicture& cover);

// Shared spellings.
TagLib::String utf8(const std::string& text);
// "3/12", "3", or "" without a number.
std::string numberWithTotal(const std::optional<int>& number, const std::optional<int>& total);
// The release day, else the year, else "".
std::string dateText(const SongTagValues& values);
// Stars as the 0…1 scale of FMPS_RATING ("0.6" for 3 stars).
std::string fmpsRating(int stars);

}  // namespace orvane::tools
