#include <csignal>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PersistentContainer.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::store {
namespace {

using testing::openNotes;

constexpr std::int64_t kNotesPerBatch = 400;

// Saves batch after batch: each save inserts kNotesPerBatch notes with rank = batch and
// raises the one tally to the number of batches, so a torn save shows as a short batch or a
// tally that disagrees. Tells the parent after each save. Never returns.
[[noreturn]] void saveBatchesForever(const std::filesystem::path& folder, int reportFd) {
  try {
    auto container = openNotes(folder);
    auto context = container->viewContext();
    auto tally = context->insertNewObject("Tally");
    const std::string title(200, 'n');
    for (std::int64_t batch = 0;; ++batch) {
      for (std::int64_t i = 0; i < kNotesPerBatch; ++i) {
        auto note = context->insertNewObject("Note");
        note->setValue("title", title);
        note->setValue("rank", batch);
      }
      tally->setValue("total", batch + 1);
      context->save();
      if (::write(reportFd, &batch, sizeof batch) != sizeof batch) ::_exit(3);
    }
  } catch (...) {
    ::_exit(2);
  }
}

TEST(InterruptedSave, KillingTheWriterMidSaveLeavesAWholeEarlierOrLaterState) {
  testsupport::TemporaryFolder folder;
  // Made before the fork, so that the child only opens it.
  openNotes(folder.path());
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    saveBatchesForever(folder.path(), pipeFds[1]);
  }
  ::close(pipeFds[1]);
  // Let a few saves land, then kill the writer while it is inside the next one.
  std::int64_t lastReported = -1;
  while (lastReported < 3) {
    std::int64_t batch = 0;
    ASSERT_EQ(::read(pipeFds[0], &batch, sizeof batch), static_cast<ssize_t>(sizeof batch))
        << "the writer stopped early";
    lastReported = batch;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  ::close(pipeFds[0]);

  auto container = openNotes(folder.path());
  auto context = container->viewContext();
  std::map<std::int64_t, std::int64_t> notesPerBatch;
  for (const auto& note : context->fetch(FetchRequest("Note")))
    ++notesPerBatch[note->integerValue("rank").value_or(-1)];
  const auto tallies = context->fetch(FetchRequest("Tally"));
  ASSERT_EQ(tallies.size(), 1u);
  const std::int64_t total = tallies[0]->integerValue("total").value_or(-1);
  // Every reported save is there; at most the one in flight beyond it.
  EXPECT_GE(total, lastReported + 1);
  EXPECT_LE(total, lastReported + 2);
  ASSERT_EQ(static_cast<std::int64_t>(notesPerBatch.size()), total);
  for (const auto& [batch, count] : notesPerBatch) {
    EXPECT_GE(batch, 0);
    EXPECT_LT(batch, total);
    EXPECT_EQ(count, kNotesPerBatch) << "batch " << batch;
  }
}

}  // namespace
}  // namespace platform::store
