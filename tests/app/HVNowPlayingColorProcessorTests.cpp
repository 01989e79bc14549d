/*
 * Tests HVNowPlayingColorProcessor by building each processor from Options wired to a test-owned
 * Defaults file, notification centre, virtual main loop and fixed tint, then feeding it
 * solid-colour artwork. The tests check the stored background, primary and secondary colours and
 * how many colour-change notifications arrive. Colours are stored on the processor's queue, but
 * the notification only reaches the observer once the virtual main loop runs, so tests call
 * runUntilIdle before counting. Threaded tests use RedArtworkGate to hold a red rendering
 * mid-flight so that a second request or a cancel lands while it runs.
 */
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/nowplaying/HVNowPlayingColorProcessor.h"
#include "app/store/SettingsRegistry.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageResizing.h"
#include "tests/platform/foundation/VirtualMainLoop.h"
#include "tests/platform/foundation/Waiting.h"
#include "tests/support/TemporaryFolder.h"

namespace orvane {
namespace {

using platform::foundation::Defaults;
using platform::foundation::NotificationCenter;
using platform::foundation::OperationQueue;
using platform::foundation::ScopedObserver;
using platform::foundation::VirtualMainLoop;
using platform::foundation::WaitableCounter;
using platform::graphics::Canvas;
using platform::graphics::Color;
using platform::graphics::Image;
using platform::graphics::Size;
using testsupport::TemporaryFolder;

// Style values passed as the second argument of calculateColorsForImage; the cases below show
// kDark giving white text on dark artwork and kLight giving a white background with
// artwork-coloured text.
constexpr int kDark = 2;
constexpr int kLight = 1;
// Returned by every processor's tintColor callback, so it is the expected secondary colour
// whenever defaults are stored.
const Color kTint(0.1, 0.2, 0.9);

// Builds a one-colour image of the given pixel size, used both as artwork and as renderer output.
Image solid(int width, int height, const Color& color) {
  Canvas canvas(width, height);
  canvas.fill(color);
  return canvas.makeImage();
}

// Maps a missing colour to "absent" so comparisons and failure messages stay plain strings.
std::string describe(const std::optional<Color>& color) {
  return color ? color->hexString() : "absent";
}

// A processor on an inline queue (unless told otherwise) with its own settings, centre and
// virtual main loop, counting the notifications it posts.
class ColorProcessorTest : public ::testing::Test {
 protected:
  // Inline mode is the default so colours can be checked right after the call; the gate tests pass
  // Threaded.
  HVNowPlayingColorProcessor::Options options(
      OperationQueue::Mode mode = OperationQueue::Mode::Inline) {
    HVNowPlayingColorProcessor::Options result;
    result.queueMode = mode;
    result.defaults = &defaults_;
    result.center = &center_;
    // Notifications go to the virtual loop, so they are delivered only when a test runs it.
    result.mainLoop = loop_.pointer();
    result.tintColor = [] { return kTint; };
    return result;
  }

  void expectColors(const HVNowPlayingColorProcessor& processor, const std::string& background,
                    const std::string& primary, const std::string& secondary) {
    EXPECT_EQ(describe(processor.bgColor()), background);
    EXPECT_EQ(describe(processor.primaryColor()), primary);
    EXPECT_EQ(describe(processor.secondaryColor()), secondary);
  }

  // Declared before defaults_ because members initialise in declaration order and the defaults
  // path is built from this folder.
  TemporaryFolder folder_;
  Defaults defaults_{folder_ / "defaults.json"};
  NotificationCenter center_;
  VirtualMainLoop loop_;
  int notifications_ = 0;
  // Declared after center_ and notifications_ because its initializer uses both.
  ScopedObserver observer_ =
      center_.observe(std::string(HVNowPlayingColorProcessor::kColorsDidChangeNotification),
                      [this](const auto&) { ++notifications_; });
};

TEST_F(ColorProcessorTest, PublishesTheColoursThenPostsOnTheMainLoop) {
  struct Case {
    Color artwork;
    int style;
    Color background, primary, secondary;
  };
  const Case cases[] = {
      {Color::fromRGBA8(30, 20, 40), kDark, Color::fromRGBA8(30, 20, 40), Color::white(),
       Color::white()},
      {Color::fromRGBA8(30, 20, 40), kLight, Color::white(), Color::fromRGBA8(30, 20, 40),
       Color::fromRGBA8(30, 20, 40)},
      {Color::black(), kDark, Color::black(), Color::white(), Color::white()},
      {Color(1, 0, 0), kDark, Color::black(), Color(1, 0, 0), Color(1, 0, 0)},
      {Color(1, 0, 0), kLight, Color::white(), Color(1, 0, 0), Color(1, 0, 0)},
  };
  HVNowPlayingColorProcessor processor(options());
  EXPECT_EQ(processor.colorQueue(), nullptr);
  int expectedNotifications = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.artwork.hexString() + " style " + std::to_string(c.style));
    // For example, red artwork with kDark gives a black background with red text, while artwork
    // coloured 30,20,40 with kDark keeps that colour as the background with white text.
    processor.calculateColorsForImage(solid(300, 200, c.artwork), c.style);
    // Stored at once by the inline queue; the notification waits for the main loop.
    expectColors(processor, c.background.hexString(), c.primary.hexString(),
                 c.secondary.hexString());
    // Nothing new has been delivered yet; the count rises by exactly one per request only after
    // the loop runs.
    EXPECT_EQ(notifications_, expectedNotifications);
    loop_->runUntilIdle();
    EXPECT_EQ(notifications_, ++expectedNotifications);
  }
  EXPECT_NE(processor.colorQueue(), nullptr);
}

