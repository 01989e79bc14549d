/*
 * Builds a made-up library album by album and streams it to a sink. The constructor fills an
 * artist pool from the showcase artists, topped up with random names. run() calls makeAlbum until
 * songCount songs are out, then lets extras_ finish against the sink. makeAlbum asks planAlbum for
 * an album's kind, format, dates, disc layout, cover and unique folder, trims the layout to the
 * songs still owed, and emits each song built by songOf. Every random choice is drawn through
 * names_, built on random_ and seeded from options.seed, so the order of draws fixes the output;
 * reordering any draw changes what a seed makes.
 */
#include "tools/make-library/LibraryGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "platform/foundation/RandomSource.h"
#include "tools/make-library/CoverColors.h"
#include "tools/make-library/GeneratedExtras.h"
#include "tools/make-library/LibraryPath.h"
#include "tools/make-library/NameMaker.h"

namespace orvane::tools {
namespace {

using platform::foundation::SeededRandomSource;

// The kind decides the album artist, the folder root, the title shape and the kind-specific tags
// in both planAlbum and songOf.
enum class AlbumKind { Regular, Compilation, Classical, Podcast, Audiobook };

// One album's shared choices; songOf copies them into the tags of every song of the album.
struct AlbumPlan {
  AlbumKind kind = AlbumKind::Regular;
  std::string title;
  SortableName albumArtist;
  SortableName composer;  // empty when the songs have none of their own
  std::string genre;
  int year = 0;
  std::optional<std::string> releaseDate;
  std::optional<CoverDescription> cover;
  AudioFormat format = AudioFormat::Mp3;
  // Normally audioFormatExtension(format), but audiobooks set ".m4b" first and keep it.
  std::string extension;
  int discCount = 1;
  int tracksPerDisc = 1;
  // Whether songs carry disc number and count; planAlbum makes it true whenever there is more than
  // one disc.
  bool tagDiscNumber = false;
  // Unique among all albums of the run, enforced through albumFolders_.
  std::string folder;
};

// The weights add up to 100, so a roll in 0..99 always lands on one format.
constexpr std::array<std::pair<AudioFormat, int>, 7> kFormatWeights = {{
    {AudioFormat::Mp3, 38},
    {AudioFormat::Mp4, 25},
    {AudioFormat::Flac, 20},
    {AudioFormat::OggVorbis, 5},
    {AudioFormat::Opus, 4},
    {AudioFormat::Wav, 4},
    {AudioFormat::WavPack, 4},
}};
// The first albums take each kind and format in turn, so that even a small library has every
// case that tests and demos need; later ones are drawn at random.
constexpr std::array<AlbumKind, 5> kFirstKinds = {AlbumKind::Regular, AlbumKind::Compilation,
                                                  AlbumKind::Classical, AlbumKind::Podcast,
                                                  AlbumKind::Audiobook};
constexpr std::array<AudioFormat, 9> kFirstFormats = {
    AudioFormat::Mp3,  AudioFormat::Mp4, AudioFormat::Flac,
    AudioFormat::Mp3,  AudioFormat::Mp4, AudioFormat::OggVorbis,
    AudioFormat::Opus, AudioFormat::Wav, AudioFormat::WavPack};
// Album 0 rolls 0 (below 55, embedded), album 1 rolls 60 (55..84, folder file), album 2 rolls 90
// (85 or more, no cover).
constexpr std::array<int, 3> kFirstCoverRolls = {0, 60, 90};  // embedded, folder file, none
constexpr std::array<std::string_view, 3> kFolderCoverNames = {"cover.png", "folder.png",
                                                               "front.png"};
constexpr std::array<std::string_view, 4> kWorks = {"Symphony No. ", "Piano Sonata No. ",
                                                    "String Quartet No. ", "Suite No. "};
constexpr std::array<std::string_view, 5> kMovements = {"Allegro", "Andante", "Scherzo", "Adagio",
                                                        "Presto"};
constexpr std::array<std::string_view, 5> kRomans = {"I", "II", "III", "IV", "V"};

class Generator {
 public:
  // Pool size is songCount/30 clamped to [12, 2000]: 900 songs give 30 artists, 100 songs give 12.
  // A showcase list already that long gets no additions.
  Generator(const GeneratorOptions& options, LibrarySink& sink)
      : options_(options),
        sink_(sink),
        random_(options.seed),
        names_(random_),
        extras_(options.seed, options.wavSeconds) {
    showcase_ = names_.showcaseArtists();
    artists_ = showcase_;
    const std::size_t poolSize = std::clamp<std::size_t>(options.songCount / 30, 12, 2000);
    while (artists_.size() < poolSize)
      artists_.push_back(names_.artist());
  }

