/*
 * Reads a file's tags or embedded cover by handing the parse step to TagReadThread under the
 * reader's limits, and turns every way a read can end early into a ReadFailure. Each read puts its
 * result on the heap and shares it with the work, so a thread abandoned after the time cap writes
 * into memory it still owns and never into this call's stack. runGuarded maps the thread's outcome
 * to a failure or to none; the caller then returns either that failure or what the work wrote. The
 * journal overload wraps read() between beginReading and endReading so that a hang stays recorded,
 * and mediaTypeFor classifies tags once they are read.
 */
#include "platform/media/TagReader.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/foundation/AsciiText.h"
#include "platform/foundation/Log.h"
#include "platform/media/ReadJournal.h"
#include "platform/media/TagFileParser.h"
#include "platform/media/TagReadThread.h"

namespace platform::media {
namespace {

using foundation::equalsIgnoringAsciiCase;
using foundation::Log;

constexpr std::string_view kLogCategory = "tags";

// Runs `work` under the limits; a failure when it did not run to its end.
std::optional<ReadFailure> runGuarded(const TagReadThread& thread,
                                      const std::filesystem::path& path, const ReadLimits& limits,
                                      std::function<void()> work) {
  // Finished gives no failure, so the caller takes what the work wrote; the other outcomes each
  // become their own kind, and only TookTooLong is logged, since its thread lingers.
  switch (thread.run(std::move(work), limits.maxReadTime, limits.maxStuckReads)) {
    case TagReadThread::Outcome::Finished:
      return std::nullopt;
    case TagReadThread::Outcome::TookTooLong:
      Log::warning(kLogCategory, "gave up reading " + path.string() + " after " +
                                     std::to_string(limits.maxReadTime.count()) +
                                     " ms; its reader thread is left behind");
      return ReadFailure::tookTooLong();
    case TagReadThread::Outcome::TooManyStuck:
      return ReadFailure::tooManyStuck();
    case TagReadThread::Outcome::CouldNotStart:
      return ReadFailure::noReaderThread();
  }
  // Reached only for a value outside the enumerators; it keeps every path returning a failure.
  return ReadFailure::readerFailed("unknown outcome");
}

}  // namespace

ReadFailure ReadFailure::missing() {
  return {Kind::Missing, "the file does not exist"};
}
ReadFailure ReadFailure::unopenable(std::string_view systemMessage) {
  return {Kind::Unopenable, "could not open the file: " + std::string(systemMessage)};
}
ReadFailure ReadFailure::notARegularFile() {
  return {Kind::NotARegularFile, "not a regular file"};
}
ReadFailure ReadFailure::empty() {
  return {Kind::Empty, "file is empty"};
}
ReadFailure ReadFailure::tooLarge(std::uint64_t maxFileSize) {
  return {Kind::TooLarge, "larger than the size cap of " + std::to_string(maxFileSize) + " bytes"};
}
// The extension is left out of the sentence when it is empty.
ReadFailure ReadFailure::unknownFormat(std::string_view extension) {
  return {Kind::UnknownFormat,
          extension.empty()
              ? std::string("not an audio format the reader knows")
              : "not an audio format the reader knows (" + std::string(extension) + ")"};
}
ReadFailure ReadFailure::notReadable() {
  return {Kind::NotReadable, "not an audio file TagLib can read"};
}
ReadFailure ReadFailure::noAudio() {
  return {Kind::NoAudio, "no audio stream"};
}
ReadFailure ReadFailure::cutShort() {
  return {Kind::CutShort, "the file is cut short: its audio runs past the end"};
}
ReadFailure ReadFailure::readerFailed(std::string_view what) {
  return {Kind::ReaderFailed, "the reader failed: " + std::string(what)};
}
ReadFailure ReadFailure::tookTooLong() {
  return {Kind::TookTooLong, "reading took too long"};
}
ReadFailure ReadFailure::tooManyStuck() {
  return {Kind::TooManyStuck, "not read: too many earlier reads are still stuck"};
}
ReadFailure ReadFailure::noReaderThread() {
  return {Kind::NoReaderThread, "not read: no reader thread could be started"};
}
ReadFailure ReadFailure::failedBefore() {
  return {Kind::FailedBefore, "the reader crashed or hung on this file before"};
}

// Both constructors share one initialisation; without a parse step the reader uses parseTagFile.
TagReader::TagReader(ReadLimits limits) : TagReader(limits, &parseTagFile) {}

TagReader::TagReader(ReadLimits limits, Parse parse) : limits_(limits), parse_(std::move(parse)) {}

bool TagReader::readsExtension(const std::filesystem::path& path) {
  return handlesExtension(path);
}

TagReadResult TagReader::read(const std::filesystem::path& path) const {
  try {
    // Owned by the work too: an abandoned read still writes here after we have left.
    auto result = std::make_shared<TagReadResult>(ReadFailure::readerFailed("no result"));
    // The work captures copies of parse_, path and limits_, not the reader, so an abandoned thread
    // never touches this object; the placeholder "no result" stays only if the parse step never
    // assigns.
    auto failure =
        runGuarded(thread_, path, limits_, [result, parse = parse_, path, limits = limits_] {
          // Exceptions are caught inside the work because TagReadThread needs work that does not
          // throw; each becomes a ReaderFailed result.
          try {
            *result = parse(path, limits);
          } catch (const std::exception& error) {
            *result = ReadFailure::readerFailed(error.what());
          } catch (...) {
            *result = ReadFailure::readerFailed("unknown error");
          }
        });
    // A guard failure wins over the result: after TookTooLong the work may still be writing
    // *result, so it must not be read here.
    if (failure) return std::move(*failure);
    // Reached only on Finished, when the work has completed and set finished under the handoff
    // mutex, so its write is visible.
    return std::move(*result);
  } catch (const std::exception& error) {
    // Catches what the setup throws, such as a failed allocation or path copy, so read() itself
    // never throws.
    return ReadFailure::readerFailed(error.what());
  }
}

TagReadResult TagReader::read(const std::filesystem::path& path, ReadJournal& journal) const {
  // A path the journal already lists is refused without being opened, so a file that crashed or
  // hung the reader before is not tried again.
  if (journal.failedBefore(path)) return ReadFailure::failedBefore();
  // The path is recorded before reading so that, if the process dies mid-read, the entry is still
  // there for the next run.
  journal.beginReading(path);
  TagReadResult result = read(path);
  const auto* failure = std::get_if<ReadFailure>(&result);
  // Only TookTooLong counts as hung; every other failure, including TooManyStuck and
  // NoReaderThread, is ended as Finished in the journal.
  const bool hung = failure != nullptr && failure->kind == ReadFailure::Kind::TookTooLong;
  journal.endReading(path, hung ? ReadJournal::Outcome::Hung : ReadJournal::Outcome::Finished);
  return result;
}

std::optional<std::vector<std::uint8_t>> TagReader::readEmbeddedCover(
    const std::filesystem::path& path) const {
  try {
    // The same ownership as in read(): the optional lives on the heap so an abandoned thread can
    // still assign it.
    auto cover = std::make_shared<std::optional<std::vector<std::uint8_t>>>();
    auto failure = runGuarded(thread_, path, limits_, [cover, path, limits = limits_] {
      try {
        *cover = parseEmbeddedCover(path, limits);
      } catch (...) {
        // A cover that cannot be read is no cover; read() reports why for the file.
      }
    });
    // On any guard failure the cover is dropped, even if the work fills it in later.
    if (failure) return std::nullopt;
    return std::move(*cover);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

MediaType mediaTypeFor(const std::filesystem::path& path, const SongTags& tags) noexcept {
  // Compared in place rather than through path::extension(), which allocates.
  const std::string_view name = path.native();
  // The last four characters must be ".m4b" in any case and the one before them must not be '/';
  // e.g. "book.M4B" (8 chars) checks name[3] = 'k' and ".M4B", while a bare ".m4b" fails the size
  // test.
  const bool m4b = name.size() > 4 && name[name.size() - 5] != '/' &&
                   equalsIgnoringAsciiCase(name.substr(name.size() - 4), ".m4b");
  // The genre is trimmed of spaces and tabs first, so " Audiobook\t" matches.
  const std::string_view genre = foundation::trimmedSpacesAndTabs(tags.genre);
  if (m4b || equalsIgnoringAsciiCase(genre, "audiobook") ||
      equalsIgnoringAsciiCase(genre, "audiobooks")) {
    return MediaType::AudioBook;
  }
  // Audiobook is decided first, so a podcast-tagged ".m4b" is still an AudioBook.
  return tags.podcast ? MediaType::Podcast : MediaType::Music;
}

}  // namespace platform::media
