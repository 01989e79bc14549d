/*
 * Parses the program's arguments into a CommandLine value or an error message, and supplies the
 * help and version texts. parse walks the arguments once, splitting a "--name=value" form and
 * matching the name. A value comes either inline or from the next argument. The first error ends
 * parsing and is returned as the string alternative; an argument not starting with "-" becomes the
 * single URL.
 */
#include "app/shell/CommandLine.h"

#include <charconv>

#include "app/shell/Version.h"

namespace orvane {
namespace {

// Accepts "WxH" with both sides plain decimal integers from 1 to 16384: "390x844" gives 390 by
// 844, while "390x", "0x844", "390x844px" and "-5x10" give nullopt.
std::optional<CommandLine::WindowSize> parseSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  CommandLine::WindowSize size;
  const auto parseInt = [](std::string_view part, int& out) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    // The end check rejects trailing text, and the range check rejects zero, negative numbers and
    // anything over 16384.
    return error == std::errc() && end == part.data() + part.size() && out > 0 && out <= 16384;
  };
  if (!parseInt(text.substr(0, x), size.width) || !parseInt(text.substr(x + 1), size.height)) {
    return std::nullopt;
  }
  return size;
}

}  // namespace

std::variant<CommandLine, std::string> CommandLine::parse(
    std::span<const std::string_view> arguments) {
  CommandLine options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Options that take a value accept both "--name value" and "--name=value".
    std::string_view name = argument;
    std::optional<std::string_view> inlineValue;
    // Only arguments starting with "--" are split at '=', so a positional URL such as
    // "orvane:x?y=z" stays whole.
    if (argument.starts_with("--")) {
      if (const auto equals = argument.find('='); equals != std::string_view::npos) {
        name = argument.substr(0, equals);
        inlineValue = argument.substr(equals + 1);
      }
    }
    const auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      // Taking the next argument advances i past it, and it is taken even when it starts with "-":
      // "--library --demo" sets the library to "--demo".
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    const auto needsValue = [&](std::string_view what) {
      return std::string(name) + " needs " + std::string(what);
    };

    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--demo") {
      options.demo = true;
    } else if (name == "--dark") {
      options.dark = true;
    } else if (name == "--library") {
      const auto v = value();
      // An empty inline value, as in "--library=", is rejected just like a missing one.
      if (!v || v->empty()) return needsValue("a folder");
      options.library = std::filesystem::path(*v);
    } else if (name == "--data-dir") {
      const auto v = value();
      if (!v || v->empty()) return needsValue("a folder");
      options.dataDirectory = std::filesystem::path(*v);
    } else if (name == "--screenshot") {
      const auto v = value();
      if (!v || v->empty()) return needsValue("a file name");
      options.screenshot = std::filesystem::path(*v);
    } else if (name == "--size") {
      const auto v = value();
      // Only a missing value gets this message; an empty "--size=" reaches parseSize and gets the
      // "is not a size" message.
      if (!v) return needsValue("a size such as 390x844");
      options.size = parseSize(*v);
      if (!options.size) return "--size: \"" + std::string(*v) + "\" is not a size such as 390x844";
    } else if (argument.starts_with("-") && argument != "-") {
      return "unknown option " + std::string(argument) + " (see --help)";
    } else if (options.url) {
      return "only one file or URL can be opened at a time";
    } else {
      options.url = std::string(argument);
    }
  }
  return options;
}

std::string CommandLine::usage() {
  return "Usage: orvane [OPTIONS] [FILE or URL]\n"
         "Orvane plays the songs in your own music folder.\n"
         "\n"
         "Options:\n"
         "  --library DIR      the music folder to play (default: XDG_MUSIC_DIR, else ~/Music)\n"
         "  --data-dir DIR     keep settings, the library index and caches under DIR\n"
         "  --demo             open a small demo library\n"
         "  --screenshot FILE  render the window once, write it as PNG and quit\n"
         "  --size WxH         window size in points (default 390x844)\n"
         "  --dark             use the dark appearance\n"
         "  --help             show this help\n"
         "  --version          show the version\n";
}

std::string CommandLine::versionText() {
  return std::string("Orvane ") + kVersion + "\n";
}

}  // namespace orvane
