#include "app/model/ConfiguredMediaQuery.h"

#include <cstdint>

#include "platform/media/LibrarySnapshot.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/PropertyPredicate.h"
#include "platform/media/TitleOrder.h"

namespace orvane {

using platform::foundation::Defaults;
using platform::foundation::Value;
using platform::media::PropertyPredicate;
using platform::media::Query;
using platform::media::SnapshotSource;

namespace {

// Stands in for the library until the program has opened one.
class EmptyLibrary final : public SnapshotSource {
 public:
  std::shared_ptr<const platform::media::LibrarySnapshot> snapshot() const override {
    static const auto empty = std::make_shared<const platform::media::LibrarySnapshot>(
        platform::media::LibrarySnapshot::Contents{}, platform::media::TitleOrder::current());
    return empty;
  }
};

}  // namespace

Query configuredMediaQuery() {
  return configuredMediaQuery(Defaults::standard(), SnapshotSource::defaultSource());
}

Query configuredMediaQuery(const Defaults& defaults,
                           std::shared_ptr<const SnapshotSource> library) {
  if (!library) library = std::make_shared<EmptyLibrary>();
  Query query = Query::songs(std::move(library));
  query.addFilterPredicate(PropertyPredicate::equalTo(
      "mediaType", Value(static_cast<std::uint64_t>(platform::media::MediaType::Music))));
  if (defaults.boolValue(kShowDownloadsOnlyKey).value_or(false)) {
    query.addFilterPredicate(PropertyPredicate::equalTo("isCloudItem", Value(false)));
  }
  return query;
}

}  // namespace orvane
