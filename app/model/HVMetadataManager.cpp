/*
 * Builds the title, subtitle and artwork that list rows show for songs, collections and playlists.
 * Titles read display keys from the entity, or from a collection's representative song, and fall
 * back to the unknown text. Each subtitle has two lines: the first names an artist or gives a
 * count, and the second, optional, is chosen by the sort type in itemSecondLine,
 * collectionSecondLine or the playlist branch. Settings and the library come from the
 * MetadataSources passed in. Artwork is catalog art, tiled art or a bundled image, chosen by
 * entity kind, grouping and the artist image setting.
 */
#include "app/model/HVMetadataManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/model/MetadataText.h"
#include "app/store/SettingsRegistry.h"
#include "kit/library/CollectionAggregates.h"
#include "kit/library/DisplayFormatting.h"
#include "kit/library/HVMediaSortingManager.h"
#include "kit/library/MediaCollectionAdditions.h"
#include "kit/library/MediaEntityAdditions.h"
#include "kit/library/MediaItemAdditions.h"
#include "kit/library/MediaPlaylistAdditions.h"
#include "kit/library/PresentationStrings.h"
#include "kit/resources/HVKitResources.h"
#include "platform/graphics/Color.h"
#include "platform/media/PropertyPredicate.h"
#include "platform/media/Query.h"
#include "platform/ui/SymbolImage.h"

