/*
 * Tests the journal that records files being read, so that reads cut off by a crash, a kill or a
 * hang are listed as failed on the next start. Each test opens a ReadJournal on a file in a
 * temporary folder and calls beginReading and endReading in some order. It then opens another
 * journal on the same file to see what it reports. A path that never gets endReading stands for a
 * crash. CapturedLog collects warnings so the journal's log lines can be checked, and the last
 * test runs a TagReader through the journal.
 */
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/media/ReadJournal.h"
#include "platform/media/TagFileParser.h"
#include "platform/media/TagReader.h"
#include "tests/platform/media/TagReaderFixture.h"

namespace platform::media {
namespace {

using foundation::Log;
using tagtest::readFile;
using tagtest::writeFile;
using testsupport::TemporaryFolder;
using Paths = std::vector<std::filesystem::path>;

// The log's warnings and errors while it exists.
class CapturedLog {
 public:
  // Installs a sink that keeps warnings and worse and ignores the category. It also keeps the sink
  // it replaced, which the destructor puts back. The lambda captures this, so the sink must not
  // outlive the object.
  CapturedLog() {
    previous_ = Log::setSink([this](Log::Level level, std::string_view, std::string_view line) {
      if (level >= Log::Level::Warning) lines_.emplace_back(line);
    });
  }
  ~CapturedLog() { Log::setSink(std::move(previous_)); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Log::Sink previous_;
  std::vector<std::string> lines_;
};

// A read that ends as Finished must leave no failed path, neither in the running journal nor in
// one reopened from the file.
TEST(ReadJournal, FinishedReadsLeaveNothingBehind) {
  const testsupport::TemporaryFolder folder;
  const auto file = ReadJournal::defaultLocation(folder.path());
  {
    ReadJournal journal(file);
    journal.beginReading("/music/a.mp3");
    journal.endReading("/music/a.mp3", ReadJournal::Outcome::Finished);
    EXPECT_FALSE(journal.failedBefore("/music/a.mp3"));
  }
  ReadJournal reopened(file);
  EXPECT_EQ(reopened.failedPaths(), Paths{});
}

// A crash is a journal that is never told the read ended; the next run opens it anew.
void checkCrashAndRestarts(ReadJournal::Durability durability) {
  const testsupport::TemporaryFolder folder;
  const auto file = folder / "journal";
  // This journal is never closed before the second run opens the file, so the second run sees
  // exactly what the first had recorded mid-read.
  ReadJournal crashed(file, durability);
  crashed.beginReading("/music/fine.mp3");
  crashed.endReading("/music/fine.mp3", ReadJournal::Outcome::Finished);
  crashed.beginReading("/music/crashes.mp3");

  // Captured only from here, so only the second run's findings are counted.
  CapturedLog log;
  {
    ReadJournal secondRun(file);
    EXPECT_TRUE(secondRun.failedBefore("/music/crashes.mp3"));
    EXPECT_FALSE(secondRun.failedBefore("/music/fine.mp3"));
    // Exactly one warning, naming the read that was left open.
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines()[0].find("/music/crashes.mp3"), std::string::npos);
    // The second run reads other files normally.
    secondRun.beginReading("/music/other.mp3");
    secondRun.endReading("/music/other.mp3", ReadJournal::Outcome::Finished);
  }
  // The crash stays listed, the second run's finished read does not appear, and the log count is
  // unchanged: a known failure is logged once, when first found.
  ReadJournal thirdRun(file);
  EXPECT_EQ(thirdRun.failedPaths(), Paths{"/music/crashes.mp3"});
  EXPECT_EQ(log.lines().size(), 1U) << "said once, when it was found";
}

TEST(ReadJournal, AReadCutOffByACrashIsNotTriedAgainAcrossRestarts) {
  for (const auto durability : {ReadJournal::Durability::Disk, ReadJournal::Durability::System}) {
    SCOPED_TRACE(durability == ReadJournal::Durability::Disk ? "to disk" : "to the system");
    checkCrashAndRestarts(durability);
  }
}

// The child must be killed by SIGKILL right after beginReading, so no destructor or cleanup runs;
// the record has to be on disk already.
TEST(ReadJournal, SurvivesTheProcessBeingKilledMidRead) {
  // The child re-runs this test alone, since other tests may have left reader threads;
  // it finds the parent's folder in the environment it inherits.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Both processes must use the same folder: the child re-runs this test, finds the variable, and
  // takes the inherited branch.
  constexpr const char* kFolderVariable = "ORVANE_TEST_KILLED_JOURNAL_FOLDER";
  std::optional<testsupport::TemporaryFolder> ownFolder;
  std::filesystem::path folder;
  if (const char* inherited = std::getenv(kFolderVariable)) {
    folder = inherited;
  } else {
    // Only the parent owns the folder, so it is removed when the parent's test ends, not when the
    // child dies.
    folder = ownFolder.emplace().path();
    ::setenv(kFolderVariable, folder.c_str(), 1);
  }
  const auto file = folder / "journal";
  EXPECT_EXIT(
      {
        ReadJournal journal(file);
        journal.beginReading("/music/kills.mp3");
        std::raise(SIGKILL);
      },
      testing::KilledBySignal(SIGKILL), "");
  ::unsetenv(kFolderVariable);
  // A fresh journal in the parent must list the path the killed child began.
  EXPECT_EQ(ReadJournal(file).failedPaths(), Paths{"/music/kills.mp3"});
}

TEST(ReadJournal, OnlyTheReadsUnderWayAtTheCrashAreListed) {
  const testsupport::TemporaryFolder folder;
  const auto file = folder / "journal";
  ReadJournal crashed(file);
  crashed.beginReading("/music/a.mp3");
  crashed.beginReading("/music/b.mp3");
  crashed.beginReading("/music/c.mp3");
  crashed.endReading("/music/b.mp3", ReadJournal::Outcome::Finished);
  crashed.endReading("/music/a.mp3", ReadJournal::Outcome::Finished);
  crashed.beginReading("/music/d.mp3");

  // Reads may overlap and end in any order; only c and d, still open at the end, are listed. The
  // extra parentheses keep the braced list's comma out of the macro's argument split.
  EXPECT_EQ(ReadJournal(file).failedPaths(), (Paths{"/music/c.mp3", "/music/d.mp3"}));
}

TEST(ReadJournal, HungReadsAreListedAtOnceAndForgettingUndoesIt) {
  const testsupport::TemporaryFolder folder;
  const auto file = folder / "journal";
  {
    ReadJournal journal(file);
    journal.beginReading("/music/slow.flac");
    // A Hung outcome counts as failed at once, in the same run.
    journal.endReading("/music/slow.flac", ReadJournal::Outcome::Hung);
    EXPECT_TRUE(journal.failedBefore("/music/slow.flac"));
  }
  {
    ReadJournal journal(file);
    EXPECT_EQ(journal.failedPaths(), Paths{"/music/slow.flac"});
    // Forgetting clears the path in memory and on disk, as the third open shows.
    journal.forget("/music/slow.flac");
    EXPECT_FALSE(journal.failedBefore("/music/slow.flac"));
  }
  EXPECT_EQ(ReadJournal(file).failedPaths(), Paths{});
}

TEST(ReadJournal, PathsWithAnyBytesSurvive) {
  const testsupport::TemporaryFolder folder;
  const auto file = folder / "journal";
  // Includes a line break, a percent sign, a tab, non-ASCII text, a path that looks like a journal
  // record, and a relative path.
  const Paths odd = {"/music/line\nbreak.mp3",     "/music/100%.mp3",
                     "/music/tab\there.mp3",       "/music/ünïcödé ✓.mp3",
                     "/music/failed /music/x.mp3", "relative/song.mp3"};
  {
    ReadJournal journal(file);
    for (const auto& path : odd)
      journal.beginReading(path);
  }
  // failedPaths returns paths sorted by their native byte strings.
  Paths expected = odd;
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return a.native() < b.native(); });
  EXPECT_EQ(ReadJournal(file).failedPaths(), expected);
}

