// The system player handed a 100,000-song queue, as when "Shuffle All" plays the whole
// library: the queue descriptor made from the collection, the queue set, and its play order
// shuffled by songs (or by albums); and that queue written to the state file, as after every
// change of item (CPU time: the main thread's share, taking the state; wall time: until the
// writer thread has the file on disk). The songs are made in memory, 10 to an album; nothing
// is played, so the output is a virtual one that is never opened.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/AudioSession.h"
#include "platform/audio/VirtualAudioOutput.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "platform/media/Collection.h"
#include "platform/media/SystemPlayer.h"

namespace {

using platform::media::CollectionPtr;
using platform::media::Item;
using platform::media::ItemData;
using platform::media::ItemPtr;
using platform::media::QueueDescriptor;
using platform::media::ShuffleMode;
using platform::media::SystemPlayer;

constexpr std::size_t kSongs = 100'000;

CollectionPtr makeSongs() {
  std::vector<ItemPtr> items;
  items.reserve(kSongs);
  for (std::size_t i = 0; i < kSongs; ++i) {
    auto data = std::make_shared<ItemData>();
    data->persistentID = 1 + i;
    data->path = "/music/song" + std::to_string(i) + ".flac";
    data->tags.title = "Song " + std::to_string(i);
    data->tags.duration = 200;
    data->albumPersistentID = 1 + i / 10;
    items.push_back(
        std::make_shared<Item>(std::move(data), std::make_shared<platform::media::UserState>()));
  }
  return std::make_shared<platform::media::Collection>(platform::media::Grouping::Title, 0,
                                                       std::move(items));
}

void setShuffledQueue(benchmark::State& state, ShuffleMode mode) {
  platform::foundation::RunLoop::setMain(std::make_shared<platform::foundation::VirtualRunLoop>());
  const CollectionPtr songs = makeSongs();
  auto player =
      SystemPlayer::create({.output = std::make_shared<platform::audio::VirtualAudioOutput>(),
                            .random = std::make_shared<platform::foundation::SeededRandomSource>(1),
                            .session = std::make_shared<platform::audio::AudioSession>()});
  player->setShuffleMode(mode);
  for (auto _ : state) {
    QueueDescriptor descriptor(songs);
    descriptor.setStartItem(songs->items()[kSongs / 2]);
    player->setQueueWithDescriptor(descriptor);
    benchmark::DoNotOptimize(player->nowPlayingItemAtIndex(1));
  }
  state.counters["songs"] = static_cast<double>(player->numberOfItems());
  player.reset();
  platform::foundation::RunLoop::setMain(nullptr);
}

void BM_SetQueueShufflingSongs(benchmark::State& state) {
  setShuffledQueue(state, ShuffleMode::songs);
}

void BM_SetQueueShufflingAlbums(benchmark::State& state) {
  setShuffledQueue(state, ShuffleMode::albums);
}

void BM_SaveQueueState(benchmark::State& state) {
  platform::foundation::RunLoop::setMain(std::make_shared<platform::foundation::VirtualRunLoop>());
  std::string folder =
      (std::filesystem::temp_directory_path() / "orvane-bench-player-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const CollectionPtr songs = makeSongs();
  auto player =
      SystemPlayer::create({.output = std::make_shared<platform::audio::VirtualAudioOutput>(),
                            .stateFile = std::filesystem::path(folder) / "player.json",
                            .random = std::make_shared<platform::foundation::SeededRandomSource>(1),
                            .session = std::make_shared<platform::audio::AudioSession>()});
  player->setShuffleMode(ShuffleMode::songs);
  player->setQueueWithDescriptor(QueueDescriptor(songs));
  for (auto _ : state)
    player->saveState();
  state.counters["bytes"] = static_cast<double>(
      std::filesystem::file_size(std::filesystem::path(folder) / "player.json"));
  player.reset();
  std::filesystem::remove_all(folder);
  platform::foundation::RunLoop::setMain(nullptr);
}

}  // namespace

BENCHMARK(BM_SetQueueShufflingSongs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetQueueShufflingAlbums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveQueueState)->Unit(benchmark::kMillisecond);
