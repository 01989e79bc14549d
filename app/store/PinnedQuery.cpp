/*
 * Wraps a "PinnedQuery" managed object holding a creation date and query bytes.
 * setMediaQuery(Query) encodes the query through HVQueryTransformer, and query() decodes the
 * stored bytes against a given library. Never-set bytes are empty, which the transformer refuses
 * as "not JSON", so query() then gives nullopt.
 */
#include "app/store/PinnedQuery.h"

#include "app/store/HVQueryTransformer.h"

namespace orvane {

using platform::foundation::Date;

platform::store::FetchRequest PinnedQuery::fetchRequest() {
  return platform::store::FetchRequest(std::string(kEntityName));
}

std::shared_ptr<PinnedQuery> PinnedQuery::insert(platform::store::ManagedObjectContext& context) {
  return std::make_shared<PinnedQuery>(context.insertNewObject(kEntityName));
}

Date PinnedQuery::dateCreated() const {
  return object_->dateValue("dateCreated").value_or(Date::referenceDate());
}
void PinnedQuery::setDateCreated(Date date) {
  object_->setValue("dateCreated", date);
}
platform::store::Bytes PinnedQuery::mediaQuery() const {
  return object_->dataValue("mediaQuery").value_or(platform::store::Bytes{});
}
void PinnedQuery::setMediaQuery(platform::store::Bytes data) {
  object_->setValue("mediaQuery", std::move(data));
}
void PinnedQuery::setMediaQuery(const platform::media::Query& query) {
  // Stores the compact JSON bytes made by transformedValue.
  setMediaQuery(HVQueryTransformer::transformedValue(query));
}

std::optional<platform::media::Query> PinnedQuery::query(
    std::shared_ptr<const platform::media::SnapshotSource> source) const {
  return HVQueryTransformer::reverseTransformedValue(mediaQuery(), std::move(source));
}

}  // namespace orvane
