/*
 * Tests a managed object context over a store file. Inserts, changes and deletions stay in memory
 * until `save` writes them, and a fetch merges stored rows with unsaved objects and matches
 * predicates against in-memory values. Each record maps to one shared object per context. A child
 * context's save hands its changes to its parent, and only the parent's save reaches the file.
 * Batch deletes go straight to the store. A failed save keeps both the pending changes and the
 * stored rows. A second `openNotes` on the same folder shows what is actually on disk.
 */
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/SerialQueue.h"
#include "platform/sqlite/Database.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/StoreError.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::store {
namespace {

using foundation::Date;
using foundation::SerialQueue;
using testing::bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::openNotes;
using testing::titles;

// Inserts a note with a title and a rank. The rank defaults to 5, the same as the model's default
// for `rank` as later tests read it.
std::shared_ptr<ManagedObject> addNote(ManagedObjectContext& context, const std::string& title,
                                       std::int64_t rank = 5) {
  auto note = context.insertNewObject("Note");
  note->setValue("title", title);
  note->setValue("rank", rank);
  return note;
}

TEST(ManagedObjectContext, InsertsStayInMemoryUntilSaved) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto context = container->viewContext();
  addNote(*context, "first");
  EXPECT_TRUE(context->hasChanges());
  EXPECT_EQ(context->count(FetchRequest("Note")), 1u);
  // Another connection to the same file sees nothing before the save.
  EXPECT_EQ(openNotes(folder.path())->viewContext()->count(FetchRequest("Note")), 0u);

  context->save();
  EXPECT_FALSE(context->hasChanges());
  EXPECT_EQ(openNotes(folder.path())->viewContext()->count(FetchRequest("Note")), 1u);
}

TEST(ManagedObjectContext, EveryAttributeTypeSurvivesAReopen) {
  testsupport::TemporaryFolder folder;
  ObjectID id;
  {
    auto container = openNotes(folder.path());
    auto note = container->viewContext()->insertNewObject("Note");
    id = note->objectID();
    note->setValue("title", std::string("it's \"quoted\" ✓"));
    note->setValue("created", Date(123456.75));
    // -9007199254740993 is -(2^53 + 1), which a double cannot hold exactly, so the test fails if
    // the value passes through a floating-point type.
    note->setValue("rank", std::int64_t{-9007199254740993});
    note->setValue("done", true);
    note->setValue("payload", bytes(std::string("\0\x01\xff", 3)));
    // A default and a null kept as they are.
    container->viewContext()->insertNewObject("Note");
    container->viewContext()->save();
  }
  auto reopened = openNotes(folder.path());
  auto note = reopened->viewContext()->existingObject(id);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->stringValue("title"), "it's \"quoted\" ✓");
  EXPECT_EQ(note->dateValue("created"), Date(123456.75));
  EXPECT_EQ(note->integerValue("rank"), -9007199254740993);
  EXPECT_EQ(note->boolValue("done"), true);
  EXPECT_EQ(note->dataValue("payload"), bytes(std::string("\0\x01\xff", 3)));

  auto all = reopened->viewContext()->fetch(FetchRequest("Note"));
  ASSERT_EQ(all.size(), 2u);
  // The test expects the fetch in insert order, so `all[1]` is the note that got only defaults.
  EXPECT_EQ(all[1]->integerValue("rank"), 5);
  EXPECT_EQ(all[1]->boolValue("done"), false);
  EXPECT_TRUE(isNull(all[1]->value("title")));
  EXPECT_EQ(all[1]->dateValue("created"), std::nullopt);
}

