/*
 * Builds the standard song query: songs from a library source, kept to music items, and kept to
 * non-cloud items when the downloads-only setting is on. The no-argument form uses the standard
 * defaults store and the default snapshot source.
 */
#include "app/model/ConfiguredMediaQuery.h"

#include <cstdint>

#include "app/store/SettingsRegistry.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/PropertyPredicate.h"

namespace orvane {

using platform::foundation::Defaults;
using platform::foundation::Value;
using platform::media::PropertyPredicate;
using platform::media::Query;
using platform::media::SnapshotSource;

Query configuredMediaQuery() {
  return configuredMediaQuery(Defaults::standard(), SnapshotSource::defaultSource());
}

Query configuredMediaQuery(const Defaults& defaults,
                           std::shared_ptr<const SnapshotSource> library) {
  Query query = Query::songs(std::move(library));
  // The filter compares against the numeric value of MediaType::Music.
  query.addFilterPredicate(PropertyPredicate::equalTo(
      "mediaType", Value(static_cast<std::uint64_t>(platform::media::MediaType::Music))));
  // The setting is read once, when the query is built, so a later change needs a new query.
  if (SettingsRegistry::boolValue(SettingsRegistry::kShowDownloadsOnly, defaults)) {
    query.addFilterPredicate(PropertyPredicate::equalTo("isCloudItem", Value(false)));
  }
  return query;
}

}  // namespace orvane
