#!/usr/bin/env bash
# Makes the untagged template files that tools/make-library copies and then tags: one second
# of a 440 Hz sine, mono, at low rates so that each file stays a few kilobytes. Needs ffmpeg,
# which only this script uses; the build and the tests read the committed files.
set -euo pipefail
cd "$(dirname "$0")"

make() {
  local out=$1
  shift
  # No metadata beyond what the Ogg encoders insist on (an "encoder" comment, which
  # make-library replaces): no ID3v2, no INFO chunk, no MP4 metadata.
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=1" \
    -map_metadata -1 -fflags +bitexact -flags:a +bitexact -ac 1 "$@" "$out"
}

make template.mp3 -c:a libmp3lame -ar 22050 -b:a 24k -id3v2_version 0 -write_id3v1 0
make template.flac -c:a flac -ar 8000 -sample_fmt s16 -compression_level 12
make template.ogg -c:a libvorbis -ar 16000 -q:a 0
make template.opus -c:a libopus -ar 16000 -b:a 12k
make template.m4a -c:a aac -ar 16000 -b:a 16k
make template.wav -c:a pcm_s16le -ar 8000
make template.wv -c:a wavpack -ar 8000 -sample_fmt s16

ls -l template.*
