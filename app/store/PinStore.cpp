/*
 * Pin and playlist-preference operations, each run on the shared manager's main context. Pins are
 * matched by the collection's pinnableID string through pinsWithIdentifier(). Store errors are
 * caught, logged through logFailure() and turned into false, empty results or a new record.
 */
#include "app/store/PinStore.h"

#include <string>

#include "app/model/CollectionAdditions.h"
#include "app/store/HVCoreDataManager.h"
#include "app/store/PinObject.h"
#include "app/store/SettingsRegistry.h"
#include "kit/library/MediaCollectionAdditions.h"
#include "kit/library/MediaPlaylistAdditions.h"
#include "platform/foundation/Log.h"
#include "platform/store/StoreError.h"

namespace orvane {

using platform::foundation::Date;
using platform::foundation::Log;
using platform::store::BatchDeleteRequest;
using platform::store::FetchRequest;
using platform::store::StoreError;
using platform::store::StorePredicate;

namespace {

constexpr std::string_view kLogCategory = "store";

// Exact string equality on "identifier", so duplicate pins of one collection all match.
FetchRequest pinsWithIdentifier(const std::string& identifier) {
  FetchRequest request = PinObject::fetchRequest();
  request.predicate = StorePredicate::equalTo("identifier", identifier);
  return request;
}

void logFailure(std::string_view what, const StoreError& error) {
  Log::warning(kLogCategory, std::string(what) + " failed: " + error.what());
}

}  // namespace

bool isPinned(const platform::media::CollectionPtr& collection) {
  if (!collection) return false;
  try {
    auto context = HVCoreDataManager::sharedData().mainContext();
    // Counts instead of fetching; any number of duplicates still reads as a single pinned state.
    return context->count(pinsWithIdentifier(pinnableID(*collection))) > 0;
  } catch (const StoreError& error) {
    logFailure("Reading pins", error);
    return false;
  }
}

void togglePinnedState(const platform::media::CollectionPtr& collection) {
  if (!collection) return;
  auto context = HVCoreDataManager::sharedData().mainContext();
  const std::string identifier = pinnableID(*collection);
  try {
    const auto pins = context->fetch(pinsWithIdentifier(identifier));
    if (!pins.empty()) {
      for (const auto& pin : pins)
        HVCoreDataManager::deleteObjectWithID(pin->objectID());
      return;
    }
    auto pin = PinObject::insert(*context);
    pin->setIdentifier(identifier);
    pin->setMediaGrouping(static_cast<std::int64_t>(hvkit::mediaGrouping(*collection)));
    pin->setDateCreated(Date::now());
    // Saves the main context synchronously here, unlike saveMainContext(), which defers to the
    // main queue.
    context->save();
  } catch (const StoreError& error) {
    // An unsaved pin stays in the context and goes with the next save.
    logFailure("Changing a pin", error);
  }
}

std::shared_ptr<PlaylistPreferenceObject> preferenceObject(
    const platform::media::PlaylistPtr& playlist) {
  if (!playlist) return nullptr;
  auto context = HVCoreDataManager::sharedData().mainContext();
  // Returns null when the loaded model has no preference entity, before any record is made.
  if (context->model().entity(PlaylistPreferenceObject::kEntityName) == nullptr) return nullptr;
  const std::string identifier = hvkit::playlistID(*playlist);
  try {
    // An empty playlistID skips the lookup, so each call inserts another record.
    if (!identifier.empty()) {
      FetchRequest request = PlaylistPreferenceObject::fetchRequest();
      request.predicate = StorePredicate::equalTo("playlistID", identifier);
      const auto found = context->fetch(request);
      if (!found.empty()) return std::make_shared<PlaylistPreferenceObject>(found.front());
    }
  } catch (const StoreError& error) {
    logFailure("Reading playlist preferences", error);
  }
  // Also reached after a failed fetch, so a read error yields a fresh default record instead of
  // null.
  auto preference = PlaylistPreferenceObject::insert(*context);
  preference->setPlaylistID(identifier);
  return preference;
}

void resetAllPins() {
  try {
    auto context = HVCoreDataManager::sharedData().mainContext();
    context->execute(BatchDeleteRequest(PinObject::fetchRequest()));
  } catch (const StoreError& error) {
    logFailure("Resetting pins", error);
    return;
  }
  // Posted only when the batch delete did not throw.
  SettingsRegistry::postUpdateData();
}

std::vector<std::string> pinnedIdentifiers(std::int64_t mediaGrouping) {
  std::vector<std::string> identifiers;
  try {
    FetchRequest request = PinObject::fetchRequest();
    request.predicate = StorePredicate::equalTo("mediaGrouping", mediaGrouping);
    // A pin with no identifier set contributes "".
    for (const auto& object : HVCoreDataManager::sharedData().mainContext()->fetch(request))
      identifiers.push_back(PinObject(object).identifier());
  } catch (const StoreError& error) {
    logFailure("Reading pins", error);
  }
  return identifiers;
}

}  // namespace orvane