TEST(ReadJournal, DamagedContentIsIgnoredWithALogLine) {
  struct Case {
    std::string name;
    std::string content;
    Paths failed;
  } cases[] = {
      {"random bytes", std::string("\x00\xFF\x13garbage\n\x80\x81", 13), {}},
      {"no header", "failed /music/a.mp3\n", {"/music/a.mp3"}},
      {"bad lines among good ones",
       "orvane read journal 1\nfailed /music/a.mp3\nwhat is this\nfailed \n"
       "failed /music/%zz.mp3\nfailed /music/%00.mp3\nreading /music/b.mp3\n",
       {"/music/a.mp3", "/music/b.mp3"}},
      {"a last line cut off while written", "orvane read journal 1\nreading /music/a.m", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::TemporaryFolder folder;
    const auto file = folder / "journal";
    writeFile(file, c.content);
    CapturedLog log;
    ReadJournal journal(file);
    EXPECT_EQ(journal.failedPaths(), c.failed);
    bool mentioned = false;
    for (const auto& line : log.lines())
      mentioned |= line.find("unreadable") != std::string::npos;
    // At least one captured line must contain "unreadable".
    EXPECT_TRUE(mentioned);
    // Rewritten clean, so the next start says nothing.
    CapturedLog quiet;
    EXPECT_EQ(ReadJournal(file).failedPaths(), c.failed);
    EXPECT_EQ(quiet.lines(), std::vector<std::string>{});
  }
}

// The journal file's parent is a regular file, so nothing can be written. Failures must still be
// tracked in memory, a warning logged, and the blocking file left untouched.
TEST(ReadJournal, AJournalThatCannotBeWrittenStillGuardsThisRun) {
  const testsupport::TemporaryFolder folder;
  writeFile(folder / "not-a-folder", "x");
  CapturedLog log;
  ReadJournal journal(folder / "not-a-folder" / "journal");
  journal.beginReading("/music/slow.mp3");
  journal.endReading("/music/slow.mp3", ReadJournal::Outcome::Hung);
  EXPECT_TRUE(journal.failedBefore("/music/slow.mp3"));
  EXPECT_FALSE(log.lines().empty());
  EXPECT_EQ(readFile(folder / "not-a-folder"), "x");
}

TEST(ReadJournal, TheGuardedReadSkipsFilesThatFailedBefore) {
  const testsupport::TemporaryFolder folder;
  const auto song = tagtest::copyTemplate(folder, "mp3");
  auto calls = std::make_shared<std::atomic<int>>(0);
  // Wraps the real parser in a counter, so the test can see whether the file was opened at all.
  const TagReader reader({}, [calls](const auto& path, const auto& limits) {
    ++*calls;
    return parseTagFile(path, limits);
  });
  {
    ReadJournal crashed(folder / "journal");
    // The journal is destroyed with the read still open, which leaves the path recorded as a
    // crash.
    crashed.beginReading(song);
  }
  ReadJournal journal(folder / "journal");
  const TagReadResult skipped = reader.read(song, journal);
  ASSERT_TRUE(std::holds_alternative<ReadFailure>(skipped));
  EXPECT_EQ(std::get<ReadFailure>(skipped).kind, ReadFailure::Kind::FailedBefore);
  EXPECT_EQ(std::get<ReadFailure>(skipped).reason,
            "the reader crashed or hung on this file before");
  // A file listed as failed is refused without calling the parser.
  EXPECT_EQ(*calls, 0);

  journal.forget(song);
  // Once forgotten, the file is parsed once, and the finished read leaves it off the list.
  EXPECT_TRUE(std::holds_alternative<SongTags>(reader.read(song, journal)));
  EXPECT_EQ(*calls, 1);
  EXPECT_FALSE(journal.failedBefore(song));
}

}  // namespace
}  // namespace platform::media
