/*
 * Tests the make-library command line in two layers: MakeLibraryOptions::parse, which returns
 * either options or an error message, and runMakeLibrary, whose exit status and log output are
 * checked. The run helper redirects Log into a string for the length of one call so the tests can
 * search the messages. The command tests check that bad input yields kExitBadInput without
 * creating the out folder, that a non-empty folder yields kExitCannotWrite unless forced, and that
 * a generated library holds the requested number of tagged, readable songs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tools/TagReadback.h"
#include "tools/make-library/MakeLibrary.h"
#include "tools/make-library/MakeLibraryOptions.h"

namespace orvane::tools {
namespace {

namespace fs = std::filesystem;
using platform::foundation::Log;
using testsupport::TemporaryFolder;

// Runs the command and keeps what it logged.
struct Run {
  int status = -1;
  std::string log;
};

// Installs a sink that appends each logged line plus a newline, runs the command, then puts back
// the sink it replaced so that later tests log as before. The string_view arguments point into the
// by-value arguments vector, which lives until this function returns.
Run run(std::vector<std::string> arguments) {
  Run result;
  const auto previous =
      Log::setSink([&result](Log::Level, std::string_view, std::string_view line) {
        result.log += std::string(line) + "\n";
      });
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  result.status = runMakeLibrary(views);
  Log::setSink(previous);
  return result;
}

TEST(MakeLibraryOptions, ReadsEitherMode) {
  const std::vector<std::string_view> generated = {
      "--songs=500", "--out", "/tmp/x", "--seed", "9", "--duration=2.5", "--force"};
  const auto options = std::get<MakeLibraryOptions>(MakeLibraryOptions::parse(generated));
  EXPECT_EQ(options.songCount, 500U);
  EXPECT_EQ(options.seed, 9U);
  EXPECT_EQ(options.wavSeconds, 2.5);
  EXPECT_EQ(options.out, fs::path("/tmp/x"));
  EXPECT_TRUE(options.force);
  EXPECT_TRUE(options.description.empty());

  const std::vector<std::string_view> described = {"--describe", "lib.json", "--out=o"};
  const auto other = std::get<MakeLibraryOptions>(MakeLibraryOptions::parse(described));
  EXPECT_EQ(other.description, fs::path("lib.json"));
  // In described mode songCount stays empty and force defaults to false.
  EXPECT_FALSE(other.songCount.has_value());
  EXPECT_FALSE(other.force);
}

TEST(MakeLibraryOptions, RejectsBadArgumentsWithAMessage) {
  // Each case must be refused with a non-empty message: no arguments, a missing --out or mode, a
  // count that is not a number, is negative or is too large, both modes at once, --seed or
  // --duration alongside --describe, a zero or NaN duration, an option that lacks its value, an
  // empty --out, a value on --force and a stray positional argument.
  const std::vector<std::vector<std::string_view>> bad = {
      {},
      {"--out", "o"},
      {"--songs", "5"},
      {"--songs", "five", "--out", "o"},
      {"--songs", "-1", "--out", "o"},
      {"--songs", "20000000", "--out", "o"},
      {"--songs", "5", "--describe", "a.json", "--out", "o"},
      {"--describe", "a.json", "--out", "o", "--seed", "3"},
      {"--describe", "a.json", "--out", "o", "--duration", "3"},
      {"--songs", "5", "--out", "o", "--duration", "0"},
      {"--songs", "5", "--out", "o", "--duration", "nan"},
      {"--songs", "5", "--out", "o", "--seed"},
      {"--songs", "5", "--out="},
      {"--songs", "5", "--out", "o", "--force=yes"},
      {"--songs", "5", "--out", "o", "extra"},
  };
  for (const auto& arguments : bad) {
    const auto result = MakeLibraryOptions::parse(arguments);
    // The last argument is printed to show which case failed.
    ASSERT_TRUE(std::holds_alternative<std::string>(result))
        << (arguments.empty() ? "(none)" : arguments.back());
    EXPECT_FALSE(std::get<std::string>(result).empty());
  }
}

TEST(MakeLibraryCommand, ABadDescriptionExitsWithTwoNamingTheEntryAndWritesNothing) {
  TemporaryFolder folder;
  const auto description = folder.path() / "lib.json";
  testsupport::writeFile(description,
                         R"({"songs": [{"path": "a.mp3"}, {"path": "b.mp3", "rating": 9}]})");
  const auto out = folder.path() / "out";

  const auto result = run({"--describe", description.string(), "--out", out.string()});
  EXPECT_EQ(result.status, kExitBadInput);
  EXPECT_NE(result.log.find("lib.json"), std::string::npos) << result.log;
  EXPECT_NE(result.log.find("songs[1] \"b.mp3\": \"rating\""), std::string::npos) << result.log;
  EXPECT_FALSE(fs::exists(out));

  // Malformed JSON and a missing file also exit with kExitBadInput, the missing file logging
  // cannot read, and the out folder is still never created.
  testsupport::writeFile(description, R"({"songs": [)");
  EXPECT_EQ(run({"--describe", description.string(), "--out", out.string()}).status, kExitBadInput);
  const auto missing =
      run({"--describe", (folder.path() / "none.json").string(), "--out", out.string()});
  EXPECT_EQ(missing.status, kExitBadInput);
  EXPECT_NE(missing.log.find("cannot read"), std::string::npos);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(run({"--songs", "x", "--out", out.string()}).status, kExitBadInput);
}

TEST(MakeLibraryCommand, KeepsAFolderThatIsNotEmptyUnlessForced) {
  TemporaryFolder folder;
  testsupport::writeFile(folder.path() / "keep.txt", "mine");
  const auto result = run({"--songs", "3", "--out", folder.path().string()});
  EXPECT_EQ(result.status, kExitCannotWrite);
  EXPECT_NE(result.log.find("not empty"), std::string::npos) << result.log;
  // After the refusal the folder still holds only keep.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  EXPECT_EQ(run({"--songs", "3", "--out", folder.path().string(), "--force"}).status, kExitWritten);
  EXPECT_EQ(testsupport::readFile(folder.path() / "keep.txt"), "mine");
}

TEST(MakeLibraryCommand, WritesAGeneratedLibraryWhoseSongsTagLibCanRead) {
  TemporaryFolder folder;
  const auto out = folder.path() / "library";
  ASSERT_EQ(run({"--songs", "24", "--out", out.string(), "--seed", "11"}).status, kExitWritten);

  std::size_t songs = 0, playlists = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    // Covers (.png files) and anything under Unsorted/ are left out of the count, so exactly the
    // 24 requested songs must remain, each with a title and a positive length.
    if (!entry.is_regular_file()) continue;
    const auto relative = fs::relative(entry.path(), out).string();
    const auto extension = entry.path().extension();
    if (extension == ".m3u8") {
      ++playlists;
    } else if (extension != ".png" && !relative.starts_with("Unsorted/")) {
      ++songs;
      EXPECT_FALSE(testing::readBackTags(entry.path())["title"].empty()) << relative;
      EXPECT_GT(testing::readBackLengthMilliseconds(entry.path()), 0) << relative;
    }
  }
  EXPECT_EQ(songs, 24U);
  EXPECT_GT(playlists, 0U);
}

}  // namespace
}  // namespace orvane::tools
