#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "app/nowplaying/ArtworkColorExtraction.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace orvane {

// Derives the now-playing screen's background, primary and secondary colours from artwork.
// Requests come from the main thread and return at once; the work runs on colorQueue(), each
// request cancelling the earlier ones, and only the newest uncancelled one stores its colours
// and then posts kColorsDidChangeNotification (no object) on the main loop. The colours are
// read from any thread; the three are always stored together.
class HVNowPlayingColorProcessor {
 public:
  static constexpr std::string_view kColorsDidChangeNotification =
      "HVNowPlayingColorsDidChangeNotification";
  // The style value of the dark appearance; every other value is light.
  static constexpr int kDarkStyle = ColorEntity::kDarkStyle;

  // Renders artwork at a size in points; an empty result means it could not be rendered.
  using Renderer = std::function<platform::graphics::Image(const platform::graphics::Image&,
                                                           platform::graphics::Size)>;

  // What a processor works with. Every field left empty means the process's own.
  struct Options {
    platform::foundation::OperationQueue::Mode queueMode =
        platform::foundation::OperationQueue::Mode::Threaded;
    // The settings that hold "SettingsUseNowPlayingArtworkTheme"; must outlive the processor.
    const platform::foundation::Defaults* defaults = nullptr;
    // Where the notification is posted; must outlive the tasks posted to the main loop.
    const platform::foundation::NotificationCenter* center = nullptr;
    // The loop the notification is posted on; the installed main loop when null.
    std::shared_ptr<platform::foundation::RunLoop> mainLoop;
    // resizeImage when empty. Called on the queue's threads.
    Renderer renderer;
    // The app's accent, the default secondary colour; "OvColor" when empty. Any thread.
    std::function<platform::graphics::Color()> tintColor;
  };

  // The process's processor, made on first use and never destroyed. Thread-safe.
  static HVNowPlayingColorProcessor& sharedManager();

  // With the process's settings, notification centre, main loop and a threaded queue.
  HVNowPlayingColorProcessor();
  explicit HVNowPlayingColorProcessor(Options options);
  // Cancels the queued work and waits for what is running.
  ~HVNowPlayingColorProcessor();
  HVNowPlayingColorProcessor(const HVNowPlayingColorProcessor&) = delete;
  HVNowPlayingColorProcessor& operator=(const HVNowPlayingColorProcessor&) = delete;

  // Starts a calculation for `image` in `style` (2 dark, anything else light) and returns.
  // Does nothing when `image` is absent or the setting is off. Artwork that cannot be
  // rendered (an empty image included) publishes three absent colours. Main thread; throws
  // std::logic_error when the notification will need a main loop and none is installed.
  void calculateColorsForImage(const std::optional<platform::graphics::Image>& image, int style);

  // Stores the platform's background and label colours and the accent, posting nothing.
  // Any thread.
  void resetColors();

  // `image` stretched over an opaque image of `size` points at the display's scale factor.
  // Throws as platform::graphics::resizeImage does.
  static platform::graphics::Image resizeImage(const platform::graphics::Image& image,
                                               platform::graphics::Size size);

  // The theme of `image` in `style`, as a calculation finds it: three absent colours when it
  // cannot be rendered, `defaults` (and usedDefaults) when no colour is frequent enough.
  // Any thread.
  static ArtworkExtraction extractColors(const platform::graphics::Image& image, int style,
                                         const ArtworkColors& defaults,
                                         const Renderer& renderer = {});

  // The last stored colours; absent until resetColors or the first publication. Any thread.
  ArtworkColors colors() const;
  std::optional<platform::graphics::Color> bgColor() const { return colors().background; }
  std::optional<platform::graphics::Color> primaryColor() const { return colors().primary; }
  std::optional<platform::graphics::Color> secondaryColor() const { return colors().secondary; }

  // The queue of the calculations, null before the first request (nothing to cancel then).
  // Any thread.
  std::shared_ptr<platform::foundation::OperationQueue> colorQueue() const;

 private:
  ArtworkColors defaultColors() const;
  void publish(const ArtworkColors& colors, std::uint64_t generation);

  const Options options_;
  mutable std::mutex mutex_;
  ArtworkColors colors_;                   // guarded by mutex_
  std::uint64_t storedGeneration_ = 0;     // guarded by mutex_: request that stored colors_
  std::uint64_t requestedGeneration_ = 0;  // guarded by mutex_
  std::shared_ptr<platform::foundation::OperationQueue> queue_;  // guarded by mutex_
};

}  // namespace orvane
