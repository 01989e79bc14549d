#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/SerialQueue.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreModel.h"

namespace platform::store {

// A named object store: the file "<name>.sqlite" in a folder, its model, a main-queue view
// context and private background contexts.
class PersistentContainer {
 public:
  PersistentContainer(std::string name, std::filesystem::path storeFolder, StoreModel model);
  PersistentContainer(const PersistentContainer&) = delete;
  PersistentContainer& operator=(const PersistentContainer&) = delete;

  const std::string& name() const noexcept { return name_; }
  const StoreModel& model() const noexcept { return *model_; }
  // "<folder>/<name>.sqlite".
  std::filesystem::path storeFile() const { return folder_ / (name_ + ".sqlite"); }

  // Opens the store file (creating it and its folder when missing) and calls `completion`
  // before returning: with nullopt once loaded, with the error when the file cannot be used.
  // The file is never deleted or replaced. Calling it again after success reports success.
  void loadPersistentStores(
      const std::function<void(const std::optional<StoreError>&)>& completion);
  bool isLoaded() const;

  // The main-queue context. Throws std::logic_error before a successful load.
  std::shared_ptr<ManagedObjectContext> viewContext() const;
  // A new private-queue context whose saves go to the view context.
  std::shared_ptr<ManagedObjectContext> newBackgroundContext(
      foundation::SerialQueue::Mode mode = foundation::SerialQueue::Mode::Threaded) const;

 private:
  const std::string name_;
  const std::filesystem::path folder_;
  const std::shared_ptr<const StoreModel> model_;
  // Guards store_ and viewContext_, set once by a successful load.
  mutable std::mutex mutex_;
  std::shared_ptr<SqliteStore> store_;
  std::shared_ptr<ManagedObjectContext> viewContext_;
};

}  // namespace platform::store
