/*
 * Tests how `PersistentContainer` opens its store file and reports failure through
 * `loadPersistentStores`. It names the file after the container, creates missing folders, and
 * gives out contexts only after a successful load. Damaged files, unreadable files, files from a
 * newer schema, and attributes stored with another type each give a `StoreError` of their own
 * kind, and the file is left byte for byte as it was. A model that has gained attributes or
 * entities opens the older file and fills in their defaults.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sqlite/Database.h"
#include "platform/store/PersistentContainer.h"
#include "platform/store/StoreError.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::store {
namespace {

using testing::noteModel;
using testing::openNotes;

// Runs the load and returns what the callback reported. `called` checks that the callback ran
// before `loadPersistentStores` returned.
std::optional<StoreError> loadError(PersistentContainer& container) {
  std::optional<StoreError> failure;
  bool called = false;
  container.loadPersistentStores([&](const std::optional<StoreError>& error) {
    called = true;
    failure = error;
  });
  EXPECT_TRUE(called);
  return failure;
}

// A real store with one saved note, as bytes.
std::string savedStoreBytes() {
  testsupport::TemporaryFolder folder;
  {
    // The container is closed at the end of this block, before the file's bytes are read.
    auto container = openNotes(folder.path());
    container->viewContext()->insertNewObject("Note");
    container->viewContext()->save();
  }
  return testsupport::readFile(folder / "Notes.sqlite");
}

TEST(PersistentContainer, CreatesTheNamedFileAndItsFolder) {
  testsupport::TemporaryFolder folder;
  // The name "X" becomes "X.sqlite" inside the given folder, and the missing "a/b" folders are
  // created.
  PersistentContainer container("Orvane", folder / "a" / "b", noteModel());
  EXPECT_EQ(container.storeFile(), folder / "a" / "b" / "Orvane.sqlite");
  // `viewContext` throws until the stores are loaded.
  EXPECT_THROW(container.viewContext(), std::logic_error);
  EXPECT_EQ(loadError(container), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(container.storeFile()));
  EXPECT_NE(container.viewContext(), nullptr);
  EXPECT_EQ(container.newBackgroundContext()->parent(), container.viewContext());
}

TEST(PersistentContainer, AFileThatCannotBeUsedIsAnErrorAndIsKept) {
  std::string damagedPage = savedStoreBytes();
  ASSERT_GT(damagedPage.size(), 4096u);
  // Scribble over the second page, where the table's rows are.
  for (std::size_t i = 4096 + 8; i < 4096 + 400 && i < damagedPage.size(); ++i)
    damagedPage[i] = static_cast<char>(0xA5);
  struct Case {
    const char* name;
    std::string bytes;
    StoreError::Kind kind;
  };
  // Each case must be reported as Damaged, with the file's path in `userInfo`, and the file must
  // not be replaced.
  const Case cases[] = {
      {"text file", "these are not the records you are looking for\n", StoreError::Kind::Damaged},
      {"database header then garbage",
       std::string("SQLite format 3\0", 16) + std::string(2000, 'x'), StoreError::Kind::Damaged},
      {"damaged page", damagedPage, StoreError::Kind::Damaged},
  };
  for (const auto& c : cases) {
    testsupport::TemporaryFolder folder;
    testsupport::writeFile(folder / "Notes.sqlite", c.bytes);
    PersistentContainer container("Notes", folder.path(), noteModel());
    const auto failure = loadError(container);
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(failure->kind(), c.kind) << c.name << ": " << failure->what();
    EXPECT_EQ(failure->userInfo().at("path"), (folder / "Notes.sqlite").string()) << c.name;
    EXPECT_FALSE(container.isLoaded()) << c.name;
    EXPECT_EQ(testsupport::readFile(folder / "Notes.sqlite"), c.bytes) << c.name;
  }
}

TEST(PersistentContainer, AStoreFromANewerProgramIsRefusedUntouched) {
  testsupport::TemporaryFolder folder;
  openNotes(folder.path());
  {
    sqlite::Database database(folder / "Notes.sqlite");
    // Sets the version above the one the model wrote.
    database.setUserVersion(2);
  }
  const std::string before = testsupport::readFile(folder / "Notes.sqlite");
  PersistentContainer container("Notes", folder.path(), noteModel());
  const auto failure = loadError(container);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind(), StoreError::Kind::NewerSchema);
  // The version found on the file is reported in `userInfo` as text.
  EXPECT_EQ(failure->userInfo().at("foundVersion"), "2");
  EXPECT_EQ(testsupport::readFile(folder / "Notes.sqlite"), before);
}

TEST(PersistentContainer, AnAttributeStoredWithAnotherTypeIsAMismatch) {
  testsupport::TemporaryFolder folder;
  openNotes(folder.path());
  // The file stores `title` as a string, so a model that declares it as Integer64 must be refused.
  StoreModel changed({{"Note", {{"title", AttributeType::Integer64, {}}}}});
  PersistentContainer container("Notes", folder.path(), changed);
  const auto failure = loadError(container);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind(), StoreError::Kind::ModelMismatch);
  EXPECT_EQ(failure->userInfo().at("attribute"), "Note.title");
}

TEST(PersistentContainer, AGrownModelAddsItsAttributesWithTheirDefaults) {
  testsupport::TemporaryFolder folder;
  {
    auto container =
        openNotes(folder.path(), StoreModel({{"Note", {{"title", AttributeType::String, {}}}}}));
    container->viewContext()->insertNewObject("Note")->setValue("title", std::string("old"));
    container->viewContext()->save();
  }
  auto container = openNotes(folder.path());
  auto notes = container->viewContext()->fetch(FetchRequest("Note"));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->stringValue("title"), "old");
  EXPECT_EQ(notes[0]->integerValue("rank"), 5);
  EXPECT_EQ(notes[0]->boolValue("done"), false);
  EXPECT_EQ(container->viewContext()->count(FetchRequest("Tally")), 0u);
  // New keys never reuse an old record's.
  auto added = container->viewContext()->insertNewObject("Note");
  // The new note's primary key must be above the existing note's key.
  EXPECT_GT(added->objectID().primaryKey(), notes[0]->objectID().primaryKey());
}

TEST(PersistentContainer, AnUnreadableFileIsAnErrorAndIsKept) {
  // The superuser can read files whatever their permissions, so the test would not fail as
  // expected.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  testsupport::TemporaryFolder folder;
  openNotes(folder.path());
  const std::string before = testsupport::readFile(folder / "Notes.sqlite");
  std::filesystem::permissions(folder / "Notes.sqlite", std::filesystem::perms::none);
  PersistentContainer container("Notes", folder.path(), noteModel());
  const auto failure = loadError(container);
  // Permissions are restored before any check, so reading the bytes and removing the folder still
  // work if an assertion fails.
  std::filesystem::permissions(folder / "Notes.sqlite", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind(), StoreError::Kind::CannotOpen);
  EXPECT_EQ(testsupport::readFile(folder / "Notes.sqlite"), before);
}

}  // namespace
}  // namespace platform::store
