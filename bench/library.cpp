// The media library on a generated music folder of 100,000 songs (see BenchMusicFolder.h):
// the first scan, a rescan of the unchanged folder, opening the library from its databases,
// its resident memory, and the albums and title-search queries that the screens make.
//
// The databases live in temporary folders removed at exit; the first scan's are the ones
// that the later benchmarks open, and when the first scan is filtered out an untimed scan
// makes them.
//
// Scans and loading run on the library's own threads: their CPU time is the process's.

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/BenchMusicFolder.h"
#include "platform/foundation/Log.h"
#include "platform/media/LibrarySnapshot.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/Query.h"

namespace {

using orvane::bench::DataFolder;
using orvane::bench::musicFolder;
using orvane::bench::residentMegabytes;
using platform::foundation::Log;
using platform::media::LibrarySnapshot;
using platform::media::MediaLibrary;
using platform::media::PropertyPredicate;
using platform::media::Query;
using platform::media::ScanReport;
using platform::media::SnapshotSource;

constexpr std::string_view kCategory = "bench";
// A word of many generated titles, in lower case to go through case folding.
constexpr const char* kTitleWord = "river";

void checkScan(const ScanReport& report) {
  if (report.cancelled || !report.error.empty())
    throw std::runtime_error("the scan stopped: " + report.error);
}

// Databases of a scanned music folder, made by the first scan (or here, untimed).
std::unique_ptr<DataFolder>& scannedSlot() {
  static std::unique_ptr<DataFolder> folder;
  return folder;
}

const DataFolder& scannedData() {
  auto& folder = scannedSlot();
  if (!folder) {
    Log::warning(kCategory, "scanning " + musicFolder().string() + " once, untimed");
    auto made = std::make_unique<DataFolder>();
    checkScan(MediaLibrary::open(made->options())->scanAndWait());
    folder = std::move(made);
  }
  return *folder;
}

// The library loaded from the scanned databases, shared by the query benchmarks.
const std::shared_ptr<MediaLibrary>& loadedLibrary() {
  static const std::shared_ptr<MediaLibrary> library = MediaLibrary::open(scannedData().options());
  return library;
}

// The loaded library's songs and playlists in a new snapshot, before any ordering or grouping
// has been computed: what a query meets first after each scan.
class FreshSnapshot final : public SnapshotSource {
 public:
  explicit FreshSnapshot(const LibrarySnapshot& loaded) {
    const auto& all = loaded.allItems();
    const auto split = all.begin() + static_cast<std::ptrdiff_t>(loaded.libraryItemCount());
    LibrarySnapshot::Contents contents{
        {all.begin(), split}, {split, all.end()}, loaded.playlists()};
    snapshot_ = std::make_shared<LibrarySnapshot>(std::move(contents),
                                                  platform::media::TitleOrder::current());
  }
  std::shared_ptr<const LibrarySnapshot> snapshot() const override { return snapshot_; }