namespace orvane {

using hvkit::HVMediaSortingManager;
using platform::foundation::Date;
using platform::foundation::Value;
using platform::graphics::Image;
using platform::graphics::Size;
using platform::media::Collection;
using platform::media::Entity;
using platform::media::Grouping;
using platform::media::Item;
using platform::media::ItemPtr;
using platform::media::Playlist;
using platform::ui::StyledString;
using platform::ui::SymbolImage;
using platform::ui::TextAttributes;
using platform::ui::TextStyle;
using SecondLine = std::optional<StyledString>;

namespace {

// Upper bound for the number of stars drawn.
constexpr std::uint64_t kMaximumRating = 5;

// Every second line is the text with a leading symbol, built by attributedString.
SecondLine line(const std::string& text, const char* symbol) {
  return hvkit::attributedString(text, SymbolImage{.name = symbol});
}

std::optional<Date> presentDate(const Value& value) {
  const Date* date = value.ifDate();
  // A value that is not a date, and the reference date, both read as no date.
  if (date == nullptr || date->isReferenceDate()) return std::nullopt;
  return *date;
}

SecondLine timeSinceLine(const std::optional<Date>& date, const char* symbol) {
  // The reference date is checked again because collection aggregates reach here without going
  // through presentDate.
  if (!date || date->isReferenceDate()) return std::nullopt;
  return line(hvkit::formattedTimeSinceNow(*date), symbol);
}

SecondLine dateLine(const std::optional<Date>& date, const char* symbol) {
  if (!date || date->isReferenceDate()) return std::nullopt;
  return line(hvkit::formattedDate(*date), symbol);
}

// The release date when the setting asks for it and there is a real one; otherwise the
// year. The year fallback of sortReleaseDate is an instant before the year begins, which
// would read as the wrong day (and for 1999 as a date in 1998), so it is never shown.
SecondLine releaseLine(bool showReleaseDate, const std::optional<Date>& releaseDate,
                       std::uint64_t year) {
  // All three must hold: the setting is on, a date was found, and it is not the reference date.
  if (showReleaseDate && releaseDate && !releaseDate->isReferenceDate()) {
    return line(hvkit::formattedDate(*releaseDate), "calendar");
  }
  // A year of 0 means none is known, so there is no line.
  if (year == 0) return std::nullopt;
  return line(std::to_string(year), "calendar");
}

SecondLine starsLine(std::uint64_t rating) {
  // Unrated songs show no stars, not an empty line.
  if (rating == 0) return std::nullopt;
  const SymbolImage star{.name = "star.fill",
                         .scale = platform::ui::SymbolScale::Small,
                         .textStyle = TextStyle::Caption2};
  StyledString stars;
  // The library keeps ratings within 0 to 5; more stars than that would not fit a row.
  for (std::uint64_t i = 0; i < std::min(rating, kMaximumRating); ++i)
    stars.append(star);
  return stars;
}

std::string textOrUnknown(const Value& value) {
  std::string text = value.stringValue();
  // An empty text, for example a missing title, shows the unknown text.
  return text.empty() ? metadata::unknownText() : text;
}

bool showsReleaseDate(const MetadataSources& sources) {
  return SettingsRegistry::boolValue(SettingsRegistry::kShowReleaseDate, sources.defaults);
}

SecondLine itemSecondLine(const Item& item, std::uint64_t sortType,
                          const MetadataSources& sources) {
  switch (sortType) {
    case HVMediaSortingManager::kSortPlayCount:
      // Twelve plays read "12x"; a missing play count reads "0x".
      return line(std::to_string(item.valueForKey("playCount").uint64Or(0)) + "x", "play.fill");
    case HVMediaSortingManager::kSortTimeListened: {
      // Time listened is plays times length: 10 plays of a 200-second song give 2000 seconds to
      // format.
      const double plays = static_cast<double>(item.valueForKey("playCount").uint64Or(0));
      const double duration = item.valueForKey("playbackDuration").doubleOr(0);
      return line(hvkit::formattedDuration(plays * duration), "stopwatch");
    }
    case HVMediaSortingManager::kSortLastPlayed:
      // A missing or reference-date last play gives no line.
      return timeSinceLine(presentDate(item.valueForKey("lastPlayedDate")), "play.fill");
    case HVMediaSortingManager::kSortDateAdded:
      return dateLine(presentDate(item.valueForKey("dateAdded")), "calendar.badge.plus");
    case HVMediaSortingManager::kSortReleaseDate: {
      std::optional<Date> releaseDate;
      // sortReleaseDate is used only when the song has a real release date, so its year fallback
      // never becomes a date here.
      if (presentDate(item.valueForKey("releaseDate"))) releaseDate = hvkit::sortReleaseDate(item);
      return releaseLine(showsReleaseDate(sources), releaseDate,
                         item.valueForKey("year").uint64Or(0));
    }
    case HVMediaSortingManager::kSortRating:
      return starsLine(item.valueForKey("rating").uint64Or(0));
    default:
      // Sort types without a song metric show only the first line.
      return std::nullopt;
  }
}

SecondLine collectionSecondLine(const Collection& collection, std::uint64_t sortType,
                                const MetadataSources& sources) {
  switch (sortType) {
    case HVMediaSortingManager::kSortPlayCount:
      return line(std::to_string(hvkit::totalPlayCount(collection)) + "x", "play.fill");
    case HVMediaSortingManager::kSortTimeListened:
      return line(hvkit::formattedDuration(hvkit::timeListened(collection)), "stopwatch");
    case HVMediaSortingManager::kSortLastPlayed:
      return timeSinceLine(hvkit::latestLastPlayedDate(collection), "play.fill");
    case HVMediaSortingManager::kSortDateAdded:
      return dateLine(hvkit::latestDateAdded(collection), "calendar.badge.plus");
    case HVMediaSortingManager::kSortReleaseDate: {
      const hvkit::CollectionAggregates aggregates = hvkit::collectionAggregates(collection);
      // A date only when the latest sort date is a real release date; when a song that has
      // only a year sorts later, its year is what the row shows.
      std::optional<Date> releaseDate;
      // Example: an album with one song dated in May 2010 and another carrying only the year 2011
      // sorts by the 2011 fallback, the two dates differ, and the row shows the year.
      if (aggregates.releaseDate && aggregates.sortReleaseDate == aggregates.releaseDate) {
        releaseDate = aggregates.releaseDate;
      }
      return releaseLine(showsReleaseDate(sources), releaseDate, aggregates.year);
    }
    case HVMediaSortingManager::kSortRating: {
      const std::optional<double> average = hvkit::averageRating(collection);
      if (!average) return std::nullopt;  // no songs, so no rating at all
      // The average is shown with one decimal, for example 3.5.
      return line(metadata::oneDecimal(static_cast<float>(*average)), "star.fill");
    }
    case HVMediaSortingManager::kSortDuration:
      // Only collections have a duration line; songs show their length as an accessory.
      return line(hvkit::formattedDuration(hvkit::totalPlaybackDuration(collection)), "stopwatch");
    default:
      return std::nullopt;
  }
}

std::uint64_t playlistsInFolder(const Playlist& folder, const MetadataSources& sources) {
  // Runs a library query on every call, counting the playlists whose parent is this folder.
  auto query = platform::media::Query::playlists(sources.library);
  query.addFilterPredicate(
      platform::media::PropertyPredicate::equalTo("parentPersistentID", folder.persistentID()));
  return query.collections().size();
}

std::uint64_t songsToCount(const Playlist& playlist, const MetadataSources& sources) {
  if (!SettingsRegistry::boolValue(SettingsRegistry::kShowDownloadsOnly, sources.defaults)) {
    // With the downloads-only setting off, every song of the playlist counts.
    return playlist.count();
  }
  return static_cast<std::uint64_t>(std::count_if(
      playlist.items().begin(), playlist.items().end(),
      [](const ItemPtr& item) { return item && !item->valueForKey("cloudItem").boolOr(false); }));
}

}  // namespace

StyledString HVMetadataManager::titleForEntity(const EntityPtr& entity,
                                               const MetadataSources& sources) {
  // A null entity is titled with the unknown text.
  if (!entity) return StyledString(metadata::unknownText());
  switch (entity->kind()) {
    case Entity::Kind::Item:
      return titleForMediaItem(static_cast<const Item&>(*entity), sources);
    case Entity::Kind::Playlist:
      return titleForMediaPlaylist(static_cast<const Playlist&>(*entity));
    case Entity::Kind::Collection:
      return titleForMediaItemCollection(static_cast<const Collection&>(*entity));
  }
  // Reached only for a kind outside the three cases.
  return StyledString(metadata::unknownText());
}

StyledString HVMetadataManager::titleForMediaItem(const Item& item,
                                                  const MetadataSources& sources) {
  StyledString title(textOrUnknown(item.valueForKey("title")));
  // The explicit badge needs both the song's flag and the indicator setting.
  if (item.valueForKey("isExplicitItem").boolOr(false) &&
      SettingsRegistry::boolValue(SettingsRegistry::kShowExplicitIndicators, sources.defaults)) {
    // The space keeps the badge apart from the title text.
    title.append(" ");
    title.append(SymbolImage{.name = "e.square.fill",
                             .weight = platform::ui::SymbolWeight::Medium,
                             .textStyle = TextStyle::Footnote},
                 TextAttributes{.color = platform::graphics::Color::systemGray2(),
                                .textStyle = TextStyle::Footnote});
  }
  return title;
}

StyledString HVMetadataManager::titleForMediaItemCollection(const Collection& collection) {
  // The grouping picks which property of the representative song names the collection.
  const Grouping grouping = hvkit::mediaGrouping(collection);
  if (grouping == Grouping::Playlist) {
    // Playlist-grouped collections use their own "name" key, not a song's.
    return StyledString(collection.valueForKey("name").stringValue());
  }
  const char* property = nullptr;
  switch (grouping) {
    case Grouping::Album:
      property = "albumTitle";
      break;
    case Grouping::Artist:
      property = "artist";
      break;
    case Grouping::AlbumArtist:
      property = "albumArtist";
      break;
    case Grouping::Composer:
      property = "composer";
      break;
    case Grouping::Genre:
      property = "genre";
      break;
    default:
      // Other groupings have no naming property and show the unknown text.
      return StyledString(metadata::unknownText());
  }
  const ItemPtr representative = collection.representativeItem();
  // A collection without a representative song cannot be named and shows the unknown text.
  if (!representative) return StyledString(metadata::unknownText());
  return StyledString(textOrUnknown(representative->valueForKey(property)));
}

StyledString HVMetadataManager::titleForMediaPlaylist(const Playlist& playlist) {
  const std::string& name = playlist.name();
  // A playlist with an empty name shows the unknown text.
  return StyledString(name.empty() ? metadata::unknownText() : name);
}

StyledString HVMetadataManager::subtitleForEntity(const EntityPtr& entity, std::uint64_t sortType,
                                                  const MetadataSources& sources) {
  // A null entity gets an empty subtitle.
  if (!entity) return {};
  if (entity->kind() == Entity::Kind::Item) {
    return subtitleForMediaItem(static_cast<const Item&>(*entity), sortType, sources);
  }
  // Every kind other than Item takes the collection path, including playlists, whose own subtitle
  // is subtitleForMediaPlaylist.
  return subtitleForMediaItemCollection(static_cast<const Collection&>(*entity), sortType, sources);
}

StyledString HVMetadataManager::subtitleForMediaItem(const Item& item, std::uint64_t sortType,
                                                     const MetadataSources& sources) {
  // The first line is the song's artist, or the unknown text.
  return metadata::twoLines(textOrUnknown(item.valueForKey("artist")),
                            itemSecondLine(item, sortType, sources));
}

StyledString HVMetadataManager::subtitleForMediaItemCollection(const Collection& collection,
                                                               std::uint64_t sortType,
                                                               const MetadataSources& sources) {
  std::string firstLine;
  // A missing "groupingType" reads as -1, which never matches Album.
  if (collection.valueForKey("groupingType").int64Or(-1) ==
      static_cast<std::int64_t>(Grouping::Album)) {
    const ItemPtr representative = collection.representativeItem();
    // Album artist comes first, then the song artist, then the unknown text.
    if (representative) firstLine = representative->valueForKey("albumArtist").stringValue();
    if (representative && firstLine.empty()) {
      firstLine = representative->valueForKey("artist").stringValue();
    }
    if (firstLine.empty()) firstLine = metadata::unknownText();
  } else {
    // Non-album collections count their songs instead of naming an artist.
    firstLine = metadata::localizedCount("%lu songs", collection.count());
  }
  return metadata::twoLines(firstLine, collectionSecondLine(collection, sortType, sources));
}

StyledString HVMetadataManager::subtitleForMediaPlaylist(const Playlist& playlist,
                                                         std::uint64_t playlistSortType,
                                                         const MetadataSources& sources) {
  // A folder counts its child playlists; any other playlist counts its songs, honouring the
  // downloads-only setting.
  const std::string firstLine =
      hvkit::shouldDisplayAsFolder(playlist)
          ? metadata::localizedCount("%lu playlists", playlistsInFolder(playlist, sources))
          : metadata::localizedCount("%lu songs", songsToCount(playlist, sources));
  SecondLine secondLine;
  // Only the date-created and last-updated sorts add a second line.
  if (playlistSortType == kPlaylistSortDateCreated) {
    secondLine = dateLine(presentDate(playlist.valueForKey("dateCreated")), "calendar.badge.plus");
  } else if (playlistSortType == kPlaylistSortLastUpdated) {
    secondLine = timeSinceLine(hvkit::lastModifiedDate(playlist), "arrow.clockwise");
  }
  return metadata::twoLines(firstLine, secondLine);
}

Image HVMetadataManager::artworkForObject(const EntityPtr& entity, Size size, double scale,
                                          const MetadataSources& sources) {
  // A null entity gets the bundled "item" image.
  if (!entity) return hvkit::HVKitResources::image("item");
  if (entity->kind() == Entity::Kind::Item) {
    return hvkit::catalogArtworkWithSize(static_cast<const Item&>(*entity), size, scale);
  }
  const auto& collection = static_cast<const Collection&>(*entity);
  const Grouping grouping = hvkit::mediaGrouping(collection);
  // Only entities of the Collection kind with an artist or album-artist grouping consult the
  // artist image setting; playlists skip it.
  if (entity->kind() == Entity::Kind::Collection &&
      (grouping == Grouping::Artist || grouping == Grouping::AlbumArtist)) {
    // Mode 2 uses the bundled collection image and mode 1 tiles the songs' covers; any other value
    // falls through to catalog art.
    switch (SettingsRegistry::integerValue(SettingsRegistry::kArtistImageSourceMode,
                                           sources.defaults)) {
      case 2:
        return hvkit::HVKitResources::image("collection");
      case 1:
        return hvkit::tiledArtworkWithSize(collection, size, scale);
      default:
        break;
    }
  }
  // Everything not handled above uses the collection's catalog artwork.
  return hvkit::catalogArtworkWithSize(collection, size, scale);
}

}  // namespace orvane
