#pragma once

#include <cstdint>
#include <memory>

#include "app/model/MetadataSources.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/media/Collection.h"
#include "platform/media/Entity.h"
#include "platform/media/Item.h"
#include "platform/media/Playlist.h"
#include "platform/ui/StyledString.h"

namespace orvane {

// What a list row, grid cell, header or the now-playing page shows for an entity: a title, a
// subtitle whose second line follows the list's sort, and artwork. Nothing is cached: every
// call reads the entity's values and the settings afresh. "Unknown" is HVKit's localised
// "Unknown". Stateless; any thread that may read the entities.
//
// Sort types are HVMediaSortingManager's kSort… constants; playlist sort types are the
// playlists screen's (1 date created, 2 last updated).
//
// A subtitle is a first line, and, when the sort has something to show, a line break and a
// second line: a symbol, one space and the text (hvkit::attributedString). Dates that were
// never set, and missing numbers, leave the second line out.
class HVMetadataManager {
 public:
  using EntityPtr = std::shared_ptr<const platform::media::Entity>;

  // A song, playlist or other collection's title (below); "Unknown" for null.
  static platform::ui::StyledString titleForEntity(
      const EntityPtr& entity, const MetadataSources& sources = MetadataSources::standard());
  // The title, or "Unknown"; explicit songs end in a grey "e.square.fill" marker unless the
  // setting "ShowExplicitIndicators" (default on) is off.
  static platform::ui::StyledString titleForMediaItem(
      const platform::media::Item& item,
      const MetadataSources& sources = MetadataSources::standard());
  // By grouping, the representative song's album title, artist, album artist, composer or
  // genre ("Unknown" when empty or when the collection has no songs); for grouping playlist
  // the collection's "name", even when empty; "Unknown" for any other grouping.
  static platform::ui::StyledString titleForMediaItemCollection(
      const platform::media::Collection& collection);
  // The playlist's name, or "Unknown" when it is empty.
  static platform::ui::StyledString titleForMediaPlaylist(
      const platform::media::Playlist& playlist);

  // A song's or any collection's subtitle (playlists too, as collections); empty for null.
  static platform::ui::StyledString subtitleForEntity(
      const EntityPtr& entity, std::uint64_t sortType,
      const MetadataSources& sources = MetadataSources::standard());
  // The artist (or "Unknown"); second line by sort: play count ("12x"), time listened,
  // last played, date added, release date or year, rating as stars. No second line for
  // the other sorts, duration included: the row shows the song's duration already.
  static platform::ui::StyledString subtitleForMediaItem(
      const platform::media::Item& item, std::uint64_t sortType,
      const MetadataSources& sources = MetadataSources::standard());
  // An album's album artist, else artist, else "Unknown"; any other collection "%lu songs".
  // Second line from the collection's aggregates (kit/library/CollectionAggregates.h): play
  // count, time listened, last played, date added, release date or year, average rating
  // ("3.5"), total duration.
  static platform::ui::StyledString subtitleForMediaItemCollection(
      const platform::media::Collection& collection, std::uint64_t sortType,
      const MetadataSources& sources = MetadataSources::standard());
  // A folder: "%lu playlists" directly inside it; a playlist: "%lu songs", counting only
  // songs on the device when "ShowDownloadsOnly" is on. Second line by playlist sort type:
  // date created, or time since last updated.
  static platform::ui::StyledString subtitleForMediaPlaylist(
      const platform::media::Playlist& playlist, std::uint64_t playlistSortType,
      const MetadataSources& sources = MetadataSources::standard());

  // Artwork of `size` points (pixels = points × `scale`): a song's or playlist's cover; an
  // artist's or album artist's by the setting "ArtistImageSourceMode" (0 its cover, 1 the
  // tiled album covers, 2 the "collection" placeholder); any other collection's cover; the
  // "item" placeholder for null.
  static platform::graphics::Image artworkForObject(
      const EntityPtr& entity, platform::graphics::Size size, double scale = 2.0,
      const MetadataSources& sources = MetadataSources::standard());

  // Playlist sort types whose subtitles have a second line.
  static constexpr std::uint64_t kPlaylistSortDateCreated = 1;
  static constexpr std::uint64_t kPlaylistSortLastUpdated = 2;
};

}  // namespace orvane
