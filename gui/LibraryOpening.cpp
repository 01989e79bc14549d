/*
 * Settles the music and index folders on the calling thread, then opens the media library on a
 * thread of its own through std::async, so that work overlaps whatever the caller does next;
 * library() later joins that thread, once.
 */
#include "gui/LibraryOpening.h"

#include <cstdio>
#include <stdexcept>

#include "app/shell/DemoLibrary.h"

namespace orvane::gui {

namespace fs = std::filesystem;

LibraryOpening::LibraryOpening(const Options& options)
    : directories_(platform::foundation::StandardDirectories::resolve(options.dataDirectory)) {
  music_ = options.library.value_or(directories_.music);
  std::error_code error;
  // Only a folder the caller named is checked; the error_code form makes a failing check count as
  // no folder instead of throwing.
  if (options.library && !fs::is_directory(music_, error))
    throw std::runtime_error("There is no music folder at " + music_.string());
  index_ = directories_.data;
  // Something to look at before one's own music is there, indexed apart from it.
  if (options.demo || (!options.library && !DemoLibrary::holdsMusic(music_))) {
    if (!options.demo)
      std::printf(
          "There is no music in %s yet, so here is the demo library. "
          "Choose another folder with --library DIR.\n",
          music_.c_str());
    music_ = DemoLibrary::ensure(directories_.data);
    index_ = directories_.data / "Demo Index";
  }
  // The options are built by value into the lambda, so the thread reads copies of the folders, not
  // these members.
  opening_ = std::async(std::launch::async, [options = platform::media::MediaLibrary::Options{
                                                 .musicFolder = music_,
                                                 .dataFolder = index_,
                                                 .cacheFolder = directories_.cache}]() mutable {
    return platform::media::MediaLibrary::open(std::move(options));
  });
}

std::shared_ptr<platform::media::MediaLibrary> LibraryOpening::library() {
  // A future is valid until its get(), so a second call throws here; get() rethrows anything open
  // threw.
  if (!opening_.valid()) throw std::logic_error("the library was handed over already");
  return opening_.get();
}

}  // namespace orvane::gui
