/*
 * Each public accessor runs the query afresh against the snapshot the source gives at that moment,
 * asking run() only for the kind of result it returns. run() takes one of three paths. A playlists
 * query filters playlists, orders them by name and concatenates their items. A songs query uses
 * the snapshot's title order, or sorts small results itself. Any other grouping walks the
 * snapshot's groups and turns each group with matching songs into a Collection carrying a narrowed
 * copy of the query. Sections are built by addToSections, which merges consecutive results that
 * fall in the same section.
 */
#include "platform/media/Query.h"

#include <algorithm>
#include <string_view>

#include "platform/foundation/TextSearchKey.h"
#include "platform/media/LibrarySnapshot.h"

namespace platform::media {
namespace {

// Tag properties whose search keys the snapshot may keep: they never change.
bool isImmutableText(std::string_view property) {
  // A linear search of a fixed list of names. A Contains predicate on any other property is
  // evaluated by reading the item instead.
  static constexpr std::string_view kProperties[] = {
      "title",      "sortTitle",    "albumTitle",      "sortAlbumTitle", "artist",
      "sortArtist", "albumArtist",  "sortAlbumArtist", "composer",       "sortComposer",
      "genre",      "userGrouping", "comments",        "lyrics"};
  return std::find(std::begin(kProperties), std::end(kProperties), property) !=
         std::end(kProperties);
}

// A songs query that keeps at most one song in this many sorts its results itself.
constexpr std::size_t kFewSongsDivisor = 16;

// Appends `count` results under section `section`, merging with the previous run.
void addToSections(std::vector<QuerySection>& sections, std::vector<std::uint32_t>& ids,
                   std::uint32_t section, std::size_t count, const TitleOrder& order) {
  // A count of zero adds nothing, so no empty section is ever created.
  if (count == 0) return;
  // `ids` runs parallel to `sections`: ids[i] is the TitleOrder section index of sections[i]. A
  // result in the same section as the last run extends it. For example, A at location 0 with
  // length 3, plus one more A result, becomes length 4, and a following B section starts at
  // location 4.
  if (!sections.empty() && ids.back() == section) {
    sections.back().length += count;
    return;
  }
  const std::size_t location =
      sections.empty() ? 0 : sections.back().location + sections.back().length;
  // Each section starts where the previous one ends, so sections cover the results from 0 without
  // gaps.
  sections.push_back(QuerySection{order.sectionTitles()[section], location, count});
  ids.push_back(section);
}

}  // namespace

// run() fills only what its Want needs. The other fields may be left empty, except on the
// playlists path, which always fills items and collections.
struct Query::Result {
  std::vector<ItemPtr> items;
  std::vector<CollectionPtr> collections;
  std::vector<QuerySection> itemSections;
  std::vector<QuerySection> collectionSections;
};

Query::Query(Grouping grouping, std::shared_ptr<const SnapshotSource> source)
    : grouping_(grouping), source_(std::move(source)) {}

// The factories only pick the grouping; predicates start empty and non-library songs are excluded.
Query Query::songs(std::shared_ptr<const SnapshotSource> s) {
  return {Grouping::Title, s};
}
Query Query::albums(std::shared_ptr<const SnapshotSource> s) {
  return {Grouping::Album, s};
}
Query Query::artists(std::shared_ptr<const SnapshotSource> s) {
  return {Grouping::Artist, s};
}
Query Query::albumArtists(std::shared_ptr<const SnapshotSource> s) {
  return {Grouping::AlbumArtist, s};
}
Query Query::composers(std::shared_ptr<const SnapshotSource> s) {
  return {Grouping::Composer, s};
}
Query Query::genres(std::shared_ptr<const SnapshotSource> s) {
  return {Grouping::Genre, s};
}
Query Query::playlists(std::shared_ptr<const SnapshotSource> s) {
  return {Grouping::Playlist, s};
}

void Query::addFilterPredicate(PropertyPredicate predicate) {
  predicates_.push_back(std::move(predicate));
}

// Removes every predicate equal to this one in property, value and comparison, and does nothing
// when there is none.
void Query::removeFilterPredicate(const PropertyPredicate& predicate) {
  std::erase(predicates_, predicate);
}

// Each accessor is a separate run, so two calls may see different library states; item and
// collection sections, for example, can come from different snapshots.
std::vector<ItemPtr> Query::items() const {
  return run(Want::Items).items;
}
std::vector<CollectionPtr> Query::collections() const {
  return run(Want::Collections).collections;
}
std::vector<QuerySection> Query::itemSections() const {
  return run(Want::Sections).itemSections;
}
std::vector<QuerySection> Query::collectionSections() const {
  return run(Want::Sections).collectionSections;
}

Query::Result Query::run(Want want) const {
  const bool wantSections = want == Want::Sections;
  const bool wantCollections = want == Want::Collections;
  Result result;
  // No library open yet: no results.
  const auto snapshot = source_ ? source_->snapshot() : nullptr;
  if (!snapshot) return result;
  const TitleOrder& order = snapshot->titleOrder();
  std::vector<std::uint32_t> itemSectionIDs;
  std::vector<std::uint32_t> collectionSectionIDs;

  // Playlists ignore the non-library flag. Each matching playlist adds all its items, in its own
  // order, to the item results.
  if (grouping_ == Grouping::Playlist) {
    std::vector<std::pair<TitleOrder::Key, PlaylistPtr>> found;
    for (const auto& playlist : snapshot->playlists()) {
      const bool matches = std::all_of(predicates_.begin(), predicates_.end(),
                                       [&](const auto& p) { return p.matches(*playlist); });
      if (matches) found.emplace_back(order.keyFor(playlist->name()), playlist);
    }
    // A stable sort keeps the snapshot's order among playlists whose name keys are equal.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, playlist] : found) {
      result.items.insert(result.items.end(), playlist->items().begin(), playlist->items().end());
      if (wantSections) {
        // A playlist is one collection result but contributes count() item results to its section.
        addToSections(result.collectionSections, collectionSectionIDs, key.section, 1, order);
        addToSections(result.itemSections, itemSectionIDs, key.section, playlist->count(), order);
      }
      result.collections.push_back(std::move(playlist));
    }
    return result;
  }

