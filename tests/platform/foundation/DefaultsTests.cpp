/*
 * Checks Defaults, a key-value store of DefaultsValue held in memory and written to a JSON file by
 * synchronize. Writes are visible at once, and per-key observers hear only real changes. A damaged
 * file is moved aside intact and the store starts empty, while a failed save keeps the old file
 * and the pending changes. Readers on other threads never see half a write. LogCapture swaps the
 * Log sink for one check so warnings can be counted, and filesIn lists a folder to show no stray
 * files remain.
 */
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Defaults.h"
#include "platform/foundation/Log.h"
#include "tests/platform/foundation/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::foundation {
namespace {

using testsupport::readFile;
using testsupport::TemporaryFolder;
using testsupport::writeFile;

using Data = DefaultsValue::Data;
using Array = DefaultsValue::Array;
using Dictionary = DefaultsValue::Dictionary;

// Collects log lines of one level and above while it lives.
class LogCapture {
 public:
  LogCapture() {
    // Lines are appended under mutex_, so the sink and a reader in the test do not race; levels
    // below Warning are dropped.
    previous_ = Log::setSink([this](Log::Level level, std::string_view, std::string_view text) {
      if (level < Log::Level::Warning) return;
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
  }
  // Puts back the sink that was in place when this capture was made.
  ~LogCapture() { Log::setSink(std::move(previous_)); }
  // Returns a copy so the caller can inspect it without holding the lock.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  Log::Sink previous_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;  // guarded by mutex_
};

// Lists only direct children, in whatever order the iterator yields.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path());
  return files;
}

TEST(Defaults, EveryKindSurvivesASaveAndALoad) {
  TemporaryFolder folder;
  const auto path = folder / "defaults.json";
  const Dictionary values = {
      {"SwipeToSkipEnabled", true},
      {"AppearanceOverride", 2},
      {"ratio", 2.0},
      {"LastPromptedVersion", "1.4"},
      {"setting.theme.color", Data{0, 1, 0xFE, 0xFF}},
      {"setting.tabOrder", Array{"Albums", "Songs", 3}},
      {"nested", Dictionary{{"inner", Array{Dictionary{{"deep", 1.5}}}}}},
  };
  {
    Defaults defaults(path);
    for (const auto& [key, value] : values)
      defaults.set(key, value);
    // The store goes out of scope before reloading, so the second Defaults sees only what
    // synchronize wrote.
    EXPECT_TRUE(defaults.synchronize());
  }
  Defaults reloaded(path);
  EXPECT_EQ(reloaded.allValues(), values);
  EXPECT_EQ(reloaded.integerValue("AppearanceOverride"), 2);
  EXPECT_EQ(reloaded.doubleValue("ratio"), 2.0);
  EXPECT_EQ(reloaded.dataValue("setting.theme.color"), (Data{0, 1, 0xFE, 0xFF}));
}

TEST(Defaults, TypedReadsAreAbsentForMissingKeysAndOtherKinds) {
  TemporaryFolder folder;
  Defaults defaults(folder / "defaults.json");
  defaults.set("flag", true);
  defaults.set("count", 2);
  defaults.set("ratio", 2.0);
  defaults.set("name", "x");
  defaults.set("bytes", Data{1});
  defaults.set("list", Array{1});
  defaults.set("map", Dictionary{{"k", 1}});

  // A missing key gives nullopt from the untyped read and from every typed read.
  EXPECT_EQ(defaults.value("missing"), std::nullopt);
  EXPECT_EQ(defaults.boolValue("missing"), std::nullopt);
  for (const char* key : {"flag", "count", "ratio", "name", "bytes", "list", "map"}) {
    const std::string k = key;
    // Each typed accessor answers only for its own kind; for example, an integer is not offered as
    // a double or a bool.
    EXPECT_EQ(defaults.boolValue(key).has_value(), k == "flag") << key;
    EXPECT_EQ(defaults.integerValue(key).has_value(), k == "count") << key;
    EXPECT_EQ(defaults.doubleValue(key).has_value(), k == "ratio") << key;
    EXPECT_EQ(defaults.stringValue(key).has_value(), k == "name") << key;
    EXPECT_EQ(defaults.dataValue(key).has_value(), k == "bytes") << key;
    EXPECT_EQ(defaults.arrayValue(key).has_value(), k == "list") << key;
    EXPECT_EQ(defaults.dictionaryValue(key).has_value(), k == "map") << key;
  }
}

TEST(Defaults, WritesAreVisibleAtOnceAndObserversHearRealChanges) {
  TemporaryFolder folder;
  Defaults defaults(folder / "defaults.json");
  std::vector<std::optional<DefaultsValue>> heard;
  // The callback gets the new value, or nullopt on removal, after it is stored, as the expectation
  // inside it checks.
  auto token = defaults.observe("AppearanceOverride", [&](const auto& value) {
    EXPECT_EQ(defaults.value("AppearanceOverride"), value);  // already visible
    heard.push_back(value);
  });
  // Kept alive in other until the test ends; if it fired, its marker would break the count of
  // three.
  auto other = defaults.observeScoped(
      "SwipeToSkipEnabled", [&](const auto&) { heard.push_back(DefaultsValue("wrong key")); });

  defaults.set("AppearanceOverride", 1);
  EXPECT_EQ(defaults.integerValue("AppearanceOverride"), 1);
  defaults.set("AppearanceOverride", 1);    // no change
  defaults.set("AppearanceOverride", 1.0);  // another kind is a change
  defaults.remove("AppearanceOverride");
  defaults.remove("AppearanceOverride");  // already absent
  EXPECT_EQ(defaults.value("AppearanceOverride"), std::nullopt);

  // Three notifications: setting 1, switching to the double 1.0, and the first removal.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], DefaultsValue(1));
  EXPECT_EQ(heard[1], DefaultsValue(1.0));
  EXPECT_EQ(heard[2], std::nullopt);

  defaults.removeObserver(token);
  defaults.set("AppearanceOverride", 2);
  // After removeObserver, the callback is not called, so the count stays at three.
  EXPECT_EQ(heard.size(), 3u);
}

TEST(Defaults, AnObserverMayRemoveItselfWhenCalled) {
  TemporaryFolder folder;
  Defaults defaults(folder / "defaults.json");
  int calls = 0;
  // Declared before observe so the lambda can capture it by reference and read the token assigned
  // once observe returns.
  ObserverToken token;
  token = defaults.observe("key", [&](const auto&) {
    ++calls;
    defaults.removeObserver(token);
  });
  defaults.set("key", 1);
  defaults.set("key", 2);
  // Removing itself during the first notification prevents the second.
  EXPECT_EQ(calls, 1);
}

TEST(Defaults, ADamagedFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
  // Each input fails differently: cut short, wrong top level, empty, bad $data text, and a string
  // of raw bytes.
  const std::string cases[] = {
      "{\"AppearanceOverride\": 2,",  // cut off mid-write
      "[\"not\", \"an object\"]",           "", "{\"setting.theme.color\": {\"$data\": \"***\"}}",
      std::string("{\"a\": \"\xFF\xFE\"}"),
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged);
    TemporaryFolder folder;
    const auto path = folder / "defaults.json";
    writeFile(path, damaged);
    // Created before the store, because the move and its warning happen during construction.
    LogCapture log;

    Defaults defaults(path);
    EXPECT_TRUE(defaults.allValues().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    const auto files = filesIn(folder.path());
    // Only the moved file remains; loading writes no new file.
    ASSERT_EQ(files.size(), 1u);
    const auto moved = files[0];
    EXPECT_TRUE(moved.filename().string().starts_with("defaults.json.damaged-"));
    EXPECT_EQ(readFile(moved), damaged);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The single warning names the path the damaged file was moved to.
    EXPECT_NE(lines[0].find(moved.string()), std::string::npos) << lines[0];

    // A later save makes a new file and leaves the moved one alone.
    defaults.set("AppearanceOverride", 1);
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(Defaults(path).integerValue("AppearanceOverride"), 1);
    EXPECT_EQ(readFile(moved), damaged);
  }
}

TEST(Defaults, AFailedSaveLeavesTheOldFileAndSaysSo) {
  TemporaryFolder folder;
  const auto path = folder / "defaults.json";
  {
    Defaults defaults(path);
    defaults.set("LastPromptedVersion", "1.0");
    ASSERT_TRUE(defaults.synchronize());
  }
  const std::string before = readFile(path);

  Defaults defaults(path);
  // 64 KiB of text makes the new file far larger than the old one.
  defaults.set("RecentlySearchedEntities", std::string(64 * 1024, 'x'));
  LogCapture log;
  {
    // With a cap only 1024 bytes above the old file's size, the new content cannot be written.
    FileSizeLimit diskFull(static_cast<rlim_t>(before.size() + 1024));
    EXPECT_FALSE(defaults.synchronize());
  }
  // The old file is unchanged, so the failed save did not overwrite the original in place.
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(filesIn(folder.path()).size(), 1u);  // no temporary file left behind
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(path.string()), std::string::npos);

