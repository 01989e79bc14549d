#pragma once

// The mapping from each tag format to SongTags, for the tag reader's own sources only:
// this header brings TagLib in and must not be included outside platform/media.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <taglib/apetag.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4tag.h>
#include <taglib/tbytevector.h>
#include <taglib/tstring.h>
#include <taglib/tstringlist.h>
#include <taglib/xiphcomment.h>

#include "platform/media/SongTags.h"

namespace platform::media::tagformats {

// TagLib text as trimmed UTF-8.
std::string utf8(const TagLib::String& text);
// The first value that is not empty once trimmed, or "".
std::string firstValue(const TagLib::StringList& values);

// Each reader fills the fields its tag gives and leaves the others as they are.
void readId3v2(const TagLib::ID3v2::Tag& tag, SongTags& tags);
void readMp4(const TagLib::MP4::Tag& tag, SongTags& tags);
void readXiph(const TagLib::Ogg::XiphComment& comment, SongTags& tags);
void readApe(const TagLib::APE::Tag& tag, SongTags& tags);
void readRiffInfo(const TagLib::RIFF::Info::Tag& tag, SongTags& tags);

// Tags made of named text fields (Vorbis comments, APE items) share one mapping. The
// lookup gives the first non-empty value of a field, by its upper-case name, or "".
using FieldLookup = std::function<std::string(std::string_view upperCaseName)>;
void readTextFields(const FieldLookup& field, SongTags& tags);

// The picture to use as the front cover: the first one marked as the front cover, else
// the first picture; nullopt when there is none with data.
std::optional<TagLib::ByteVector> id3v2Cover(const TagLib::ID3v2::Tag& tag);
std::optional<TagLib::ByteVector> mp4Cover(const TagLib::MP4::Tag& tag);
std::optional<TagLib::ByteVector> flacCover(const TagLib::List<TagLib::FLAC::Picture*>& pictures);
std::optional<TagLib::ByteVector> apeCover(const TagLib::APE::Tag& tag);

}  // namespace platform::media::tagformats
