#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvane {

// What the user asked for on the command line:
//   orvane [--library DIR] [--data-dir DIR] [--demo] [--screenshot FILE] [--size WxH] [--dark]
//          [URL]
//   orvane --help | --version
struct CommandLine {
  struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
  };

  std::optional<std::filesystem::path> library;
  std::optional<std::filesystem::path> dataDirectory;
  std::optional<std::filesystem::path> screenshot;
  std::optional<WindowSize> size;
  std::optional<std::string> url;  // a file path or an orvane: URL to open
  bool demo = false;
  bool dark = false;
  bool help = false;
  bool version = false;

  // The options in `arguments` (without the program name), or a message saying what is
  // wrong with them.
  static std::variant<CommandLine, std::string> parse(std::span<const std::string_view> arguments);

  static std::string usage();
  static std::string versionText();
};

}  // namespace orvane
