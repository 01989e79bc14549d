// The application's sorts on a large library: every song sort type over 100,000 songs,
// every album sort type over 10,000 albums, the shuffle by groupings, and ranking 5,000
// search results. The release-date sorts run once with the year (the setting off, its
// default) and once with full dates.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/model/HVMediaSortingManager.h"
#include "app/store/SettingsRegistry.h"
#include "bench/SortingLibrary.h"
#include "platform/foundation/RandomSource.h"

namespace {

using orvane::HVMediaSortingManager;
using orvane::SettingsRegistry;
using platform::foundation::SeededRandomSource;
using platform::media::CollectionPtr;
using platform::media::Grouping;
using platform::media::ItemPtr;

// Built once on first use and shared by every benchmark, so generating the songs is never timed.
const std::vector<ItemPtr>& songs() {
  static const std::vector<ItemPtr> made = orvane::bench::makeSongs(100'000);
  return made;
}

const std::vector<CollectionPtr>& albums() {
  // Calling songs() here makes sure the songs exist before the albums are made from them.
  static const std::vector<CollectionPtr> made = orvane::bench::makeAlbums(songs());
  return made;
}

// Search results: every song whose title holds "love" somewhere, up to 5,000.
const std::vector<ItemPtr>& searchResults() {
  static const std::vector<ItemPtr> made = [] {
    std::vector<ItemPtr> results;
    for (const ItemPtr& song : songs()) {
      const std::string& title = song->data().tags.title;
      // A song is taken if its title contains "ove", or else whenever the count so far is a
      // multiple of three; the first song is therefore always taken, because the count is then 0.
      if (title.find("ove") != std::string::npos || results.size() % 3 == 0)
        results.push_back(song);
      // The list stops at 5,000 and is shorter only if the songs run out first.
      if (results.size() == 5'000) break;
    }
    return results;
  }();
  return made;
}

void withReleaseDates(benchmark::State& state) {
  // Only in memory: the defaults store is never synchronised here.
  SettingsRegistry::setBool(SettingsRegistry::kShowReleaseDate, state.range(1) != 0);
}

void SortSongs(benchmark::State& state) {
  const auto sortType = static_cast<std::uint64_t>(state.range(0));
  withReleaseDates(state);
  const auto& list = songs();
  // With a fixed seed, sort types that use randomness see the same sequence on every run, although
  // the source keeps advancing from one iteration to the next.
  SeededRandomSource random(1);
  for (auto _ : state) {
    auto sorted = HVMediaSortingManager::sortedItemsForOv(list, sortType, false, random);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
BENCHMARK(SortSongs)
    ->ArgNames({"sortType", "releaseDate"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0}})
    ->Args({6, 1})
    ->Unit(benchmark::kMillisecond);

void SortAlbums(benchmark::State& state) {
  const auto sortType = static_cast<std::uint64_t>(state.range(0));
  withReleaseDates(state);
  const auto& list = albums();
  SeededRandomSource random(1);
  for (auto _ : state) {
    auto sorted = HVMediaSortingManager::sortedCollectionsForOv(list, Grouping::Album, sortType,
                                                                false, random);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
BENCHMARK(SortAlbums)
    ->ArgNames({"sortType", "releaseDate"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0}})
    ->Args({6, 1})
    ->Unit(benchmark::kMillisecond);

// Shuffles the whole 100,000-song list, and the items-processed counter turns the timing into
// songs per second.
void RandomizedByGrouping(benchmark::State& state) {
  const auto& list = songs();
  SeededRandomSource random(1);
  for (auto _ : state) {
    auto shuffled = HVMediaSortingManager::randomizedItemsByGrouping(list, random);
    benchmark::DoNotOptimize(shuffled.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
BENCHMARK(RandomizedByGrouping)->Unit(benchmark::kMillisecond);

void RankSearchResults(benchmark::State& state) {
  const auto& list = searchResults();
  for (auto _ : state) {
    // Ranking needs no random source; it orders the prebuilt results against the word "love" in
    // their titles.
    auto ranked = HVMediaSortingManager::sortedResults(list, "title", "love");
    benchmark::DoNotOptimize(ranked.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
BENCHMARK(RankSearchResults)->Unit(benchmark::kMillisecond);

}  // namespace
