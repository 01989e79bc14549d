/*
 * Keeps one process-wide manager behind a mutex, built lazily from the last configuration, and
 * through it the store file, the main context and the private contexts hung off it. The container
 * is loaded on the first persistentContainer() call of each instance, and right after that load
 * the migration turns PinnedQuery records into PinObject records. Private contexts save into the
 * main context, and their changes reach the file only when the main context is saved on the main
 * queue. A failed load or main-context save ends the process through terminate(), while
 * private-context errors are only logged.
 */
#include "app/store/HVCoreDataManager.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/model/CollectionAdditions.h"
#include "app/store/PinObject.h"
#include "app/store/PinnedQuery.h"
#include "app/store/PlaylistPreferenceObject.h"
#include "kit/library/MediaCollectionAdditions.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/StandardDirectories.h"

namespace orvane {

using platform::foundation::Date;
using platform::foundation::Log;
using platform::foundation::MainQueue;
using platform::store::AttributeType;
using platform::store::BatchDeleteRequest;
using platform::store::ManagedObjectContext;
using platform::store::ObjectID;
using platform::store::PersistentContainer;
using platform::store::StoreError;
using platform::store::StoreModel;

namespace {

constexpr std::string_view kLogCategory = "store";

// Guards configuration and instance.
std::mutex sharedMutex;
HVCoreDataManager::Configuration configuration;
std::unique_ptr<HVCoreDataManager> instance;

}  // namespace

void HVCoreDataManager::configure(Configuration newConfiguration) {
  std::lock_guard lock(sharedMutex);
  configuration = std::move(newConfiguration);
}

void HVCoreDataManager::resetSharedData() {
  std::lock_guard lock(sharedMutex);
  instance.reset();
}

HVCoreDataManager& HVCoreDataManager::sharedData() {
  std::lock_guard lock(sharedMutex);
  // Plain new rather than make_unique, because make_unique cannot reach the private constructor; a
  // configure() call after this line only affects the instance made after the next
  // resetSharedData().
  if (!instance) instance.reset(new HVCoreDataManager(configuration));
  return *instance;
}

// The configuration is copied at construction, so a later configure() never changes a live
// instance.
HVCoreDataManager::HVCoreDataManager(Configuration config) : configuration_(std::move(config)) {}

const StoreModel& HVCoreDataManager::managedObjectModel() {
  // A function-local static is built once, in a thread-safe way, and shared by every instance, so
  // resetSharedData() does not rebuild it.
  static const StoreModel model({
      {std::string(PinObject::kEntityName),
       {{"dateCreated", AttributeType::Date, {}},
        {"identifier", AttributeType::String, {}},
        {"mediaGrouping", AttributeType::Integer64, std::int64_t{0}}}},
      {std::string(PlaylistPreferenceObject::kEntityName),
       {{"displayType", AttributeType::Integer64, PlaylistPreferenceObject::kDefaultDisplayType},
        {"groupingType", AttributeType::Integer64, PlaylistPreferenceObject::kDefaultGroupingType},
        {"playlistID", AttributeType::String, {}},
        {"reverse", AttributeType::Boolean, false},
        {"sortType", AttributeType::Integer64, PlaylistPreferenceObject::kDefaultSortType}}},
      {std::string(PinnedQuery::kEntityName),
       {{"dateCreated", AttributeType::Date, {}}, {"mediaQuery", AttributeType::Data, {}}}},
  });
  return model;
}

void HVCoreDataManager::terminate(const StoreError& error) {
  Log::error(kLogCategory,
             "Unresolved error " + std::string(error.what()) + ", " + error.userInfoDescription());
  std::exit(EXIT_FAILURE);
}

void HVCoreDataManager::saveOrTerminate(ManagedObjectContext& context) {
  // Returns at once when nothing changed, so queuing many saves costs little.
  if (!context.hasChanges()) return;
  try {
    context.save();
  } catch (const StoreError& error) {
    terminate(error);
  }
}

std::shared_ptr<PersistentContainer> HVCoreDataManager::persistentContainer() {
  // Declared outside the locked scope so the new container and any load error outlive the lock.
  std::shared_ptr<PersistentContainer> container;
  std::optional<StoreError> failure;
  {
    std::lock_guard lock(mutex_);
    // A second caller, or the migration's own call through mainContext(), returns here, which
    // keeps the load and the migration to one run per instance.
    if (container_) return container_;
    const auto folder = configuration_.storeFolder.empty()
                            ? platform::foundation::StandardDirectories::current().data
                            : configuration_.storeFolder;
    container = std::make_shared<PersistentContainer>(std::string(kStoreName), folder,
                                                      managedObjectModel());
    // `failure` is read right after this call, so only an error reported before
    // loadPersistentStores returns is seen.
    container->loadPersistentStores(
        [&failure](const std::optional<StoreError>& error) { failure = error; });
    // container_ is set only after a clean load, and before the lock is released, so the
    // migration's nested call finds it instead of loading again.
    if (!failure) container_ = container;
  }
  // Runs after the lock is released; terminate() does not return.
  if (failure) terminate(*failure);
  // Outside the lock: the migration reaches the container again through mainContext().
  updatePinnedQueriesToPinObjects();
  return container;
}

std::shared_ptr<ManagedObjectContext> HVCoreDataManager::mainContext() {
  // Called before taking mutex_ because persistentContainer() takes the same non-recursive mutex
  // itself, and locking first would deadlock.
  auto container = persistentContainer();
  std::lock_guard lock(mutex_);
  // The view context merges its children's saves and lets in-memory values win property by
  // property by design, so there is nothing more to set up.
  if (!mainContext_) mainContext_ = container->viewContext();
  return mainContext_;
}

void HVCoreDataManager::saveMainContext() {
  // The init capture runs mainContext() on the calling thread, so the store loads there; only the
  // save waits for the main queue.
  MainQueue::async([context = mainContext()] { saveOrTerminate(*context); });
}

std::shared_ptr<ManagedObjectContext> HVCoreDataManager::newPrivateContext(std::string name) {
  // Because the parent is the main context, a save on the returned context changes the main
  // context in memory and not the file.
  return ManagedObjectContext::makePrivateContext(mainContext(), std::move(name),
                                                  configuration_.queueMode);
}

std::shared_ptr<const platform::media::SnapshotSource> HVCoreDataManager::library() const {
  // With no configured library, defaultSource() is asked again on every call.
  return configuration_.library ? configuration_.library
                                : platform::media::SnapshotSource::defaultSource();
}

void HVCoreDataManager::deleteObjectWithID(const ObjectID& id) {
  // Static, so it always works on the shared instance, never on a particular one.
  auto& manager = sharedData();
  auto main = manager.mainContext();
  auto context = manager.newPrivateContext("HVCoreDataManager.delete");
  // The block captures both shared pointers so both contexts outlive this call until it runs.
  context->perform([context, main, id] {
    try {
      auto object = context->existingObject(id);
      // An ID with no existing record is a silent no-op: nothing is saved and the main queue is
      // not touched.
      if (!object) return;
      context->deleteObject(object);
      context->save();
    } catch (const StoreError& error) {
      Log::warning(kLogCategory, "Deleting " + id.uriRepresentation() + " failed: " + error.what());
      return;
    }
    // Only this main-context save writes the deletion to the file, and its failure is fatal.
    MainQueue::async([main] { saveOrTerminate(*main); });
  });
}

void HVCoreDataManager::updatePinnedQueriesToPinObjects() {
  auto main = mainContext();
  auto context = newPrivateContext("HVCoreDataManager.migration");
  context->perform([context, main, library = library()] {
    try {
      const auto records = context->fetch(PinnedQuery::fetchRequest());
      // With no old records, nothing is saved and no batch delete is queued.
      if (records.empty()) return;
      int converted = 0;
      for (const auto& record : records) {
        const auto query = PinnedQuery(record).query(library);
        // Unreadable data is skipped here, having been logged by the transformer, yet the record
        // still goes in the batch delete below.
        if (!query) continue;
        const auto collections = query->collections();
        if (collections.empty()) continue;
        // Only the first collection becomes a pin; for example, a query finding three albums pins
        // just the first.
        const auto& first = *collections.front();
        auto pin = PinObject::insert(*context);
        pin->setIdentifier(pinnableID(first));
        pin->setMediaGrouping(static_cast<std::int64_t>(hvkit::mediaGrouping(first)));
        pin->setDateCreated(Date::now());
        ++converted;
      }
      // Pushes the new pins into the main context, not yet the file.
      context->save();
      // For example, two readable queries out of three log "Converted 2 of 3 pinned queries to
      // pins".
      Log::info(kLogCategory, "Converted " + std::to_string(converted) + " of " +
                                  std::to_string(records.size()) + " pinned queries to pins");
    } catch (const StoreError& error) {
      Log::warning(kLogCategory, std::string("Converting pinned queries failed: ") + error.what());
      return;
    }
    // The pins reach the file before the old records go, so that a crash in between
    // leaves both (converted again next time) rather than neither.
    MainQueue::async([context, main] {
      saveOrTerminate(*main);
      // Hops back onto the private context so that the batch delete runs on that context's own
      // queue.
      context->perform([context] {
        try {
          // Fetches every PinnedQuery, so records skipped above are removed as well.
          context->execute(BatchDeleteRequest(PinnedQuery::fetchRequest()));
        } catch (const StoreError& error) {
          Log::warning(kLogCategory,
                       std::string("Removing converted pinned queries failed: ") + error.what());
        }
      });
    });
  });
}

}  // namespace orvane
