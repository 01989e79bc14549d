#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/shell/AppServices.h"
#include "app/shell/CommandLine.h"
#include "app/shell/DemoLibrary.h"
#include "app/shell/LibrarySummary.h"
#include "app/shell/TerminalPlayback.h"
#include "platform/audio/MpvAudioOutput.h"
#include "platform/foundation/BlockingRunLoop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/media/MediaLibrary.h"

namespace {

namespace fs = std::filesystem;
using platform::foundation::StandardDirectories;

// Until the window exists the program scans the library and says what it holds.
int summarizeLibrary(const orvane::CommandLine& options) {
  const StandardDirectories directories = StandardDirectories::resolve(options.dataDirectory);
  StandardDirectories::setCurrent(directories);
  fs::path music = options.library.value_or(directories.music);
  std::error_code error;
  if (options.library && !fs::is_directory(music, error)) {
    std::fprintf(stderr, "orvane: there is no music folder at %s\n", music.c_str());
    return 1;
  }
  fs::path index = directories.data;
  // Something to look at before one's own music is there, indexed apart from it.
  if (options.demo || (!options.library && !orvane::DemoLibrary::holdsMusic(music))) {
    if (!options.demo)
      std::printf(
          "There is no music in %s yet, so here is the demo library. "
          "Choose another folder with --library DIR.\n",
          music.c_str());
    music = orvane::DemoLibrary::ensure(directories.data);
    index = directories.data / "Demo Index";
  }
  std::printf("Orvane: the music in %s\n", music.c_str());
  std::fflush(stdout);
  const auto library = platform::media::MediaLibrary::open(
      {.musicFolder = music, .dataFolder = index, .cacheFolder = directories.cache});
  for (const auto& problem : library->problems())
    std::fprintf(stderr, "orvane: %s\n", problem.c_str());
  const auto report = library->scanAndWait([](const platform::media::ScanProgress& progress) {
    if (progress.walking) {
      std::fprintf(stderr, "\rLooking for music: %zu files", progress.filesSeen);
    } else {
      std::fprintf(stderr, "\rReading tags: %zu of %zu files   ", progress.filesRead,
                   progress.total);
    }
  });
  std::fputs("\r\033[K", stderr);
  std::fputs(orvane::librarySummary(*library->snapshot(), report).c_str(), stdout);
  std::puts("(The window is still to come.)");
  return report.error.empty() ? 0 : 1;
}

// A file or stream given on the command line plays in the terminal until it ends.
int playLocation(const orvane::CommandLine& options) {
  const std::string& location = *options.url;
  if (location.starts_with("orvane:")) {
    std::fprintf(stderr, "orvane: %s links open in the window, which is still to come\n",
                 location.c_str());
    return 2;
  }
  const StandardDirectories directories = StandardDirectories::resolve(options.dataDirectory);
  auto loop = std::make_shared<platform::foundation::BlockingRunLoop>();
  platform::foundation::RunLoop::setMain(loop);
  int status = 1;
  {
    auto services =
        orvane::AppServices::start({.musicFolder = options.library.value_or(directories.music),
                                    .directories = directories,
                                    .output = std::make_shared<platform::audio::MpvAudioOutput>()});
    status = orvane::TerminalPlayback::play(*services, *loop, location);
  }
  platform::foundation::RunLoop::setMain(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto parsed = orvane::CommandLine::parse(arguments);
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "orvane: %s\n", message->c_str());
    return 2;
  }
  const auto& options = std::get<orvane::CommandLine>(parsed);
  if (options.help) {
    std::fputs(orvane::CommandLine::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(orvane::CommandLine::versionText().c_str(), stdout);
    return 0;
  }
  try {
    return options.url ? playLocation(options) : summarizeLibrary(options);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "orvane: %s\n", failure.what());
    return 1;
  }
}