 private:
  std::shared_ptr<const LibrarySnapshot> snapshot_;
};

// Runs a benchmark's body, turning a failure into a skipped benchmark with the reason.
template <typename Body>
void guarded(benchmark::State& state, Body body) {
  try {
    body();
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
  }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The albums screen: the albums with their songs, and the index of their sections.
struct AlbumsAnswer {
  double albums = 0;
  double sections = 0;
};
AlbumsAnswer albumsQuery(const std::shared_ptr<const SnapshotSource>& source) {
  const Query query = Query::albums(source);
  const auto collections = query.collections();
  const auto sections = query.collectionSections();
  benchmark::DoNotOptimize(collections.data());
  return {static_cast<double>(collections.size()), static_cast<double>(sections.size())};
}

// The search field: songs whose title holds a word.
double titleSearch(const std::shared_ptr<const SnapshotSource>& source) {
  Query query = Query::songs(source);
  query.addFilterPredicate(PropertyPredicate::contains("title", kTitleWord));
  const auto items = query.items();
  benchmark::DoNotOptimize(items.data());
  return static_cast<double>(items.size());
}

void FirstScan(benchmark::State& state) {
  guarded(state, [&] {
    musicFolder();
    ScanReport report;
    double seconds = 0;
    for (auto _ : state) {
      state.PauseTiming();
      auto folder = std::make_unique<DataFolder>();
      auto library = MediaLibrary::open(folder->options());
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      report = library->scanAndWait();
      seconds = secondsSince(start);
      state.PauseTiming();
      library.reset();
      checkScan(report);
      if (!scannedSlot()) scannedSlot() = std::move(folder);
      state.ResumeTiming();
    }
    const auto files = static_cast<double>(report.added + report.failures.size());
    state.counters["files"] = files;
    state.counters["failures"] = static_cast<double>(report.failures.size());
    state.counters["files_per_s"] = files / seconds;
    state.SetLabel(musicFolder().string());
  });
}
BENCHMARK(FirstScan)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void RescanUnchanged(benchmark::State& state) {
  guarded(state, [&] {
    const auto library = MediaLibrary::open(scannedData().options());
    ScanReport report;
    for (auto _ : state) {
      report = library->scanAndWait();
      checkScan(report);
    }
    if (report.added + report.updated + report.removed != 0)
      throw std::runtime_error("the rescan found changes in a folder that did not change");
    state.counters["unchanged"] = static_cast<double>(report.unchanged);
  });
}
BENCHMARK(RescanUnchanged)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// MediaLibrary::open on existing databases: both opened and checked, every song read, and
// the snapshot built.
void OpenScannedLibrary(benchmark::State& state) {
  guarded(state, [&] {
    const MediaLibrary::Options options = scannedData().options();
    std::size_t songs = 0;
    for (auto _ : state) {
      auto library = MediaLibrary::open(options);
      state.PauseTiming();
      songs = library->snapshot()->libraryItemCount();
      library.reset();
      state.ResumeTiming();
    }
    state.counters["songs"] = static_cast<double>(songs);
  });
}
BENCHMARK(OpenScannedLibrary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Resident memory with the library open (and, the second figure, once its title order,
// groupings and search keys exist), measured after handing freed memory back to the
// system; `growth_MB` leaves out what the process held before.
void LoadedLibraryMemory(benchmark::State& state) {
  guarded(state, [&] {
    const MediaLibrary::Options options = scannedData().options();
    double before = 0;
    double loaded = 0;
    double used = 0;
    for (auto _ : state) {
      malloc_trim(0);
      before = residentMegabytes();
      auto library = MediaLibrary::open(options);
      loaded = residentMegabytes();
      albumsQuery(library);
      titleSearch(library);
      used = residentMegabytes();
    }
    state.counters["rss_MB"] = loaded;
    state.counters["growth_MB"] = loaded - before;
    state.counters["rss_after_queries_MB"] = used;
  });
}
BENCHMARK(LoadedLibraryMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A query on a snapshot that has computed nothing yet: the title order, the groupings or the
// search keys it needs are made within the timed query, as after every scan.
template <typename Run>
void firstQuery(benchmark::State& state, Run run) {
  guarded(state, [&] {
    const auto loaded = loadedLibrary()->snapshot();
    std::shared_ptr<FreshSnapshot> source;
    for (auto _ : state) {
      state.PauseTiming();
      source.reset();
      source = std::make_shared<FreshSnapshot>(*loaded);
      state.ResumeTiming();
      run(source);
    }
  });
}

void AlbumsQueryFirst(benchmark::State& state) {
  AlbumsAnswer answer;
  firstQuery(state, [&](const auto& source) { answer = albumsQuery(source); });
  state.counters["albums"] = answer.albums;
  state.counters["sections"] = answer.sections;
}
BENCHMARK(AlbumsQueryFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

void AlbumsQuery(benchmark::State& state) {
  guarded(state, [&] {
    const std::shared_ptr<const SnapshotSource> source = loadedLibrary();
    AlbumsAnswer answer = albumsQuery(source);  // the groupings are made once per snapshot
    for (auto _ : state)
      answer = albumsQuery(source);
    state.counters["albums"] = answer.albums;
    state.counters["sections"] = answer.sections;
  });
}
BENCHMARK(AlbumsQuery)->Unit(benchmark::kMillisecond);

void TitleContainsQueryFirst(benchmark::State& state) {
  double matches = 0;
  firstQuery(state, [&](const auto& source) { matches = titleSearch(source); });
  state.counters["matches"] = matches;
}
BENCHMARK(TitleContainsQueryFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

void TitleContainsQuery(benchmark::State& state) {
  guarded(state, [&] {
    const std::shared_ptr<const SnapshotSource> source = loadedLibrary();
    double matches = titleSearch(source);  // the search keys are made once per snapshot
    for (auto _ : state)
      matches = titleSearch(source);
    state.counters["matches"] = matches;
  });
}
BENCHMARK(TitleContainsQuery)->Unit(benchmark::kMillisecond);

}  // namespace
