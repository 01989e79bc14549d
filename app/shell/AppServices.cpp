/*
 * Brings up the process-wide services in dependency order and removes their global registrations
 * on destruction. start checks the output, installs the directories and registers the defaults. It
 * then opens or adopts the library and makes it the default snapshot source. It configures the app
 * store with that library before building the player on the same library, and installs the tip
 * products last. The destructor saves state, then clears the global player and source only while
 * they still point at this instance's objects.
 */
#include "app/shell/AppServices.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/resources/TipProducts.h"
#include "app/store/HVCoreDataManager.h"
#include "app/store/SettingsRegistry.h"
#include "kit/playback/HVNowPlayingManager.h"
#include "kit/ui/HVStoreKit.h"
#include "platform/foundation/Defaults.h"
#include "platform/foundation/Log.h"
#include "platform/media/SnapshotSource.h"

namespace orvane {

namespace media = platform::media;
using platform::foundation::Defaults;
using platform::foundation::Log;
using platform::foundation::StandardDirectories;

std::unique_ptr<AppServices> AppServices::start(Options options) {
  if (!options.output) throw std::invalid_argument("The player needs an audio output");
  // The directories must be current before anything below reads the data, cache or state folders
  // from them.
  StandardDirectories::setCurrent(options.directories);
  const auto& directories = StandardDirectories::current();

  SettingsRegistry::registerFirstLaunchDefaults();
  Defaults::standard().synchronize();

  std::unique_ptr<AppServices> services(new AppServices);
  // A library supplied by the caller is used as it is; otherwise one is opened here, indexed in
  // indexFolder or, when that is empty, in the data folder.
  services->library_ =
      options.library
          ? std::move(options.library)
          : media::MediaLibrary::open(
                {.musicFolder = options.musicFolder,
                 .dataFolder = options.indexFolder.empty() ? directories.data : options.indexFolder,
                 .cacheFolder = directories.cache});
  media::SnapshotSource::setDefaultSource(services->library_);

  // A new start (a test's restart) gets a store of its own folder, not the last one's.
  HVCoreDataManager::resetSharedData();
  HVCoreDataManager::configure({.storeFolder = directories.data, .library = services->library_});
  // Asking for the container makes the store load now, during start, rather than on its first use.
  HVCoreDataManager::sharedData().persistentContainer();

  services->player_ = media::SystemPlayer::create({.output = std::move(options.output),
                                                   .library = services->library_,
                                                   .stateFile = directories.state / "player.json"});
  // The player is registered process-wide before the now-playing manager is bound to it.
  media::SystemPlayer::setSystemMusicPlayer(services->player_);
  hvkit::HVNowPlayingManager::sharedManager()->initialize(services->player_);

  TipProducts::install(hvkit::HVStoreKit::sharedManager());
  return services;
}

AppServices::~AppServices() {
  // Leaving must not fail: what cannot be saved now is reported, the rest still saved.
  try {
    player_->saveState();
  } catch (const std::exception& failure) {
    Log::error("start-up", std::string("The player's queue was not saved: ") + failure.what());
  }
  try {
    const auto context = HVCoreDataManager::sharedData().mainContext();
    if (context->hasChanges()) context->save();
  } catch (const std::exception& failure) {
    Log::error("start-up", std::string("The last changes to pins and playlist views were not "
                                       "saved: ") +
                               failure.what());
  }
  hvkit::HVNowPlayingManager::sharedManager()->initialize(nullptr);
  // Registrations are cleared only if they still hold this instance's objects, so one installed by
  // other code since is left in place.
  if (media::SystemPlayer::systemMusicPlayer() == player_)
    media::SystemPlayer::setSystemMusicPlayer(nullptr);
  if (media::SnapshotSource::defaultSource() == library_)
    media::SnapshotSource::setDefaultSource(nullptr);
}

}  // namespace orvane
