#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/foundation/SerialQueue.h"
#include "platform/media/SnapshotSource.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/ObjectID.h"
#include "platform/store/PersistentContainer.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreModel.h"

namespace orvane {

// Owns the application's own store "Orvane" (Orvane.sqlite in the data folder): pins,
// playlist view preferences and the older pinned queries. One shared instance.
//
// A store that cannot be loaded, and a main-context save that fails, are fatal: the log gets
// "Unresolved error <error>, <details>" and the program exits with status 1; the file is
// left as it is.
class HVCoreDataManager {
 public:
  static constexpr std::string_view kStoreName = "Orvane";

  // Where the manager finds its store and the library that the pin migration asks.
  struct Configuration {
    // Empty: the data folder of StandardDirectories::current().
    std::filesystem::path storeFolder;
    // Null: SnapshotSource::defaultSource() at the time of the migration.
    std::shared_ptr<const platform::media::SnapshotSource> library;
    // How private contexts run their blocks; Inline makes tests deterministic.
    platform::foundation::SerialQueue::Mode queueMode =
        platform::foundation::SerialQueue::Mode::Threaded;
  };

  // Sets the configuration of the shared instance; call before its first use (the
  // program at start, tests before each test). Later calls apply to the next instance only.
  static void configure(Configuration configuration);
  // Drops the shared instance, so that the next sharedData() makes a new one from the current
  // configuration. For tests; nothing may still use the old instance's contexts.
  static void resetSharedData();

  // The one instance, made on first call. Any thread.
  static HVCoreDataManager& sharedData();

  // The three record kinds and their defaults.
  static const platform::store::StoreModel& managedObjectModel();

  // The container, made and loaded on first call under the manager's lock, then the pin
  // migration; exits the program when the store cannot be loaded. Any thread.
  std::shared_ptr<platform::store::PersistentContainer> persistentContainer();
  // The main-thread context; loads the store on first call.
  std::shared_ptr<platform::store::ManagedObjectContext> mainContext();
  // Saves the main context on the main queue, later, when it has changes. Any thread.
  void saveMainContext();
  // Deletes one record on a private context, hands the deletion to the main context and
  // then saves that. Errors are logged and otherwise ignored. Any thread.
  static void deleteObjectWithID(const platform::store::ObjectID& id);
  // Turns every PinnedQuery into a PinObject (dropping those whose query finds no
  // collection), on a private context; the pins are saved before the old records go.
  void updatePinnedQueriesToPinObjects();

  // A new private context whose saves go to the main context.
  std::shared_ptr<platform::store::ManagedObjectContext> newPrivateContext(std::string name);
  // The library that pinned queries are asked against.
  std::shared_ptr<const platform::media::SnapshotSource> library() const;

  // Logs "Unresolved error %@, %@" for `error` and exits with status 1.
  [[noreturn]] static void terminate(const platform::store::StoreError& error);
  // Saves `context` now when it has changes; a failure is fatal. On the context's thread.
  static void saveOrTerminate(platform::store::ManagedObjectContext& context);

 private:
  explicit HVCoreDataManager(Configuration configuration);

  const Configuration configuration_;
  // Guards container_ and mainContext_, set once.
  std::mutex mutex_;
  std::shared_ptr<platform::store::PersistentContainer> container_;
  std::shared_ptr<platform::store::ManagedObjectContext> mainContext_;
};

}  // namespace orvane
