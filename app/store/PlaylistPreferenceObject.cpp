/*
 * Wraps a "PlaylistPreferenceObject" managed object with typed accessors for its display,
 * grouping, reverse, sort and playlistID attributes. Each integer read falls back to its kDefault
 * constant, which is the same constant the model in HVCoreDataManager uses as that attribute's
 * default. Because of this, a record created but never written reads the same as one holding the
 * defaults.
 */
#include "app/store/PlaylistPreferenceObject.h"

namespace orvane {

platform::store::FetchRequest PlaylistPreferenceObject::fetchRequest() {
  return platform::store::FetchRequest(std::string(kEntityName));
}

std::shared_ptr<PlaylistPreferenceObject> PlaylistPreferenceObject::insert(
    platform::store::ManagedObjectContext& context) {
  return std::make_shared<PlaylistPreferenceObject>(context.insertNewObject(kEntityName));
}

// A value cleared by hand reads as the default, so the screen always gets one it accepts.
std::int64_t PlaylistPreferenceObject::displayType() const {
  return object_->integerValue("displayType").value_or(kDefaultDisplayType);
}
void PlaylistPreferenceObject::setDisplayType(std::int64_t displayType) {
  object_->setValue("displayType", displayType);
}
std::int64_t PlaylistPreferenceObject::groupingType() const {
  return object_->integerValue("groupingType").value_or(kDefaultGroupingType);
}
void PlaylistPreferenceObject::setGroupingType(std::int64_t groupingType) {
  object_->setValue("groupingType", groupingType);
}
std::string PlaylistPreferenceObject::playlistID() const {
  // An unset playlistID reads as "", the same value preferenceObject() stores for a playlist with
  // no ID.
  return object_->stringValue("playlistID").value_or("");
}
void PlaylistPreferenceObject::setPlaylistID(std::string playlistID) {
  object_->setValue("playlistID", std::move(playlistID));
}
bool PlaylistPreferenceObject::reverse() const {
  // An unset flag reads false, which matches the model's stored default for "reverse".
  return object_->boolValue("reverse").value_or(false);
}
void PlaylistPreferenceObject::setReverse(bool reverse) {
  object_->setValue("reverse", reverse);
}
std::int64_t PlaylistPreferenceObject::sortType() const {
  return object_->integerValue("sortType").value_or(kDefaultSortType);
}
void PlaylistPreferenceObject::setSortType(std::int64_t sortType) {
  object_->setValue("sortType", sortType);
}

}  // namespace orvane
