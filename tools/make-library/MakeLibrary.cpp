/*
 * Parses the arguments, prints help, or makes a library. With a song count it streams a generated
 * library through ProgressSink into a LibraryWriter; otherwise it reads a description file whole,
 * parses it and writes it. Bad arguments and description errors return kExitBadInput, while any
 * other exception while writing returns kExitCannotWrite.
 */
#include "tools/make-library/MakeLibrary.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/foundation/Log.h"
#include "tools/make-library/DescriptionError.h"
#include "tools/make-library/DescriptionReader.h"
#include "tools/make-library/LibraryGenerator.h"
#include "tools/make-library/LibraryWriter.h"
#include "tools/make-library/MakeLibraryOptions.h"

namespace orvane::tools {
namespace {

using platform::foundation::Log;

constexpr std::string_view kCategory = "make-library";

// Reports every so many songs of a big library, so a long run shows it is moving.
class ProgressSink final : public LibrarySink {
 public:
  // Reports every 1000 songs, or every twentieth of the total when larger: 100,000 songs report
  // every 5,000. step_ is never zero, so the modulo below is defined.
  ProgressSink(LibrarySink& inner, std::size_t total)
      : inner_(inner), total_(total), step_(std::max<std::size_t>(1000, total / 20)) {}

  void addSong(const SongDescription& song, std::uint64_t melody) override {
    inner_.addSong(song, melody);
    if (++done_ % step_ == 0) {
      Log::info(kCategory, std::to_string(done_) + " of " + std::to_string(total_) + " songs");
    }
  }
  void addPlaylist(const PlaylistDescription& playlist) override { inner_.addPlaylist(playlist); }
  void addDamagedFile(const DamagedFileDescription& damaged) override {
    inner_.addDamagedFile(damaged);
  }

 private:
  LibrarySink& inner_;
  std::size_t total_;
  std::size_t step_;
  std::size_t done_ = 0;
};

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // Failing to open or to copy becomes a DescriptionError, so it is reported as bad input naming
  // the path.
  if (!file || !(text << file.rdbuf())) {
    throw DescriptionError("cannot read the description " + path.string());
  }
  return text.str();
}

int writeDescribed(const MakeLibraryOptions& options) {
  LibraryDescription library;
  // Only description errors are caught here; write errors go on to runMakeLibrary's handler.
  try {
    library = readLibraryDescription(readWholeFile(options.description));
  } catch (const DescriptionError& error) {
    Log::error(kCategory, options.description.string() + ": " + error.what());
    return kExitBadInput;
  }
  writeLibrary(library, options.out, options.force);
  Log::info(kCategory, "wrote " + std::to_string(library.songs.size()) + " songs, " +
                           std::to_string(library.playlists.size()) + " playlists and " +
                           std::to_string(library.damagedFiles.size()) + " damaged files to " +
                           options.out.string());
  return kExitWritten;
}

int writeGenerated(const MakeLibraryOptions& options) {
  LibraryWriter writer(options.out, options.force);
  // songCount is set here, since runMakeLibrary calls this only when it is.
  ProgressSink progress(writer, *options.songCount);
  generateLibrary({*options.songCount, options.seed, options.wavSeconds}, progress);
  Log::info(kCategory,
            "wrote " + std::to_string(writer.filesWritten()) + " files to " + options.out.string());
  return kExitWritten;
}

}  // namespace

int runMakeLibrary(std::span<const std::string_view> arguments) {
  const auto parsed = MakeLibraryOptions::parse(arguments);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    Log::error(kCategory, *problem + " (make-library --help tells more)");
    return kExitBadInput;
  }
  const auto& options = std::get<MakeLibraryOptions>(parsed);
  if (options.help) {
    std::fputs(MakeLibraryOptions::usage().c_str(), stdout);
    return kExitWritten;
  }
  try {
    // A given song count selects generation; without one, the description is read.
    return options.songCount ? writeGenerated(options) : writeDescribed(options);
  } catch (const std::exception& error) {
    // Whatever was written stays: it is a new library in a folder that was empty.
    Log::error(kCategory, error.what());
    return kExitCannotWrite;
  }
}

}  // namespace orvane::tools
