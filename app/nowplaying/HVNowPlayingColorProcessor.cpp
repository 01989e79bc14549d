/*
 * Runs extraction off the main thread on a lazily created operation queue. Each request bumps a
 * generation number and cancels the queued ones. An operation's body computes the theme into a
 * shared result; its completion, if the operation was not cancelled, hands that result to publish.
 * publish stores the colours under mutex_ unless a newer generation already stored, then posts the
 * notification on the main loop. mutex_ guards the colours, both generation counters and the
 * queue.
 */
#include "app/nowplaying/HVNowPlayingColorProcessor.h"

#include <exception>
#include <string>
#include <utility>

#include "app/resources/AppResources.h"
#include "app/store/SettingsRegistry.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Operation.h"
#include "platform/graphics/ImageResizing.h"

namespace orvane {
namespace {

using platform::foundation::Log;
using platform::foundation::Operation;
using platform::foundation::OperationQueue;
using platform::graphics::Color;
using platform::graphics::Image;

constexpr std::string_view kLogCategory = "nowplaying";

}  // namespace

HVNowPlayingColorProcessor& HVNowPlayingColorProcessor::sharedManager() {
  // Never destroyed: operations may still refer to it while the process exits.
  static auto* const shared = new HVNowPlayingColorProcessor();
  return *shared;
}

HVNowPlayingColorProcessor::HVNowPlayingColorProcessor() : HVNowPlayingColorProcessor(Options{}) {}

HVNowPlayingColorProcessor::HVNowPlayingColorProcessor(Options options)
    : options_(std::move(options)) {}

HVNowPlayingColorProcessor::~HVNowPlayingColorProcessor() {
  // The queue is moved out under the lock but drained outside it. Running operations call
  // resetColors and publish, which take mutex_, so draining while holding the lock would block
  // them.
  std::shared_ptr<OperationQueue> queue;
  {
    std::lock_guard lock(mutex_);
    queue = std::move(queue_);
  }
  // Skips waiting when the destructor runs on the queue itself, which would otherwise wait on its
  // own operation.
  if (queue && !queue->isCurrent()) {
    queue->cancelAllOperations();
    queue->waitUntilAllOperationsAreFinished();
  }
}

Image HVNowPlayingColorProcessor::resizeImage(const Image& image, platform::graphics::Size size) {
  return platform::graphics::resizeImage(image, size);
}

ArtworkExtraction HVNowPlayingColorProcessor::extractColors(const Image& image, int style,
                                                            const ArtworkColors& defaults,
                                                            const Renderer& renderer) {
  const auto size = ArtworkColorExtraction::sampleSize(image.size());
  // An empty image or a zero sample size yields a default-constructed extraction: three absent
  // colours with usedDefaults false. This is published as such.
  if (image.isEmpty() || size.width <= 0.0 || size.height <= 0.0) return {};
  Image bitmap;
  try {
    // A throwing renderer is logged and treated like unrenderable artwork. A renderer that returns
    // an empty image is handled just below.
    bitmap = renderer ? renderer(image, size) : resizeImage(image, size);
  } catch (const std::exception& error) {
    Log::warning(kLogCategory, std::string("artwork could not be rendered: ") + error.what());
    return {};
  }
  if (bitmap.isEmpty()) return {};
  return ArtworkColorExtraction::colorsFromBuckets(ArtworkColorExtraction::frequentColors(bitmap),
                                                   style, defaults);
}

void HVNowPlayingColorProcessor::calculateColorsForImage(const std::optional<Image>& image,
                                                         int style) {
  if (!image) return;
  const auto& defaults =
      options_.defaults ? *options_.defaults : platform::foundation::Defaults::standard();
  if (!SettingsRegistry::boolValue(SettingsRegistry::kUseNowPlayingArtworkTheme, defaults)) return;
  // Fail here, on the caller's thread, rather than when publishing.
  if (!options_.mainLoop) platform::foundation::RunLoop::main();

  std::shared_ptr<OperationQueue> queue;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (!queue_) {
      queue_ = std::make_shared<OperationQueue>("HVNowPlayingColorProcessor", options_.queueMode);
    }
    queue = queue_;
    // Generations strictly increase, one per request that passes the setting check.
    generation = ++requestedGeneration_;
  }
  // Cancels outside the lock, so cancelling never holds mutex_.
  queue->cancelAllOperations();

  // Shared by the body and the completion; the completion reads what the body wrote.
  auto result = std::make_shared<ArtworkExtraction>();
  // The artwork is copied into the operation. Capturing this relies on the destructor draining the
  // queue.
  auto operation = Operation::make([this, artwork = *image, style, result](Operation& self) {
    *result = extractColors(artwork, style, defaultColors(), options_.renderer);
    // Defaults are stored at once. The completion then publishes the same defaults unless the
    // operation was cancelled.
    if (result->usedDefaults && !self.isCancelled()) resetColors();
  });
  // The completion holds only a weak pointer, so the operation does not own itself through its own
  // completion.
  std::weak_ptr<Operation> weakOperation = operation;
  operation->setCompletion([this, weakOperation, result, generation] {
    const auto finished = weakOperation.lock();
    if (!finished || finished->isCancelled()) return;
    publish(result->colors, generation);
  });
  queue->addOperation(std::move(operation));
}

void HVNowPlayingColorProcessor::publish(const ArtworkColors& colors, std::uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    // A newer request that already stored its colours wins over a late older one.
    if (generation < storedGeneration_) return;
    storedGeneration_ = generation;
    colors_ = colors;
  }
  const auto* center = options_.center ? options_.center
                                       : &platform::foundation::NotificationCenter::defaultCenter();
  // The centre pointer is captured raw, so it must still exist when the main loop runs the task.
  auto post = [center] { center->post(std::string(kColorsDidChangeNotification)); };
  try {
    // If no main loop can be found, the colours stay stored and only the notification is lost.
    const auto loop = options_.mainLoop ? options_.mainLoop : platform::foundation::RunLoop::main();
    loop->post(std::move(post));
  } catch (const std::exception& error) {
    Log::error(kLogCategory,
               std::string("colours changed with no main loop to tell: ") + error.what());
  }
}

ArtworkColors HVNowPlayingColorProcessor::defaultColors() const {
  // A tintColor option takes precedence; otherwise the "OvColor" resource is used, then the system
  // indigo.
  Color tint = options_.tintColor ? options_.tintColor()
                                  : AppResources::color("OvColor").value_or(Color::systemIndigo());
  return {Color::systemBackground(), Color::label(), tint};
}

void HVNowPlayingColorProcessor::resetColors() {
  // The defaults, including the tint callback, are built before locking, so the callback never
  // runs under mutex_.
  const auto colors = defaultColors();
  std::lock_guard lock(mutex_);
  colors_ = colors;
}

ArtworkColors HVNowPlayingColorProcessor::colors() const {
  std::lock_guard lock(mutex_);
  return colors_;
}

std::shared_ptr<OperationQueue> HVNowPlayingColorProcessor::colorQueue() const {
  std::lock_guard lock(mutex_);
  return queue_;
}

}  // namespace orvane
