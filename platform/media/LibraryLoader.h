#pragma once

#include <memory>

#include "platform/media/AppPlaylistStore.h"
#include "platform/media/FileArtwork.h"
#include "platform/media/LibraryDatabase.h"
#include "platform/media/LibrarySnapshot.h"
#include "platform/media/PropertyWriter.h"
#include "platform/media/UserDatabase.h"
#include "platform/media/UserStateTable.h"

namespace platform::media {

// Builds a library snapshot from the index and the user database: every indexed song with
// its identity, counts and cover; the songs outside the library that the user played or
// liked; the imported playlists and folders, and the playlists made in the program. Songs the user
// database has no identity for (after it was found damaged and replaced) get one, dated by their
// file.
class LibraryLoader {
 public:
  // `appPlaylists` may be null (no playlists made in the program).
  LibraryLoader(std::shared_ptr<FileArtwork::Context> artwork, UserStateTable& states,
                std::shared_ptr<PropertyWriter> writer, std::shared_ptr<const TitleOrder> order,
                AppPlaylistStore* appPlaylists = nullptr);

  // Reads both databases; each connection must not be in use elsewhere meanwhile (the user
  // database is read on a helper thread while this thread reads the index).
  std::shared_ptr<const LibrarySnapshot> load(LibraryDatabase& library, UserDatabase& user) const;
  // Frees the rows the last load read. They are kept past it so that freeing them, a large
  // library's worth, need not delay the snapshot; the next load frees them otherwise.
  void releaseReads() const;

  // An item for something outside the library: a file path or a URL, with its stored
  // record. Streams (http, https) are cloud items.
  ItemPtr outsideItem(const OutsideItemRecord& record) const;

  // "file://" URL of an absolute path, percent-encoded.
  static std::string fileURL(const std::string& path);

 private:
  std::shared_ptr<FileArtwork::Context> artwork_;
  UserStateTable& states_;
  std::shared_ptr<PropertyWriter> writer_;
  std::shared_ptr<const TitleOrder> order_;
  AppPlaylistStore* appPlaylists_;
  struct Reads;
  mutable std::shared_ptr<Reads> lastReads_;
};

}  // namespace platform::media
