/*
 * Owns the container's model and, after the first successful load, the SQLite store and its main
 * view context, both set under one mutex. Background contexts are private children of that view
 * context.
 */
#include "platform/store/PersistentContainer.h"

#include <stdexcept>

namespace platform::store {

PersistentContainer::PersistentContainer(std::string name, std::filesystem::path storeFolder,
                                         StoreModel model)
    : name_(std::move(name)),
      folder_(std::move(storeFolder)),
      model_(std::make_shared<const StoreModel>(std::move(model))) {}

void PersistentContainer::loadPersistentStores(
    const std::function<void(const std::optional<StoreError>&)>& completion) {
  std::optional<StoreError> failure;
  {
    std::lock_guard lock(mutex_);
    // After a success later calls skip the open and report success; after a failure store_ stays
    // null, so a later call tries again.
    if (!store_) {
      try {
        store_ = std::make_shared<SqliteStore>(storeFile(), model_);
        viewContext_ = ManagedObjectContext::makeMainContext(store_);
      } catch (const StoreError& error) {
        failure = error;
      }
    }
  }
  // The completion runs after the lock is released, so it may call viewContext() or isLoaded()
  // without deadlocking.
  if (completion) completion(failure);
}

bool PersistentContainer::isLoaded() const {
  std::lock_guard lock(mutex_);
  return store_ != nullptr;
}

std::shared_ptr<ManagedObjectContext> PersistentContainer::viewContext() const {
  std::lock_guard lock(mutex_);
  if (!viewContext_) throw std::logic_error("the store \"" + name_ + "\" is not loaded");
  return viewContext_;
}

std::shared_ptr<ManagedObjectContext> PersistentContainer::newBackgroundContext(
    foundation::SerialQueue::Mode mode) const {
  return ManagedObjectContext::makePrivateContext(viewContext(), name_ + ".background", mode);
}

}  // namespace platform::store