  // The change is still pending and goes out with the next save that works.
  EXPECT_TRUE(defaults.synchronize());
  EXPECT_EQ(Defaults(path).stringValue("RecentlySearchedEntities")->size(), 64u * 1024u);
}

TEST(Defaults, SavingCreatesTheFolderOrReportsWhyItCannot) {
  TemporaryFolder folder;
  // Both missing parent folders are created by synchronize.
  Defaults defaults(folder / "config" / "orvane" / "defaults.json");
  defaults.set("key", 1);
  EXPECT_TRUE(defaults.synchronize());
  EXPECT_EQ(Defaults(folder / "config" / "orvane" / "defaults.json").integerValue("key"), 1);

  writeFile(folder / "plain-file", "I am not a folder");
  // A regular file where a folder is needed makes the save fail and log once, and that file keeps
  // its content.
  Defaults blocked(folder / "plain-file" / "defaults.json");
  blocked.set("key", 1);
  LogCapture log;
  EXPECT_FALSE(blocked.synchronize());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(readFile(folder / "plain-file"), "I am not a folder");
}

TEST(Defaults, AFolderInThePlaceOfTheFileIsNeverReplaced) {
  TemporaryFolder folder;
  const auto path = folder / "defaults.json";
  // A folder at the store's path: loading logs and starts empty, and saving refuses rather than
  // replacing the folder, so its content survives.
  std::filesystem::create_directory(path);
  writeFile(path / "keep", "mine");
  LogCapture log;
  Defaults defaults(path);
  EXPECT_TRUE(defaults.allValues().empty());
  defaults.set("key", 1);
  EXPECT_FALSE(defaults.synchronize());
  EXPECT_EQ(readFile(path / "keep"), "mine");
  EXPECT_EQ(log.lines().size(), 2u);  // one when loading, one when refusing to save
}

TEST(Defaults, ReadersOnOtherThreadsSeeWholeValuesWhileTheMainThreadWrites) {
  TemporaryFolder folder;
  Defaults defaults(folder / "defaults.json");
  // Set before the readers start, so every read of counter should find a value; a missing one
  // counts as bad.
  defaults.set("counter", 0);
  constexpr int kWrites = 300;
  std::atomic<bool> writing{true};
  std::atomic<int> badReads{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r) {
    readers.emplace_back([&] {
      std::int64_t last = 0;
      while (writing.load()) {
        const auto counter = defaults.integerValue("counter");
        const auto list = defaults.arrayValue("list");
        // counter only grows, so a value smaller than one this reader saw before means a torn or
        // out-of-order view.
        if (!counter || *counter < last) ++badReads;
        if (counter) last = *counter;
        // The list is written with as many elements as the number it holds.
        if (list) {
          // A list of size i holds i copies of i, so its size must equal its first element; a
          // mismatch means a half-written array was seen.
          const auto* first = list->empty() ? nullptr : list->front().ifInteger();
          if (first == nullptr || static_cast<std::int64_t>(list->size()) != *first) ++badReads;
        }
      }
    });
  }
  for (int i = 1; i <= kWrites; ++i) {
    defaults.set("counter", i);
    Array list(static_cast<std::size_t>(i), DefaultsValue(i));
    defaults.set("list", std::move(list));
    // Saving every 50 writes mixes file writes with the concurrent reads.
    if (i % 50 == 0) {
      EXPECT_TRUE(defaults.synchronize());
    }
  }
  writing = false;
  for (auto& reader : readers)
    reader.join();
  EXPECT_EQ(badReads.load(), 0);
  // 300 is a multiple of 50, so the last value was saved, and a fresh Defaults reads kWrites.
  EXPECT_EQ(Defaults(folder / "defaults.json").integerValue("counter"), kWrites);
}

}  // namespace
}  // namespace platform::foundation