TEST_F(ColorProcessorTest, NoImageOrTheSettingOffComputesNothing) {
  HVNowPlayingColorProcessor processor(options());
  // A missing image stores nothing, posts nothing and never creates the queue.
  processor.calculateColorsForImage(std::nullopt, kDark);
  loop_->runUntilIdle();
  EXPECT_EQ(processor.colorQueue(), nullptr);
  expectColors(processor, "absent", "absent", "absent");

  processor.resetColors();
  // With the setting off the request is ignored, so the defaults stored by resetColors remain and
  // no queue or notification appears.
  SettingsRegistry::setBool(SettingsRegistry::kUseNowPlayingArtworkTheme, false, defaults_);
  processor.calculateColorsForImage(solid(10, 10, Color(1, 0, 0)), kLight);
  loop_->runUntilIdle();
  EXPECT_EQ(processor.colorQueue(), nullptr);
  EXPECT_EQ(notifications_, 0);
  expectColors(processor, Color::systemBackground().hexString(), Color::label().hexString(),
               kTint.hexString());

  // Back on, the same request goes through.
  SettingsRegistry::setBool(SettingsRegistry::kUseNowPlayingArtworkTheme, true, defaults_);
  processor.calculateColorsForImage(solid(10, 10, Color(1, 0, 0)), kLight);
  loop_->runUntilIdle();
  EXPECT_EQ(notifications_, 1);
  EXPECT_EQ(describe(processor.primaryColor()), Color(1, 0, 0).hexString());
}

TEST_F(ColorProcessorTest, ResetColorsStoresThePlatformDefaultsAndTheTintWithoutPosting) {
  HVNowPlayingColorProcessor processor(options());
  processor.calculateColorsForImage(solid(10, 10, Color(1, 0, 0)), kLight);
  // resetColors overwrites the calculated colours at once and posts nothing itself.
  processor.resetColors();
  const auto colors = processor.colors();
  EXPECT_EQ(colors.background, Color::systemBackground());
  EXPECT_EQ(colors.primary, Color::label());
  EXPECT_EQ(colors.secondary, kTint);
  loop_->runUntilIdle();
  EXPECT_EQ(notifications_, 1);  // the calculation's only
}

TEST_F(ColorProcessorTest, ArtworkThatCannotBeReadPublishesAbsentColours) {
  struct Case {
    const char* name;
    Image artwork;
    HVNowPlayingColorProcessor::Renderer renderer;
  };
  const Image some = solid(10, 10, Color(1, 0, 0));
  const Case cases[] = {
      {"empty image", Image(), {}},
      {"renderer fails", some, [](const Image&, Size) -> Image { throw std::runtime_error("no"); }},
      {"renderer gives nothing", some, [](const Image&, Size) { return Image(); }},
  };
  // Each case gets a fresh processor and a zeroed counter, because the fixture's centre and
  // counter are shared across iterations.
  for (const auto& c : cases) {
    auto withRenderer = options();
    withRenderer.renderer = c.renderer;
    HVNowPlayingColorProcessor processor(withRenderer);
    processor.resetColors();
    notifications_ = 0;
    processor.calculateColorsForImage(c.artwork, kDark);
    loop_->runUntilIdle();
    // Unreadable artwork still posts once, but with all three colours absent rather than the reset
    // defaults.
    EXPECT_EQ(notifications_, 1) << c.name;
    const auto colors = processor.colors();
    EXPECT_FALSE(colors.background || colors.primary || colors.secondary) << c.name;
  }
}

TEST_F(ColorProcessorTest, ATransparentRenderingPublishesTheDefaults) {
  auto transparent = options();
  Size renderedSize;
  // The renderer records the requested size and returns white at 0.49 alpha, which the processor
  // answers with the defaults and a single notification.
  transparent.renderer = [&renderedSize](const Image&, Size size) {
    renderedSize = size;
    return solid(130, 65, Color(1, 1, 1, 0.49));
  };
  HVNowPlayingColorProcessor processor(transparent);
  processor.calculateColorsForImage(solid(400, 200, Color(1, 0, 0)), kDark);
  loop_->runUntilIdle();
  // 400 by 200 artwork is sampled at 65 points wide, keeping the 2:1 aspect, so the height is 65 /
  // 2 = 32.5.
  EXPECT_EQ(renderedSize, (Size{65, 32.5}));
  EXPECT_EQ(notifications_, 1);
  expectColors(processor, Color::systemBackground().hexString(), Color::label().hexString(),
               kTint.hexString());
}

