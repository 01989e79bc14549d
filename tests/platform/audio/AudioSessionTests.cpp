/*
 * Checks that a session starts at full volume, clamps each new output volume into 0 to 1, and
 * tells observers only of real changes. It also checks that an observer is no longer told once its
 * registration is reset, and that the shared session is one instance whose route is named
 * speakers.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSession.h"

namespace platform::audio {
namespace {

using ::testing::ElementsAre;

TEST(AudioSession, ObserversHearEachNewVolumeClampedToTheRange) {
  AudioSession session;
  EXPECT_DOUBLE_EQ(session.outputVolume(), 1.0);
  std::vector<double> heard;
  auto registration = session.observeOutputVolume([&](double volume) { heard.push_back(volume); });

  session.setOutputVolume(0.25);
  session.setOutputVolume(0.25);  // unchanged: nothing to tell
  // -3 is heard as 0.0 and 7 as 1.0, so observers get the clamped value, not the request.
  session.setOutputVolume(-3);
  session.setOutputVolume(std::nan(""));  // ignored
  session.setOutputVolume(7);
  EXPECT_THAT(heard, ElementsAre(0.25, 0.0, 1.0));
  EXPECT_DOUBLE_EQ(session.outputVolume(), 1.0);

  registration.reset();
  session.setOutputVolume(0.5);
  EXPECT_THAT(heard, ElementsAre(0.25, 0.0, 1.0));
  EXPECT_DOUBLE_EQ(session.outputVolume(), 0.5);
}

TEST(AudioSession, RouteIsSpeakersAndNamed) {
  EXPECT_EQ(AudioSession::shared().get(), AudioSession::shared().get());
  EXPECT_EQ(routeName(AudioSession::shared()->currentRoute()), "speakers");
  EXPECT_EQ(routeName(AudioRoute::bluetooth), "bluetooth");
}

}  // namespace
}  // namespace platform::audio
