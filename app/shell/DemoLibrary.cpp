/*
 * Writes the demo library's music into the data folder from a description embedded in the program,
 * and checks whether a folder holds any readable music. ensure skips writing when the completion
 * marker exists. Otherwise it writes every file and only then the marker, so a write that was cut
 * short is done again on the next call. holdsMusic walks the tree without throwing.
 */
#include "app/shell/DemoLibrary.h"

#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/foundation/EmbeddedResource.h"
#include "platform/foundation/Log.h"
#include "platform/media/TagReader.h"
#include "tools/make-library/DescriptionReader.h"
#include "tools/make-library/LibraryWriter.h"

// The program's embedded resources, searched by path for the demo's description.
std::span<const platform::foundation::EmbeddedResource> orvaneAppResources();

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderName = "Demo Library";
constexpr std::string_view kDescription = "demo-library.json";
// Written last, so that a folder without it is a write that was cut short.
constexpr std::string_view kCompleteMarker = ".complete";

std::string_view description() {
  for (const auto& resource : orvaneAppResources())
    if (resource.path == kDescription) return resource.text();
  // An absent description is reported as an exception, which ensure wraps with the folder in its
  // message.
  throw std::runtime_error("the demo library's description is missing from the program");
}

}  // namespace

fs::path DemoLibrary::ensure(const fs::path& dataFolder) {
  const fs::path folder = dataFolder / kFolderName;
  std::error_code error;
  // An error while checking counts as the marker being absent, so the demo is written again.
  if (fs::exists(folder / kCompleteMarker, error)) return folder;
  platform::foundation::Log::info("demo", "writing the demo library to " + folder.string());
  try {
    fs::create_directories(folder);
    // Overwriting is safe here: the folder is ours, and only the demo's own files are written.
    tools::writeLibrary(tools::readLibraryDescription(description()), folder, true);
  } catch (const std::exception& failure) {
    throw std::runtime_error("cannot write the demo library to " + folder.string() + ": " +
                             failure.what());
  }
  // The marker is reached only after writeLibrary has returned without throwing.
  std::ofstream(folder / kCompleteMarker) << "written by Orvane\n";
  return folder;
}

bool DemoLibrary::holdsMusic(const fs::path& folder) {
  std::error_code error;
  // The error_code overloads keep the walk from throwing; any error ends the loop, and the answer
  // is then false unless a music file was already found.
  for (auto entry = fs::recursive_directory_iterator(
           folder, fs::directory_options::skip_permission_denied, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (entry->is_regular_file(error) && platform::media::TagReader::readsExtension(entry->path()))
      return true;
  }
  return false;
}

}  // namespace orvane
