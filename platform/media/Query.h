#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Collection.h"
#include "platform/media/Item.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/Playlist.h"
#include "platform/media/PropertyPredicate.h"
#include "platform/media/SnapshotSource.h"

namespace platform::media {

class LibrarySnapshot;

// A titled run of consecutive results of a query.
struct QuerySection {
  std::string title;
  std::size_t location = 0;
  std::size_t length = 0;

  bool operator==(const QuerySection&) const = default;
};

// A question to the library: songs filtered by predicates, grouped. Results are computed
// against the library's state at the time of the call, on the calling thread (any thread).
//
// Order: songs in title order (sort title, else title); collections in title order of their
// names (sort name, else name), each collection's songs album by album, by disc and track;
// playlists by name. Sections cover the results consecutively, one per letter of the
// alphabetical index that has results, then "#".
//
// A playlists query (grouping Playlist) filters the playlists themselves: its predicates
// read playlist properties ("name", "isFolder", "parentPersistentID",
// "playlistPersistentID", …). Every other query filters songs and groups those that match.
class Query {
 public:
  // `source` may be null (no library open): the query then answers nothing.
  Query(Grouping grouping, std::shared_ptr<const SnapshotSource> source);

  static Query songs(std::shared_ptr<const SnapshotSource> source);
  static Query albums(std::shared_ptr<const SnapshotSource> source);
  static Query artists(std::shared_ptr<const SnapshotSource> source);
  static Query albumArtists(std::shared_ptr<const SnapshotSource> source);
  static Query composers(std::shared_ptr<const SnapshotSource> source);
  static Query genres(std::shared_ptr<const SnapshotSource> source);
  static Query playlists(std::shared_ptr<const SnapshotSource> source);

  void addFilterPredicate(PropertyPredicate predicate);
  void removeFilterPredicate(const PropertyPredicate& predicate);
  const std::vector<PropertyPredicate>& filterPredicates() const noexcept { return predicates_; }
  void setGroupingType(Grouping grouping) noexcept { grouping_ = grouping; }
  Grouping groupingType() const noexcept { return grouping_; }
  // Also answer with songs that are not in the library but that the user played or liked.
  void setShouldIncludeNonLibraryEntities(bool include) noexcept { includeOutside_ = include; }
  bool shouldIncludeNonLibraryEntities() const noexcept { return includeOutside_; }
  const std::shared_ptr<const SnapshotSource>& source() const noexcept { return source_; }

  std::vector<ItemPtr> items() const;
  // For a playlists query, each element is a Playlist.
  std::vector<CollectionPtr> collections() const;
  std::vector<QuerySection> itemSections() const;
  std::vector<QuerySection> collectionSections() const;

 private:
  struct Result;
  enum class Want { Items, Collections, Sections };
  Result run(Want want) const;

  Grouping grouping_;
  std::shared_ptr<const SnapshotSource> source_;
  std::vector<PropertyPredicate> predicates_;
  bool includeOutside_ = false;
};

using QueryPtr = std::shared_ptr<const Query>;

}  // namespace platform::media