TEST(ManagedObjectContext, PredicatesMatchSavedAndUnsavedRecordsAlike) {
  struct Case {
    const char* name;
    StorePredicate predicate;
    std::vector<std::string> expected;
  };
  // Three saved notes (a/1, b/2, c/3 done) and one unsaved b/2. The expected titles list saved
  // matches first, then the unsaved one. "null finds null" lists all four because none has a
  // payload.
  const Case cases[] = {
      {"equal string", StorePredicate::equalTo("title", std::string("b")), {"b", "b"}},
      {"equal integer", StorePredicate::equalTo("rank", std::int64_t{2}), {"b", "b"}},
      {"equal nothing", StorePredicate::equalTo("rank", std::int64_t{42}), {}},
      {"in list", StorePredicate::in("rank", {std::int64_t{1}, std::int64_t{3}}), {"a", "c"}},
      {"empty list", StorePredicate::in("rank", {}), {}},
      {"null finds null",
       StorePredicate::equalTo("payload", AttributeValue{}),
       {"a", "b", "c", "b"}},
      {"boolean", StorePredicate::equalTo("done", true), {"c"}},
  };
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto context = container->viewContext();
  addNote(*context, "a", 1);
  addNote(*context, "b", 2);
  addNote(*context, "c", 3)->setValue("done", true);
  context->save();
  // Unsaved, and like a saved one, so that both sources must be asked.
  addNote(*context, "b", 2);

  for (const auto& c : cases) {
    EXPECT_EQ(titles(context->fetch(FetchRequest("Note", c.predicate))), c.expected) << c.name;
    // `count` must agree with `fetch` for every predicate, including an empty `in` list, which
    // matches nothing.
    EXPECT_EQ(context->count(FetchRequest("Note", c.predicate)), c.expected.size()) << c.name;
  }
}

TEST(ManagedObjectContext, ChangedRecordsAreMatchedOnTheirInMemoryValues) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto context = container->viewContext();
  auto note = addNote(*context, "old");
  context->save();
  note->setValue("title", std::string("new"));
  // The stored row still says "old", but the object now says "new", so matching on "old" must skip
  // it.
  EXPECT_THAT(titles(context->fetch(
                  FetchRequest("Note", StorePredicate::equalTo("title", std::string("old"))))),
              IsEmpty());
  EXPECT_THAT(titles(context->fetch(
                  FetchRequest("Note", StorePredicate::equalTo("title", std::string("new"))))),
              ElementsAre("new"));
}

TEST(ManagedObjectContext, FetchingTwiceGivesTheSameObject) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto context = container->viewContext();
  addNote(*context, "x");
  context->save();
  auto reopened = openNotes(folder.path());
  auto first = reopened->viewContext()->fetch(FetchRequest("Note"));
  auto second = reopened->viewContext()->fetch(FetchRequest("Note"));
  ASSERT_EQ(first.size(), 1u);
  // Both fetches return the same shared object, and `existingObject` returns it too.
  EXPECT_EQ(first[0], second[0]);
  EXPECT_EQ(reopened->viewContext()->existingObject(first[0]->objectID()), first[0]);
}

TEST(ManagedObjectContext, DeletionsTakeEffectOnSave) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto context = container->viewContext();
  auto kept = addNote(*context, "kept");
  auto gone = addNote(*context, "gone");
  auto neverSaved = addNote(*context, "never saved");
  // A note deleted before its first save is simply dropped. After the next save the file holds 2
  // notes.
  context->deleteObject(neverSaved);
  context->save();

  context->deleteObject(gone);
  EXPECT_TRUE(context->hasChanges());
  // Once deleted, the object is hidden from this context at once, while the file still has it
  // until `save`.
  EXPECT_EQ(context->existingObject(gone->objectID()), nullptr);
  EXPECT_THAT(titles(context->fetch(FetchRequest("Note"))), ElementsAre("kept"));
  EXPECT_EQ(openNotes(folder.path())->viewContext()->count(FetchRequest("Note")), 2u);
  context->save();
  EXPECT_THAT(titles(openNotes(folder.path())->viewContext()->fetch(FetchRequest("Note"))),
              ElementsAre("kept"));
}

