// The program's start on a generated music folder of 100,000 songs whose database exists:
// the time from starting `orvane --screenshot` until it has drawn the first rows of the Songs
// list and begun writing them to a PNG, and the program's peak resident memory with its rescan
// of the folder (which starts once the first rows are shown) included.
//
// The database is made once, untimed, by a scan in this process.

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "bench/BenchMusicFolder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardDirectories.h"
#include "platform/media/MediaLibrary.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using orvane::bench::DataFolder;
using orvane::bench::musicFolder;
using platform::foundation::Log;
using platform::foundation::StandardDirectories;

// A data folder for the program, holding the database of the music folder.
const fs::path& scannedDataFolder() {
  static const std::unique_ptr<DataFolder> folder = [] {
    auto made = std::make_unique<DataFolder>();
    const auto directories = StandardDirectories::resolve(made->options().dataFolder);
    Log::warning("bench", "scanning " + musicFolder().string() + " once, untimed");
    const auto report = platform::media::MediaLibrary::open({.musicFolder = musicFolder(),
                                                             .dataFolder = directories.data,
                                                             .cacheFolder = directories.cache})
                            ->scanAndWait();
    if (report.cancelled || !report.error.empty())
      throw std::runtime_error("the scan stopped: " + report.error);
    return made;
  }();
  static const fs::path root = folder->options().dataFolder;
  return root;
}

struct Run {
  double seconds = 0;
  double peakMegabytes = 0;
};

// Runs the program to its screenshot and waits for it.
Run runProgram(const std::string& size) {
  const fs::path picture = scannedDataFolder().parent_path() / "first-rows.png";
  std::vector<std::string> arguments = {ORVANE_PROGRAM,
                                        "--library",
                                        musicFolder().string(),
                                        "--data-dir",
                                        scannedDataFolder().string(),
                                        "--screenshot",
                                        picture.string(),
                                        "--size",
                                        size};
  std::vector<char*> argv;
  for (auto& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  std::error_code ignored;
  fs::remove(picture, ignored);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error(std::string("cannot start ") + ORVANE_PROGRAM);
  // The clock stops when the picture appears, before the program has saved and let go of
  // its state.
  std::optional<std::chrono::steady_clock::time_point> shown;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    if (ended < 0) throw std::runtime_error("lost the program");
    if (!shown && fs::exists(picture, ignored)) shown = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto end = shown.value_or(std::chrono::steady_clock::now());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the program failed to draw its first rows");
  return {std::chrono::duration<double>(end - start).count(),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void FirstRows(benchmark::State& state, const std::string& size) {
  scannedDataFolder();
  double peak = 0;
  for (auto _ : state) {
    const Run run = runProgram(size);
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMegabytes);
  }
  state.counters["peak_MB"] = peak;
}

BENCHMARK_CAPTURE(FirstRows, Phone, std::string("390x844"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(FirstRows, Desktop, std::string("1280x800"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
