// The reader thread: a read that hangs is given up on, and the reader moves on.

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/media/ReadJournal.h"
#include "platform/media/TagReader.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using namespace std::chrono_literals;
using Kind = ReadFailure::Kind;

// A parse step that blocks until the test opens its gate, like a read stuck in a loop.
// Everything it touches is shared, since it outlives the read that gave up on it.
struct StuckParse {
  // Fulfilled by the destructor, which releases each thread still blocked in parse().
  std::promise<void> gate;
  // Shared so that every copy of the parse function waits on the same gate.
  std::shared_future<void> opened = gate.get_future().share();
  // These count parse starts and record whether any parse got past the gate. They are held by
  // shared_ptr, so the lambda's copies stay valid after this struct is gone.
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> returned = std::make_shared<std::atomic<bool>>(false);

  TagReader::Parse parse() const {
    return [opened = opened, calls = calls, returned = returned](const auto&, const auto&) {
      ++*calls;
      opened.wait();
      *returned = true;
      return TagReadResult(SongTags{});
    };
  }
  // Opens the gate at scope exit so the reader's abandoned thread can finish.
  ~StuckParse() { gate.set_value(); }
};

// 20 ms is far shorter than the gate stays shut, so each read through StuckParse times out.
ReadLimits shortCap(std::size_t maxStuckReads = 4) {
  ReadLimits limits;
  limits.maxReadTime = 20ms;
  limits.maxStuckReads = maxStuckReads;
  return limits;
}

Kind failureKind(const TagReadResult& result) {
  const auto* failure = std::get_if<ReadFailure>(&result);
  if (failure == nullptr) {
    // Returns ReaderFailed after recording the failure so the caller's comparison still runs; the
    // test has already failed here.
    ADD_FAILURE() << "the read succeeded";
    return Kind::ReaderFailed;
  }
  return failure->kind;
}

TEST(TagReaderTimeCap, AStuckReadIsGivenUpWhileItIsStillStuck) {
  const StuckParse stuck;
  const TagReader reader(shortCap(), stuck.parse());
  const TagReadResult result = reader.read("/music/hangs.mp3");
  EXPECT_EQ(failureKind(result), Kind::TookTooLong);
  EXPECT_EQ(std::get<ReadFailure>(result).reason, "reading took too long");
  // Still false, because read returned while the parse thread stayed blocked.
  EXPECT_FALSE(*stuck.returned);
  EXPECT_EQ(reader.stuckReads(), 1U);
}

TEST(TagReaderTimeCap, ReadsAreRefusedWhileTooManyAreStuck) {
  const StuckParse stuck;
  const TagReader reader(shortCap(1), stuck.parse());
  // With maxStuckReads 1, a single stuck read is enough to refuse the next.
  EXPECT_EQ(failureKind(reader.read("/music/first.mp3")), Kind::TookTooLong);
  EXPECT_EQ(failureKind(reader.read("/music/second.mp3")), Kind::TooManyStuck);
  EXPECT_EQ(*stuck.calls, 1) << "the refused read must not start";
  // Copies share the count; other readers do not.
  const TagReader copy = reader;
  EXPECT_EQ(failureKind(copy.read("/music/third.mp3")), Kind::TooManyStuck);
  // A separate reader with its own count still starts its read and times out.
  const StuckParse other;
  EXPECT_EQ(failureKind(TagReader(shortCap(1), other.parse()).read("/music/x.mp3")),
            Kind::TookTooLong);
}

TEST(TagReaderTimeCap, AHungFileIsKeptInTheJournal) {
  const testsupport::TemporaryFolder folder;
  const auto journalFile = folder / "journal";
  const StuckParse stuck;
  const TagReader reader(shortCap(), stuck.parse());
  {
    ReadJournal journal(journalFile);
    // Reading through the journal records the timeout under this path.
    EXPECT_EQ(failureKind(reader.read("/music/hangs.mp3", journal)), Kind::TookTooLong);
    EXPECT_TRUE(journal.failedBefore("/music/hangs.mp3"));
    // Not tried again, not even started.
    EXPECT_EQ(failureKind(reader.read("/music/hangs.mp3", journal)), Kind::FailedBefore);
    EXPECT_EQ(*stuck.calls, 1);
  }
  // Reopened after the first journal was destroyed at the end of the block, so the failed path
  // must have been kept in the file.
  ReadJournal afterRestart(journalFile);
  EXPECT_EQ(afterRestart.failedPaths(), std::vector<std::filesystem::path>{"/music/hangs.mp3"});
}

TEST(TagReaderTimeCap, ExceptionsFromTheParseBecomeFailures) {
  // The parse throws instead of returning, and read is expected to turn that into ReaderFailed
  // with the message in reason.
  const TagReader reader(shortCap(), [](const auto&, const auto&) -> TagReadResult {
    throw std::runtime_error("bad allocation in a frame");
  });
  const TagReadResult result = reader.read("/music/a.mp3");
  EXPECT_EQ(failureKind(result), Kind::ReaderFailed);
  EXPECT_NE(std::get<ReadFailure>(result).reason.find("bad allocation in a frame"),
            std::string::npos);
}

TEST(TagReaderTimeCap, WithoutACapTheReadRunsOnTheCallingThread) {
  ReadLimits limits;
  // 0 ms means no cap, so the parse runs on the caller's thread.
  limits.maxReadTime = 0ms;
  // Held by shared_ptr because the parse function is copied into the reader while the test reads
  // the id afterwards.
  auto readerThread = std::make_shared<std::thread::id>();
  const TagReader reader(limits, [readerThread](const auto&, const auto&) {
    *readerThread = std::this_thread::get_id();
    return TagReadResult(SongTags{});
  });
  EXPECT_TRUE(std::holds_alternative<SongTags>(reader.read("/music/a.mp3")));
  EXPECT_EQ(*readerThread, std::this_thread::get_id());

  // With a cap, even a 10 s one that is never reached, the parse moves to another thread.
  limits.maxReadTime = 10s;
  const TagReader capped(limits, [readerThread](const auto&, const auto&) {
    *readerThread = std::this_thread::get_id();
    return TagReadResult(SongTags{});
  });
  EXPECT_TRUE(std::holds_alternative<SongTags>(capped.read("/music/a.mp3")));
  EXPECT_NE(*readerThread, std::this_thread::get_id());
}

TEST(TagReaderTimeCap, ReadsFromSeveralThreadsAtOnce) {
  const testsupport::TemporaryFolder folder;
  std::vector<std::filesystem::path> paths;
  for (const char* extension : {"mp3", "flac", "ogg", "m4a"}) {
    paths.push_back(tagtest::copyTemplate(folder, extension));
  }
  // One default reader, shared by reference among four concurrent tasks on different formats.
  const TagReader reader;
  std::vector<std::future<TagReadResult>> results;
  for (const auto& path : paths) {
    results.push_back(
        std::async(std::launch::async, [&reader, path] { return reader.read(path); }));
  }
  for (auto& result : results) {
    const SongTags tags = tagtest::tagsOf(result.get());
    // A duration near 1 s shows that each concurrent read parsed the template's real audio.
    EXPECT_NEAR(tags.duration, 1.0, 0.1);
  }
}

}  // namespace
}  // namespace platform::media