TEST(ManagedObjectContext, AChildSaveHandsItsChangesToTheParent) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto main = container->viewContext();
  auto edited = addNote(*main, "edited");
  auto removed = addNote(*main, "removed");
  main->save();

  // With the inline queue, `perform` runs the block before returning, so `ran` can be checked
  // right after it.
  auto child = container->newBackgroundContext(SerialQueue::Mode::Inline);
  EXPECT_EQ(child->parent(), main);
  bool ran = false;
  child->perform([&] {
    // The child sees the parent's records, including unsaved ones.
    EXPECT_EQ(child->count(FetchRequest("Note")), 2u);
    addNote(*child, "added by child", 7);
    child->existingObject(edited->objectID())->setValue("rank", std::int64_t{99});
    child->deleteObject(child->existingObject(removed->objectID()));
    // Nothing reaches the parent before the child saves.
    EXPECT_EQ(main->count(FetchRequest("Note")), 2u);
    child->save();
    ran = true;
  });
  ASSERT_TRUE(ran);
  EXPECT_FALSE(child->hasChanges());
  // The child's save moved its changes into the parent, which now has unsaved changes of its own.
  EXPECT_TRUE(main->hasChanges());
  EXPECT_THAT(titles(main->fetch(FetchRequest("Note"))), ElementsAre("edited", "added by child"));
  // The parent's own object shows the child's change.
  EXPECT_EQ(edited->integerValue("rank"), 99);
  // Still only in memory until the main context saves.
  EXPECT_EQ(openNotes(folder.path())->viewContext()->count(FetchRequest("Note")), 2u);

  main->save();
  auto reopened = openNotes(folder.path())->viewContext();
  EXPECT_THAT(titles(reopened->fetch(FetchRequest("Note"))),
              ElementsAre("edited", "added by child"));
  EXPECT_EQ(reopened->fetch(FetchRequest("Note"))[0]->integerValue("rank"), 99);
}

TEST(ManagedObjectContext, InMemoryValuesWinPropertyByProperty) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto main = container->viewContext();
  auto note = addNote(*main, "original", 1);
  main->save();

  // Another writer of the same file changes both properties.
  {
    auto other = openNotes(folder.path());
    auto copy = other->viewContext()->existingObject(note->objectID());
    copy->setValue("title", std::string("from the store"));
    copy->setValue("rank", std::int64_t{2});
    other->viewContext()->save();
  }
  note->setValue("title", std::string("in memory"));
  // Another connection has written title and rank. The fetch picks up the stored rank 2 but keeps
  // the unsaved title.
  main->fetch(FetchRequest("Note"));
  EXPECT_EQ(note->stringValue("title"), "in memory");
  EXPECT_EQ(note->integerValue("rank"), 2);
  // The save writes the in-memory title next to the rank taken from the store.
  main->save();
  auto stored = openNotes(folder.path())->viewContext()->fetch(FetchRequest("Note"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->stringValue("title"), "in memory");
  EXPECT_EQ(stored[0]->integerValue("rank"), 2);
}

TEST(ManagedObjectContext, ThreadedChildPerformsOnItsOwnQueue) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto main = container->viewContext();
  // Without a mode argument, the block runs on the context's own queue, so the test waits on the
  // promise before reading.
  auto child = container->newBackgroundContext();
  std::promise<void> saved;
  child->perform([&] {
    for (int i = 0; i < 50; ++i)
      addNote(*child, "n" + std::to_string(i), i);
    child->save();
    saved.set_value();
  });
  saved.get_future().wait();
  // The child saved only into `main`, which counts 50 before anything is written. `main->save`
  // then puts all 50 on disk.
  EXPECT_EQ(main->count(FetchRequest("Note")), 50u);
  main->save();
  EXPECT_EQ(openNotes(folder.path())->viewContext()->count(FetchRequest("Note")), 50u);
}

TEST(ManagedObjectContext, APrivateContextHeldOnlyByItsBlockFinishesItsWork) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  std::promise<void> saved;
  {
    auto child = container->newBackgroundContext();
    // The block's copy of `child` is the only one left once the scope ends, and the work must
    // still complete.
    child->perform([child, &saved] {
      addNote(*child, "from a context nobody else holds");
      child->save();
      saved.set_value();
    });
  }
  saved.get_future().wait();
  EXPECT_EQ(container->viewContext()->count(FetchRequest("Note")), 1u);
}

