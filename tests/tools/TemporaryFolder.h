/*
 * Test helpers for a scratch folder that lives as long as its TemporaryFolder object, plus
 * whole-file reading and writing in binary mode.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace orvane::tools::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "make-library-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the writable buffer with a unique name and creates the
    // folder.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    // Errors are ignored so that the destructor does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is barred so that only one object removes the folder.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes unchanged; a file that cannot be opened yields an empty string.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  // Replaces the contents of any existing file.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace orvane::tools::testing
