#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/media/Artwork.h"
#include "platform/media/ArtworkCache.h"
#include "platform/media/FileStamp.h"
#include "platform/media/TagReader.h"

namespace platform::media {

// The cover of one song file: its embedded picture, else the cover image beside it
// ("cover", "folder" or "front"). Decodes on demand and keeps scaled copies in the cache.
class FileArtwork final : public Artwork {
 public:
  // What every cover of one library shares.
  struct Context {
    explicit Context(std::filesystem::path cacheFolder, ReadLimits limits = {})
        : cache(std::move(cacheFolder)), reader(limits) {}
    ArtworkCache cache;
    TagReader reader;
  };

  FileArtwork(std::shared_ptr<Context> context, std::string audioPath, FileStamp stamp,
              bool embedded);

  std::optional<graphics::Image> imageWithSize(graphics::Size size,
                                               double scale = 2.0) const override;
  std::optional<graphics::Image> bestImageFromDisk() const override;

 private:
  struct Source {
    std::uint64_t key = 0;              // identifies the picture's origin at its stamp
    std::filesystem::path folderCover;  // empty for an embedded picture
  };
  std::optional<Source> source() const;

  std::shared_ptr<Context> context_;
  std::string audioPath_;
  FileStamp stamp_;
  bool embedded_;
};

}  // namespace platform::media