TEST(ManagedObjectContext, BatchDeleteRemovesMatchingRecordsAndReportsHowMany) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto main = container->viewContext();
  addNote(*main, "a", 1);
  addNote(*main, "b", 2);
  addNote(*main, "c", 1);
  main->save();
  addNote(*main, "unsaved", 1);
  // Loads the stored notes into the context before the batch delete.
  main->fetch(FetchRequest("Note"));

  const auto result = main->execute(
      BatchDeleteRequest(FetchRequest("Note", StorePredicate::equalTo("rank", std::int64_t{1}))));
  // Only the two stored rank-1 notes are counted, not the unsaved one. Yet `fetch` afterwards
  // shows only "b", so the unsaved match is gone from the context as well.
  EXPECT_EQ(result.deletedCount, 2);
  EXPECT_THAT(titles(main->fetch(FetchRequest("Note"))), ElementsAre("b"));
  EXPECT_THAT(titles(openNotes(folder.path())->viewContext()->fetch(FetchRequest("Note"))),
              ElementsAre("b"));

  // One note ("b") is left, then none, so a second delete of everything reports 0.
  EXPECT_EQ(main->execute(BatchDeleteRequest(FetchRequest("Note"))).deletedCount, 1);
  EXPECT_EQ(main->execute(BatchDeleteRequest(FetchRequest("Note"))).deletedCount, 0);
  EXPECT_EQ(main->count(FetchRequest("Note")), 0u);
}

TEST(ManagedObjectContext, AFailedSaveKeepsTheChangesAndTheStoredState) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto context = container->viewContext();
  addNote(*context, "saved");
  context->save();
  addNote(*context, "pending");
  context->insertNewObject("Tally");
  // Another program removes a table under the open store, so the next save fails halfway.
  sqlite::Database(folder / "Notes.sqlite").exec("DROP TABLE Tally");

  try {
    context->save();
    ADD_FAILURE() << "the save reported success";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.kind(), StoreError::Kind::SaveFailed);
  }
  EXPECT_TRUE(context->hasChanges());
  // The failed save kept both notes in memory and still counts as unsaved.
  EXPECT_THAT(titles(context->fetch(FetchRequest("Note"))), ElementsAre("saved", "pending"));
  sqlite::Database database(folder / "Notes.sqlite");
  auto count = database.prepare("SELECT count(*) FROM Note");
  ASSERT_TRUE(count.step());
  // The file still holds one Note, so the half-done save was undone in full.
  EXPECT_EQ(count.columnInt64(0), 1);
}

TEST(ManagedObjectContext, RequestsOutsideTheModelAreRejected) {
  testsupport::TemporaryFolder folder;
  auto container = openNotes(folder.path());
  auto main = container->viewContext();
  auto note = addNote(*main, "n");
  EXPECT_THROW(main->insertNewObject("Nope"), StoreError);
  EXPECT_THROW(main->fetch(FetchRequest("Nope")), StoreError);
  EXPECT_THROW(main->fetch(FetchRequest("Note", StorePredicate::equalTo("nope", true))),
               StoreError);
  EXPECT_THROW(note->setValue("rank", std::string("five")), StoreError);
  EXPECT_THROW(note->value("nope"), StoreError);
  main->save();
  // The same wrong-typed predicate after the save, when the note is stored and the match must also
  // go to the store. Integer `rank` against a boolean is still rejected.
  EXPECT_THROW(main->fetch(FetchRequest("Note", StorePredicate::equalTo("rank", true))),
               StoreError);
  // The bad requests changed nothing.
  EXPECT_THAT(titles(main->fetch(FetchRequest("Note"))), ElementsAre("n"));
}

}  // namespace
}  // namespace platform::store
