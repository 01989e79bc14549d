#pragma once

namespace platform::media {

// The values are stored and compared as integers, as the system player reports them.
enum class PlaybackState : int {
  stopped = 0,
  playing = 1,
  paused = 2,
  interrupted = 3,
  seekingForward = 4,
  seekingBackward = 5,
};

// defaultMode plays in queue order, like off.
enum class ShuffleMode : int { defaultMode = 0, off = 1, songs = 2, albums = 3 };

// defaultMode stops at the end of the queue, like none.
enum class RepeatMode : int { defaultMode = 0, none = 1, one = 2, all = 3 };

}  // namespace platform::media
