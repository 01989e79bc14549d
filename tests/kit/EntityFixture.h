/*
 * Test helpers that build media entities without a real library. solidImage and opaque produce
 * one-colour BGRA images, and SolidArtwork serves them as a cover while counting its renders.
 * RecordingWriter stands in for the library's property writer: it logs the writes it accepts and
 * applies them to user state. makeSong and makePlaylist fill in the data records and pass the
 * writer and user state through. A test can then inspect what an entity wrote through the shared
 * UserState or the writer's log.
 */
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/media/Artwork.h"
#include "platform/media/Item.h"
#include "platform/media/Playlist.h"
#include "platform/media/PropertyWriter.h"

namespace hvkit::testing {

using platform::graphics::Image;
using platform::graphics::Pixel;
using platform::graphics::Size;

// Repeats the pixel's four bytes once per pixel, in blue, green, red, alpha order; a 2 × 3 image
// holds 24 bytes.
inline Image solidImage(int pixelWidth, int pixelHeight, Pixel pixel, double scale = 1.0) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(pixelWidth) * pixelHeight * 4);
  for (int i = 0; i < pixelWidth * pixelHeight; ++i)
    bytes.insert(bytes.end(), {pixel.blue, pixel.green, pixel.red, pixel.alpha});
  return Image::fromBGRA(pixelWidth, pixelHeight, std::move(bytes), scale);
}

// Pixel fields are listed blue first, matching the byte order above.
inline Pixel opaque(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return {blue, green, red, 255};
}

// A cover of one colour that counts how often it is rendered. Without a colour it cannot
// be decoded; with `onDisk` it also has a cached cover of that colour.
class SolidArtwork final : public platform::media::Artwork {
 public:
  explicit SolidArtwork(std::optional<Pixel> color, std::optional<Pixel> onDisk = std::nullopt)
      : color_(color), onDisk_(onDisk) {}

  // The render is counted before the colour check, so failed renders count too. The pixel size is
  // the point size times the scale, rounded: 44 points at scale 3 gives 132 pixels.
  std::optional<Image> imageWithSize(Size size, double scale) const override {
    renders_.fetch_add(1);
    if (!color_) return std::nullopt;
    return solidImage(static_cast<int>(std::lround(size.width * scale)),
                      static_cast<int>(std::lround(size.height * scale)), *color_, scale);
  }
  // The on-disk cover is always 8 × 8 at scale 1 and doesn't add to the render count.
  std::optional<Image> bestImageFromDisk() const override {
    if (!onDisk_) return std::nullopt;
    return solidImage(8, 8, *onDisk_);
  }

  int renders() const noexcept { return renders_.load(); }

 private:
  std::optional<Pixel> color_;
  std::optional<Pixel> onDisk_;
  // Mutable so the const imageWithSize can count; atomic so that concurrent renders aren't lost.
  mutable std::atomic<int> renders_{0};
};

// Records the property writes that entities send to the library, and applies them.
class RecordingWriter final : public platform::media::PropertyWriter {
 public:
  struct Write {
    std::string property;
    platform::foundation::Value value;
  };
  std::vector<Write> writes;
  // The user state of the playlists written through this writer (the library keeps it).
  std::shared_ptr<platform::media::UserState> playlistUser =
      std::make_shared<platform::media::UserState>();

  bool writeItemProperty(const platform::media::Item& item, std::string_view property,
                         const platform::foundation::Value& value) override {
    return apply(*item.sharedUser(), property, value);
  }
  // The playlist argument is ignored, so every playlist written through one writer shares
  // playlistUser.
  bool writePlaylistProperty(const platform::media::Playlist& playlist, std::string_view property,
                             const platform::foundation::Value& value) override {
    static_cast<void>(playlist);
    return apply(*playlistUser, property, value);
  }

 private:
  // Only likedState with an unsigned value from 0 to 2 is accepted. Anything else returns false
  // and is neither logged nor applied.
  bool apply(platform::media::UserState& user, std::string_view property,
             const platform::foundation::Value& value) {
    const auto state = value.toUInt64();
    if (property != "likedState" || !state || *state > 2) return false;
    writes.push_back({std::string(property), value});
    user.setLikedState(static_cast<std::uint32_t>(*state));
    return true;
  }
};

struct SongFields {
  std::uint64_t persistentID = 1;
  std::string title;
  std::string sortTitle;
  std::uint64_t albumID = 0;
  std::shared_ptr<const platform::media::Artwork> artwork;
  bool inLibrary = true;
  std::string storeID;
  std::uint32_t year = 0;
  std::optional<platform::foundation::Date> releaseDate;
  std::shared_ptr<platform::media::PropertyWriter> writer;
  std::shared_ptr<platform::media::UserState> user;
};

inline platform::media::ItemPtr makeSong(SongFields fields) {
  auto data = std::make_shared<platform::media::ItemData>();
  data->persistentID = fields.persistentID;
  data->tags.title = fields.title;
  data->tags.sortTitle = fields.sortTitle;
  data->tags.year = fields.year;
  data->tags.releaseDate = fields.releaseDate;
  data->albumPersistentID = fields.albumID;
  data->artwork = std::move(fields.artwork);
  data->existsInLibrary = fields.inLibrary;
  data->playbackStoreID = fields.storeID;
  // A given user state is shared with the item, so a test can keep a handle to it; otherwise the
  // song gets a fresh one.
  auto user = fields.user ? fields.user : std::make_shared<platform::media::UserState>();
  return std::make_shared<platform::media::Item>(std::move(data), std::move(user),
                                                 std::move(fields.writer));
}

inline platform::media::PlaylistPtr makePlaylist(
    platform::media::PlaylistData data, std::vector<platform::media::ItemPtr> items = {},
    std::shared_ptr<RecordingWriter> writer = nullptr) {
  // With a writer, the playlist uses the writer's playlistUser, so likes written through the
  // writer show on the playlist.
  auto user = writer ? writer->playlistUser : std::make_shared<platform::media::UserState>();
  return std::make_shared<platform::media::Playlist>(
      std::make_shared<platform::media::PlaylistData>(std::move(data)), std::move(items),
      std::move(user), std::move(writer));
}

}  // namespace hvkit::testing
