/*
 * Checks UUID strings: makeUUIDString gives distinct upper-case version 4 strings on any thread,
 * and a SeededRandomSource with the same seed gives the same string. isUUIDString accepts either
 * case in 8-4-4-4-12 groups and rejects other lengths, missing or wrong separators and non-hex
 * digits.
 */
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/UUID.h"

namespace platform::foundation {
namespace {

// Version 4, RFC 4122 variant, upper-case hex in 8-4-4-4-12 groups.
void expectVersion4(const std::string& uuid) {
  ASSERT_TRUE(isUUIDString(uuid)) << uuid;
  // Index 14 opens the third group, which holds the version; index 19 opens the fourth group,
  // whose first digit carries the variant.
  EXPECT_EQ(uuid[14], '4') << uuid;
  EXPECT_NE(std::string("89AB").find(uuid[19]), std::string::npos) << uuid;
  for (const char c : uuid)
    EXPECT_FALSE(c >= 'a' && c <= 'z') << uuid;
}

TEST(UUID, MakesDistinctVersion4Strings) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string uuid = makeUUIDString();
    expectVersion4(uuid);
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 1000u);

  // Threads have generators of their own and do not repeat each other.
  std::vector<std::string> fromThreads(4);
  std::vector<std::thread> threads;
  for (auto& slot : fromThreads)
    threads.emplace_back([&slot] { slot = makeUUIDString(); });
  for (auto& thread : threads)
    thread.join();
  for (const auto& uuid : fromThreads)
    EXPECT_TRUE(seen.insert(uuid).second) << uuid;
}

TEST(UUID, ASeededSourceGivesRepeatableUUIDs) {
  SeededRandomSource first(42);
  SeededRandomSource second(42);
  SeededRandomSource other(43);
  const std::string uuid = makeUUIDString(first);
  expectVersion4(uuid);
  EXPECT_EQ(uuid, makeUUIDString(second));
  EXPECT_NE(uuid, makeUUIDString(other));
  // A source moves on as it is used, so the second UUID taken from first differs from its first
  // one.
  EXPECT_NE(uuid, makeUUIDString(first));
}

TEST(UUID, RecognisesTheWrittenForm) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"E621E1F8-C36C-495A-93FC-0C247A3E6E5F", true},
      {"e621e1f8-c36c-495a-93fc-0c247a3e6e5f", true},
      {"E621E1F8C36C495A93FC0C247A3E6E5F", false},
      {"E621E1F8-C36C-495A-93FC-0C247A3E6E5", false},
      {"E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", false},
      {"G621E1F8-C36C-495A-93FC-0C247A3E6E5F", false},
      {"E621E1F8_C36C-495A-93FC-0C247A3E6E5F", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isUUIDString(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace platform::foundation