  // Fold "contains" terms once, and use the snapshot's search keys where it keeps them.
  struct Prepared {
    const PropertyPredicate* predicate;
    foundation::TextSearchKey term;
    // A null `keys` means the predicate is evaluated by reading the item.
    const std::vector<foundation::TextSearchKey>* keys = nullptr;
  };
  std::vector<Prepared> prepared;
  for (const auto& predicate : predicates_) {
    Prepared p{&predicate, {}, nullptr};
    // Only Contains predicates on immutable tag text use the snapshot's precomputed keys. Their
    // term is folded here once instead of once per song.
    if (predicate.comparison == PropertyPredicate::Comparison::Contains &&
        isImmutableText(predicate.property)) {
      p.term = foundation::TextSearchKey(predicate.value.stringValue());
      p.keys = &snapshot->searchKeys(predicate.property);
    }
    prepared.push_back(std::move(p));
  }
  const auto matches = [&](std::uint32_t index) {
    // Library membership is checked before any predicate.
    if (!includeOutside_ && !snapshot->isInLibrary(index)) return false;
    const Item& item = *snapshot->allItems()[index];
    for (const auto& p : prepared) {
      if (p.keys) {
        // The keys are indexed the same way as allItems(), by song index.
        if (!(*p.keys)[index].contains(p.term)) return false;
      } else if (!p.predicate->matches(item)) {
        return false;
      }
    }
    return true;
  };

  const auto& all = snapshot->allItems();
  // Each song is its own collection, created by Collection::withItem, and adds one result to both
  // the item and the collection sections.
  if (grouping_ == Grouping::Title || grouping_ == Grouping::PodcastTitle) {
    const auto add = [&](std::uint32_t index, std::uint32_t section) {
      result.items.push_back(all[index]);
      if (wantCollections) result.collections.push_back(Collection::withItem(all[index]));
      if (wantSections) {
        addToSections(result.itemSections, itemSectionIDs, section, 1, order);
        addToSections(result.collectionSections, collectionSectionIDs, section, 1, order);
      }
    };
    // Without predicates, the snapshot's title order is walked directly, and only library
    // membership filters.
    if (prepared.empty()) {
      for (const std::uint32_t index : snapshot->itemsInTitleOrder()) {
        if (matches(index)) add(index, snapshot->itemTitleKey(index).section);
      }
      return result;
    }
    std::vector<std::uint32_t> found;
    for (std::uint32_t index = 0; index < all.size(); ++index) {
      if (matches(index)) found.push_back(index);
    }
    // With 32,000 songs in the snapshot, up to 2,000 matches are sorted locally; 2,001 or more are
    // picked out of the snapshot's title order instead.
    if (found.size() <= all.size() / kFewSongsDivisor) {
      // A search that keeps few songs sorts just those, so that the first search of a new
      // snapshot does not wait for the title order of the whole library. Both orders go
      // by key, then by index.
      std::vector<std::pair<TitleOrder::Key, std::uint32_t>> keyed;
      keyed.reserve(found.size());
      for (const std::uint32_t index : found)
        keyed.emplace_back(order.keyFor(LibrarySnapshot::titleName(all[index]->data().tags)),
                           index);
      std::sort(keyed.begin(), keyed.end());
      for (const auto& [key, index] : keyed)
        add(index, key.section);
      return result;
    }
    // Marking matches by index lets the walk through the title order test each song in constant
    // time.
    std::vector<bool> kept(all.size(), false);
    for (const std::uint32_t index : found)
      kept[index] = true;
    for (const std::uint32_t index : snapshot->itemsInTitleOrder()) {
      if (kept[index]) add(index, snapshot->itemTitleKey(index).section);
    }
    return result;
  }

  // A group with no matching songs adds neither results nor sections.
  for (const auto& group : snapshot->groups(grouping_)) {
    // Sections need only the counts; items go straight to the result.
    std::vector<ItemPtr> members;
    std::size_t count = 0;
    for (const std::uint32_t index : group.items) {
      if (!matches(index)) continue;
      ++count;
      // Member songs are gathered only for collections. Item results are pushed only when items
      // were asked for; sections need just the count.
      if (wantCollections) {
        members.push_back(all[index]);
      } else if (!wantSections) {
        result.items.push_back(all[index]);
      }
    }
    if (count == 0) continue;
    if (wantSections) {
      addToSections(result.collectionSections, collectionSectionIDs, group.key.section, 1, order);
      addToSections(result.itemSections, itemSectionIDs, group.key.section, count, order);
    }
    if (!wantCollections) continue;
    // The collection gets a copy of this query, with its grouping, source, predicates and flag,
    // plus an EqualTo on the group's persistent ID. Asking it for items therefore reruns the same
    // filter limited to that group.
    auto itemsQuery = std::make_shared<Query>(*this);
    itemsQuery->addFilterPredicate(PropertyPredicate::equalTo(
        groupingIDProperty(grouping_), foundation::Value(group.persistentID)));
    result.collections.push_back(std::make_shared<Collection>(
        grouping_, group.persistentID, std::move(members), std::move(itemsQuery)));
  }
  return result;
}

}  // namespace platform::media