// Holds the rendering of red artwork until opened, so a test can act while it runs.
class RedArtworkGate {
 public:
  // Only artwork whose top-left pixel has a red component of 255 blocks; other artwork is resized
  // immediately.
  HVNowPlayingColorProcessor::Renderer renderer() {
    return [this](const Image& image, Size size) {
      if (image.pixelAt(0, 0).red == 255) {
        // Counts before blocking so the test knows the first render is in progress before it acts.
        started_.add();
        std::unique_lock lock(mutex_);
        // The predicate covers an open() that came before the wait and any spurious wakeup.
        opened_.wait(lock, [this] { return open_; });
      }
      return platform::graphics::resizeImage(image, size);
    };
  }
  // The tests ASSERT on this so they never act before the red render has begun.
  bool waitUntilStarted() const { return started_.waitFor(1); }
  // The flag is set under the mutex and the notify happens after the lock is released.
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;  // guarded by mutex_
  WaitableCounter started_;
};

TEST_F(ColorProcessorTest, OnlyTheSecondOfTwoQuickRequestsPublishes) {
  RedArtworkGate gate;
  auto gated = options(OperationQueue::Mode::Threaded);
  gated.renderer = gate.renderer();
  HVNowPlayingColorProcessor processor(gated);

  processor.calculateColorsForImage(solid(50, 50, Color(1, 0, 0)), kLight);
  ASSERT_TRUE(gate.waitUntilStarted());
  // Issued while the red render is blocked; after opening, the red result is dropped and only blue
  // is stored.
  processor.calculateColorsForImage(solid(50, 50, Color(0, 0, 1)), kLight);
  gate.open();
  // Waiting for the queue first ensures the post has reached the loop before runUntilIdle.
  processor.colorQueue()->waitUntilAllOperationsAreFinished();
  loop_->runUntilIdle();

  EXPECT_EQ(notifications_, 1);
  // With kLight, blue artwork gives a white background with blue text.
  expectColors(processor, Color::white().hexString(), Color(0, 0, 1).hexString(),
               Color(0, 0, 1).hexString());
}

TEST_F(ColorProcessorTest, CancellingTheQueueFromOutsideStopsThePublication) {
  RedArtworkGate gate;
  auto gated = options(OperationQueue::Mode::Threaded);
  gated.renderer = gate.renderer();
  HVNowPlayingColorProcessor processor(gated);
  processor.resetColors();

  processor.calculateColorsForImage(solid(50, 50, Color(1, 0, 0)), kLight);
  ASSERT_TRUE(gate.waitUntilStarted());
  // Cancelling from outside while the red render is blocked suppresses its publication, leaving
  // the reset defaults in place.
  processor.colorQueue()->cancelAllOperations();
  gate.open();
  processor.colorQueue()->waitUntilAllOperationsAreFinished();
  loop_->runUntilIdle();

  EXPECT_EQ(notifications_, 0);
  expectColors(processor, Color::systemBackground().hexString(), Color::label().hexString(),
               kTint.hexString());
}

TEST(HVNowPlayingColorProcessor, SharedManagerIsOneInstance) {
  auto& first = HVNowPlayingColorProcessor::sharedManager();
  // Both calls return the same object.
  EXPECT_EQ(&first, &HVNowPlayingColorProcessor::sharedManager());
}

TEST(HVNowPlayingColorProcessor, ExtractColorsCountsTheRenderingAtTheSampleSize) {
  // The artwork is red; the colours come from what the renderer made of it at 65 points.
  const auto artwork = solid(1000, 400, Color(1, 0, 0));
  std::vector<Size> sizes;
  // Called statically with the renderer passed directly; 1000 by 400 artwork is sampled at 65 by
  // 26.
  const auto result = HVNowPlayingColorProcessor::extractColors(
      artwork, kDark, {}, [&sizes](const Image&, Size size) {
        sizes.push_back(size);
        return solid(195, 78, Color::fromRGBA8(30, 20, 40));
      });
  EXPECT_EQ(sizes, (std::vector<Size>{{65, 26}}));
  EXPECT_FALSE(result.usedDefaults);
  // The colours follow the rendered image (30,20,40, dark), not the red artwork.
  EXPECT_EQ(describe(result.colors.background), Color::fromRGBA8(30, 20, 40).hexString());
  EXPECT_EQ(describe(result.colors.primary), Color::white().hexString());
}

}  // namespace
}  // namespace orvane
