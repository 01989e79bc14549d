// Reading playlist files; writing them is in PlaylistFileWrite.cpp.

#include "platform/media/PlaylistFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/AsciiText.h"
#include "platform/foundation/TextCharacters.h"

namespace platform::media {
namespace {

// The UTF-8 byte order mark; it is stripped before the encoding check.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Checks UTF-8 strictly, so that text failing any rule below is read as Windows-1252 instead.
bool isValidUtf8(std::string_view text) noexcept {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned lead = bytes[i];
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + length > size) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Every continuation byte must have the form 10xxxxxx.
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      codePoint = codePoint << 6 | (bytes[i + k] & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

// Windows-1252 as legacy playlists use it: Latin-1 but for 0x80-0x9F.
std::string fromWindows1252(std::string_view text) {
  // Indexed by byte - 0x80; bytes outside 0x80-0x9F map to the code point of the same value.
  static constexpr std::uint16_t k80To9F[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string result;
  // Bytes from 0x80 up take two or three bytes in UTF-8, hence the extra room.
  result.reserve(text.size() + text.size() / 4);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    foundation::appendUtf8(
        result, static_cast<char32_t>(byte >= 0x80 && byte <= 0x9F ? k80To9F[byte - 0x80] : byte));
  }
  return result;
}

// "<scheme>:" as URLs begin (RFC 3986); 0 when `text` has none.
std::size_t schemeLength(std::string_view text) noexcept {
  const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.empty() || !isAlpha(text.front())) return 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return i;
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return 0;
  }
  // Text without a colon has no scheme.
  return 0;
}

int hexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "%XX" escapes decoded; a "%" not followed by two hex digits stays as it is.
std::string percentDecoded(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the '%', so a trailing "%4" and "%zz" are both copied as they
    // are.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // Decoded bytes are appended one at a time, so an escaped multi-byte UTF-8 sequence is
        // rebuilt byte by byte.
        result += static_cast<char>(high << 4 | low);
        i += 2;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

// "#EXTINF:<seconds>[ attributes],<title>" into the entry it describes.
void readExtinf(std::string_view info, PlaylistEntry& entry) {
  const std::size_t comma = info.find(',');
  // For "123 a=b,Song" the head is "123 a=b" and the seconds token is "123"; attributes are
  // ignored.
  const std::string_view head = foundation::trimmedSpacesAndTabs(info.substr(0, comma));
  const std::string_view seconds = head.substr(0, head.find_first_of(" \t"));
  double value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  // The whole token must parse, so "12x", "abc" and "-1" leave the duration as it was.
  if (error == std::errc() && end == seconds.data() + seconds.size() && std::isfinite(value) &&
      value >= 0) {
    entry.duration = value;
  }
  // Without a comma the title is left unchanged.
  if (comma != std::string_view::npos)
    entry.title = foundation::trimmedSpacesAndTabs(info.substr(comma + 1));
}

// Where an entry line points. A file:// URL on another host cannot be opened here, so it
// stays a URL like any other.
void locate(std::string_view line, const std::filesystem::path& folder, PlaylistEntry& entry) {
  const std::size_t scheme = schemeLength(line);
  const std::string_view afterScheme = line.substr(scheme + 1);
  // The scheme check comes first, so "FILE:" is matched only as a real scheme, in any case.
  if (scheme > 0 && foundation::startsWithIgnoringAsciiCase(line, "FILE:")) {
    std::string_view rest = afterScheme;
    if (rest.starts_with("//")) {
      rest.remove_prefix(2);
      const std::size_t slash = rest.find('/');
      const std::string_view host = rest.substr(0, slash);
      if (!host.empty() && !foundation::startsWithIgnoringAsciiCase(host, "LOCALHOST")) {
        entry.kind = PlaylistEntry::Kind::Url;
        entry.location = line;
        return;
      }
      // A host with no path after it leaves an empty path.
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    entry.kind = PlaylistEntry::Kind::File;
    // "file:/a%20b" becomes the path "/a b".
    entry.location = std::filesystem::path(percentDecoded(rest)).lexically_normal().native();
    return;
  }
  // A scheme without "//" after it, such as a drive letter in "C:x", falls through to the file
  // path case.
  if (scheme > 0 && afterScheme.starts_with("//")) {
    entry.kind = PlaylistEntry::Kind::Url;
    entry.location = line;
    return;
  }
  entry.kind = PlaylistEntry::Kind::File;
  const std::filesystem::path path(line);
  // Relative paths are taken from the playlist's folder: "../a.mp3" in "/m/lists" becomes
  // "/m/a.mp3".
  entry.location = (path.is_absolute() ? path : folder / path).lexically_normal().native();
}

}  // namespace

PlaylistFileError PlaylistFileError::unreadable(const std::filesystem::path& file,
                                                std::string_view why) {
  return PlaylistFileError("cannot read the playlist " + file.string() + ": " + std::string(why));
}

PlaylistFileError PlaylistFileError::tooLarge(const std::filesystem::path& file) {
  // The limit is named in the message so the user can see why the file was skipped.
  return PlaylistFileError("the playlist " + file.string() + " is larger than " +
                           std::to_string(PlaylistFile::kMaxBytes) + " bytes; not read");
}

PlaylistFileError PlaylistFileError::unwritable(const std::filesystem::path& file,
                                                std::string_view why) {
  return PlaylistFileError("cannot write the playlist " + file.string() + ": " + std::string(why));
}

std::vector<PlaylistEntry> PlaylistFile::parse(std::string_view text,
                                               const std::filesystem::path& folder) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string converted;
  // Text that is not valid UTF-8 is taken as Windows-1252; converted keeps the new text alive
  // while text views it.
  if (!isValidUtf8(text)) {
    converted = fromWindows1252(text);
    text = converted;
  }

  std::vector<PlaylistEntry> entries;
  PlaylistEntry pending;
  while (!text.empty()) {
    // Lines end at CR, LF or CRLF.
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = foundation::trimmedSpacesAndTabs(text.substr(0, end));
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // A CRLF pair is consumed as one break, so it does not leave an empty line behind.
      text.remove_prefix(end + (text.substr(end).starts_with("\r\n") ? 2 : 1));
    }
    if (line.empty()) continue;
    // Other '#' lines are skipped without clearing pending, so an #EXTINF still applies to the
    // next path after them; a second #EXTINF replaces the first.
    if (line.front() == '#') {
      if (foundation::startsWithIgnoringAsciiCase(line, "#EXTINF:")) {
        pending = {};
        // 8 is the length of "#EXTINF:".
        readExtinf(line.substr(8), pending);
      }
      continue;
    }
    locate(line, folder, pending);
    entries.push_back(std::move(pending));
    // Cleared so that one #EXTINF describes only the entry right after it.
    pending = {};
  }
  return entries;
}

std::vector<PlaylistEntry> PlaylistFile::read(const std::filesystem::path& file) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; such files are then rejected by
  // the regular-file check.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) throw PlaylistFileError::unreadable(file, std::strerror(errno));
  struct stat status {};
  // fstat on the open descriptor checks the same file that is then read, not whatever the path
  // names later.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    throw PlaylistFileError::unreadable(file, "not a regular file");
  }
  // The size limit is checked before the buffer is allocated.
  if (static_cast<std::uint64_t>(status.st_size) > kMaxBytes) {
    ::close(descriptor);
    throw PlaylistFileError::tooLarge(file);
  }
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t count = ::read(descriptor, text.data() + filled, text.size() - filled);
    // A read interrupted by a signal is retried.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const std::string why = std::strerror(errno);
      ::close(descriptor);
      throw PlaylistFileError::unreadable(file, why);
    }
    if (count == 0) break;  // shorter than it was a moment ago
    filled += static_cast<std::size_t>(count);
  }
  ::close(descriptor);
  // Keeps only the bytes actually read if the file shrank meanwhile.
  text.resize(filled);
  // Relative entries resolve against the directory holding the playlist.
  return parse(text, file.parent_path());
}

}  // namespace platform::media