  void run() {
    // Each makeAlbum call emits at least one song, because remaining is positive and tracksPerDisc
    // is at least 1, so the loop ends. With songCount 0 no album is made, but extras_ still
    // finishes.
    while (emitted_ < options_.songCount)
      makeAlbum();
    extras_.finish(sink_);
  }

 private:
  void makeAlbum();
  AlbumPlan planAlbum();
  SongDescription songOf(const AlbumPlan& album, int disc, int track);
  // The melody is emitted_ before the increment, so songs get 0, 1, 2, … in output order.
  void emit(const SongDescription& song) {
    sink_.addSong(song, emitted_);
    extras_.consider(song);
    ++emitted_;
  }

  const GeneratorOptions& options_;
  LibrarySink& sink_;
  // random_ must stay declared before names_: members are built in declaration order, and names_
  // is constructed from random_.
  SeededRandomSource random_;
  NameMaker names_;
  GeneratedExtras extras_;
  std::vector<SortableName> artists_;
  std::vector<SortableName> showcase_;  // album artists of the first albums that have their own
  // Index of the next showcase artist to hand out.
  std::size_t showcaseUsed_ = 0;
  std::set<std::string> albumFolders_;
  // Incremented by makeAlbum after planAlbum returns, so inside planAlbum it is the zero-based
  // index of the album being planned.
  std::size_t albumCount_ = 0;
  std::size_t emitted_ = 0;
};

// The kind and format are rolled for every album before the first-album overrides apply.
AlbumPlan Generator::planAlbum() {
  AlbumPlan album;
  const int roll = names_.between(0, 99);
  // Rolls 0–7 give Compilation (8%), 8–13 Classical (6%), 14–16 Podcast (3%), 17–18 Audiobook
  // (2%), and 19–99 Regular (81%).
  album.kind = roll < 8    ? AlbumKind::Compilation
               : roll < 14 ? AlbumKind::Classical
               : roll < 17 ? AlbumKind::Podcast
               : roll < 19 ? AlbumKind::Audiobook
                           : AlbumKind::Regular;
  // Subtracts weights until the roll goes negative. A roll of 70 goes 70−38=32, 32−25=7, 7−20=−13,
  // so the result is Flac.
  int formatRoll = names_.between(0, 99);
  for (const auto& [format, weight] : kFormatWeights) {
    album.format = format;
    if ((formatRoll -= weight) < 0) break;
  }
  if (albumCount_ < kFirstKinds.size()) album.kind = kFirstKinds[albumCount_];
  if (albumCount_ < kFirstFormats.size()) album.format = kFirstFormats[albumCount_];
  album.title = names_.albumTitle();
  // Drawn before the kind's own rules: compilations later replace it with "Various Artists" and
  // audiobooks with a composer's name.
  album.albumArtist = names_.pick(artists_);
  const bool ownAlbumArtist =
      album.kind != AlbumKind::Compilation && album.kind != AlbumKind::Audiobook;
  // Showcase artists go, in order, to the first Regular, Classical or Podcast albums.
  if (ownAlbumArtist && showcaseUsed_ < showcase_.size()) {
    album.albumArtist = showcase_[showcaseUsed_++];
  }
  album.genre = names_.genre();
  album.year = names_.between(1965, 2024);
  if (names_.chance(60)) {
    const int month = names_.between(1, 12);
    // Days stop at 28 so every month gives a valid date, as releaseDate requires.
    const int day = names_.between(1, 28);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", album.year, month, day);
    album.releaseDate = date;
  }
  album.tracksPerDisc = names_.between(4, 12);
  album.discCount = names_.chance(15) ? names_.between(2, 3) : 1;
  // The first album always has two discs, so even a tiny library has a multi-disc album.
  if (albumCount_ == 0) album.discCount = 2;
  album.tagDiscNumber = album.discCount > 1 || names_.chance(40);

  switch (album.kind) {
    case AlbumKind::Compilation:
      album.albumArtist = {"Various Artists", ""};
      break;
    case AlbumKind::Classical:
      album.composer = names_.composer();
      album.genre = "Classical";
      album.title = "Works of " + album.composer.name;
      break;
    case AlbumKind::Podcast:
      // Podcasts stay in MP3 or MPEG-4, formats that can carry the podcast flag; this also
      // overrides the first-album format.
      album.format = names_.chance(50) ? AudioFormat::Mp3 : AudioFormat::Mp4;
      album.title = std::string(names_.word()) + " Talk";
      album.genre = "Podcast";
      album.discCount = 1;
      album.tagDiscNumber = false;
      break;
    case AlbumKind::Audiobook:
      album.format = AudioFormat::Mp4;
      album.extension = ".m4b";
      album.albumArtist = names_.composer();
      album.genre = "Audiobook";
      album.discCount = 1;
      break;
    case AlbumKind::Regular:
      if (names_.chance(40))
        album.composer = names_.chance(50) ? names_.composer() : album.albumArtist;
      break;
  }
  if (album.extension.empty()) album.extension = audioFormatExtension(album.format);

  int coverRoll = names_.between(0, 99);
  if (albumCount_ < kFirstCoverRolls.size()) coverRoll = kFirstCoverRolls[albumCount_];
  // Below 55 embedded, 55–84 a folder image, 85 and up no cover. The colour comes from the album
  // index, so albums differ.
  if (coverRoll < 85) {
    CoverDescription cover;
    cover.color = distinctCoverColor(albumCount_);
    if (coverRoll >= 55) {
      cover.placement = CoverDescription::Placement::FolderFile;
      // The folder cover name cycles through the three names by album index.
      cover.fileName = kFolderCoverNames[albumCount_ % kFolderCoverNames.size()];
    }
    album.cover = cover;
  }

  // One folder per album; a repeated title becomes a new volume, not a merged album.
  const std::string base = album.title;
  // If "Blue" by an artist already has a folder, the title becomes "Blue, Vol. 2", then "Vol. 3",
  // until the folder is new. The changed title is also the album tag. Regular and Classical albums
  // use the default branch.
  for (int volume = 2;; ++volume) {
    switch (album.kind) {
      case AlbumKind::Compilation:
        album.folder = "Compilations/" + fileNamePart(album.title);
        break;
      case AlbumKind::Podcast:
        album.folder = "Podcasts/" + fileNamePart(album.title);
        break;
      case AlbumKind::Audiobook:
        album.folder =
            "Audiobooks/" + fileNamePart(album.albumArtist.name) + "/" + fileNamePart(album.title);
        break;
      default:
        album.folder = fileNamePart(album.albumArtist.name) + "/" + fileNamePart(album.title);
        break;
    }
    if (albumFolders_.insert(album.folder).second) break;
    album.title = base + ", Vol. " + std::to_string(volume);
  }
  return album;
}

SongDescription Generator::songOf(const AlbumPlan& album, int disc, int track) {
  SongDescription song;
  song.format = album.format;
  auto& tags = song.tags;
  tags.album = album.title;
  tags.albumArtist = album.albumArtist.name;
  tags.sortAlbumArtist = album.albumArtist.sort;
  tags.artist = album.albumArtist.name;
  tags.sortArtist = album.albumArtist.sort;
  tags.genre = album.genre;
  tags.year = album.year;
  tags.releaseDate = album.releaseDate;
  tags.trackNumber = track;
  // Drawn per song, so some songs of an album may lack the track count.
  if (names_.chance(85)) tags.trackCount = album.tracksPerDisc;
  if (album.tagDiscNumber) {
    tags.discNumber = disc;
    tags.discCount = album.discCount;
  }
  // "The Road" sorts as "Road".
  if (album.title.starts_with("The ")) tags.sortAlbum = album.title.substr(4);

  // Drawn for every kind, even where the kind replaces it.
  auto title = names_.songTitle();
  switch (album.kind) {
    case AlbumKind::Compilation: {
      const auto& artist = names_.pick(artists_);
      tags.artist = artist.name;
      tags.sortArtist = artist.sort;
      tags.compilation = true;
      break;
    }
    case AlbumKind::Classical: {
      // Works of three movements; the work is the grouping.
      const int workIndex = (track - 1) / 3;
      const std::string work =
          std::string(kWorks[static_cast<std::size_t>(workIndex) % kWorks.size()]) +
          std::to_string(workIndex + 1);
      const auto movement = static_cast<std::size_t>((track - 1) % 3);
      tags.grouping = work;
      title = {work + ": " + std::string(kRomans[movement]) + ". " +
                   std::string(names_.pick(kMovements)),
               ""};
      break;
    }
    case AlbumKind::Podcast:
      title = {"Episode " + std::to_string(track) + ": " + title.name, ""};
      tags.podcast = true;
      tags.comments = "Show notes for episode " + std::to_string(track) + ".";
      break;
    case AlbumKind::Audiobook:
      title = {"Chapter " + std::to_string(track), ""};
      break;
    case AlbumKind::Regular:
      // 15% of regular songs add a guest. Otherwise 5% credit the song to another artist.
      if (names_.chance(15)) {
        // A guest who is the album artist too is no guest: that song stays theirs alone.
        const auto& guest = names_.pick(artists_);
        if (guest.name != tags.artist) {
          tags.artist += " feat. " + guest.name;
          // An empty sort name is left empty rather than turned into a bare " feat." suffix.
          if (!tags.sortArtist.empty()) tags.sortArtist += " feat. " + guest.name;
        }
      } else if (names_.chance(5)) {
        const auto& other = names_.pick(artists_);
        tags.artist = other.name;
        tags.sortArtist = other.sort;
      }
      if (names_.chance(5)) tags.grouping = names_.chance(50) ? "Live Session" : "Bonus Tracks";
      if (names_.chance(25)) tags.lyrics = names_.lyrics();
      if (names_.chance(10))
        tags.comments = "Recorded at " + std::string(names_.word()) + " Studios";
      break;
  }
  tags.title = title.name;
  tags.sortTitle = title.sort;
  tags.composer = album.composer.name;
  tags.sortComposer = album.composer.sort;
  if (album.kind == AlbumKind::Regular || album.kind == AlbumKind::Compilation) {
    tags.explicitContent = names_.chance(8);
  }
  if (names_.chance(30)) tags.rating = names_.between(1, 5);
  if (names_.chance(40)) tags.playCount = static_cast<std::uint32_t>(names_.between(0, 250));
  song.cover = album.cover;
  // With wavSeconds unset this stays nullopt, and the writer copies the template.
  if (song.format == AudioFormat::Wav) song.durationSeconds = options_.wavSeconds;

  char number[32];  // room for any two ints, so nothing is ever cut
  if (album.discCount > 1) {
    // Disc 2 track 5 gives "2-05 "; a single-disc album gives "05 ".
    std::snprintf(number, sizeof number, "%d-%02d ", disc, track);
  } else {
    std::snprintf(number, sizeof number, "%02d ", track);
  }
  song.path = album.folder + "/" + number + fileNamePart(title.name) + album.extension;
  return song;
}

void Generator::makeAlbum() {
  AlbumPlan album = planAlbum();
  ++albumCount_;
  // Positive, because run calls makeAlbum only while emitted_ < songCount.
  const std::size_t remaining = options_.songCount - emitted_;
  // The last album makes do with what is left: fewer discs, then fewer tracks.
  const auto songsOf = [&album] {
    return static_cast<std::size_t>(album.discCount) *
           static_cast<std::size_t>(album.tracksPerDisc);
  };
  // With 3 discs of 10 tracks and 14 songs left, this drops to 2 discs (20 > 14), then to 1 (10 ≤
  // 14), giving 10 songs. With 7 left, the next line cuts one disc to 7 tracks.
  while (album.discCount > 1 && songsOf() > remaining)
    --album.discCount;
  if (songsOf() > remaining) album.tracksPerDisc = static_cast<int>(remaining);
  for (int disc = 1; disc <= album.discCount; ++disc) {
    for (int track = 1; track <= album.tracksPerDisc; ++track)
      emit(songOf(album, disc, track));
  }
}

}  // namespace

void generateLibrary(const GeneratorOptions& options, LibrarySink& sink) {
  Generator(options, sink).run();
}

}  // namespace orvane::tools
