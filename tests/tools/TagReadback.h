#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace orvane::tools::testing {

// What a file's tags say, read with TagLib from each format's standard frames, atoms or
// fields (independently of how make-library writes them), under one set of names:
// "title", "sortTitle", …, "grouping", "comments", "lyrics", "date", "releaseDate" (ID3v2
// TDRL only), "track" and "disc" ("3/12"), "compilation", "explicit", "podcast" ("1" when
// set), "rating" (as the format encodes it: POPM 0…255, FMPS 0…1), "playCount", "cover" (the
// front cover's bytes), "coverType" (its MIME type), "mediaKind" (MP4 stik), "info:*" (WAV
// LIST INFO fields). Names a file does not carry are absent.
std::map<std::string, std::string> readBackTags(const std::filesystem::path& file);

// The length TagLib finds in the audio, in milliseconds; -1 when TagLib cannot read the file.
int readBackLengthMilliseconds(const std::filesystem::path& file);

}  // namespace orvane::tools::testing
