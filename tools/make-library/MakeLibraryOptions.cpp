/*
 * Turns the command-line words into a MakeLibraryOptions in one pass, then checks how the options
 * combine. Each option may carry its value after "=" or as the next argument, and flags refuse a
 * value. The first problem found ends parsing and is returned as the message string, so the caller
 * gets either complete options or one error.
 */
#include "tools/make-library/MakeLibraryOptions.h"

#include <charconv>

namespace orvane::tools {
namespace {

// The largest --songs count accepted; 0 is allowed.
constexpr std::size_t kMaxSongs = 10'000'000;

// Parses all of `text` as a Number: "12" gives 12, while "", "12x", " 12" or, for an unsigned
// Number, "-1" give nullopt.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string MakeLibraryOptions::usage() {
  return "Usage: make-library --describe FILE.json --out DIR [--force]\n"
         "       make-library --songs N --out DIR [--seed S] [--duration SECONDS] [--force]\n"
         "\n"
         "Writes a tagged music library for tests and demos.\n"
         "  --describe FILE   write exactly the songs, playlists and damaged files that FILE\n"
         "                    describes (see tools/make-library/README.md)\n"
         "  --songs N         make up a varied library of N songs, the same for the same seed\n"
         "  --seed S          the seed of a made-up library (default 1)\n"
         "  --duration SEC    make the WAV songs of a made-up library melodies of SEC seconds\n"
         "  --out DIR         the library folder; it must be missing or empty\n"
         "  --force           write into a folder that is not empty, replacing files of the\n"
         "                    same names (other files are kept)\n"
         "Exit status: 0 written, 1 could not write, 2 bad arguments or description.\n";
}

std::variant<MakeLibraryOptions, std::string> MakeLibraryOptions::parse(
    std::span<const std::string_view> arguments) {
  MakeLibraryOptions options;
  bool seedGiven = false;
  // A repeated option overwrites the earlier one; only the checks after the loop look at how
  // options combine.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = arguments[i];
    std::optional<std::string_view> inlineValue;
    // Only "--" options split at the first "=": "--seed=7" becomes name "--seed" and value "7",
    // while "-h=x" stays whole and is reported as unknown.
    if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    // Takes the inline value, or else consumes the next argument whatever it looks like ("--out
    // --force" makes "--force" the folder); nullopt only when the arguments have run out.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    const auto flag = [&](bool& target) -> std::optional<std::string> {
      if (inlineValue) return std::string(name) + " takes no value";
      target = true;
      return std::nullopt;
    };

    std::optional<std::string> problem;
    if (name == "--help" || name == "-h") {
      problem = flag(options.help);
    } else if (name == "--force") {
      problem = flag(options.force);
    } else if (name == "--describe" || name == "--out") {
      const auto text = value();
      // An empty value such as "--out=" counts as missing.
      if (!text || text->empty()) return std::string(name) + " needs a path";
      (name == "--out" ? options.out : options.description) = std::filesystem::path(*text);
    } else if (name == "--songs") {
      const auto text = value();
      const auto count = text ? parseNumber<std::size_t>(*text) : std::nullopt;
      if (!count || *count > kMaxSongs) {
        return "--songs needs a whole number from 0 to " + std::to_string(kMaxSongs);
      }
      options.songCount = count;
    } else if (name == "--seed") {
      const auto text = value();
      const auto seed = text ? parseNumber<std::uint64_t>(*text) : std::nullopt;
      if (!seed) return std::string("--seed needs a whole number");
      options.seed = *seed;
      seedGiven = true;
    } else if (name == "--duration") {
      const auto text = value();
      const auto seconds = text ? parseNumber<double>(*text) : std::nullopt;
      // Written this way so that NaN, which fails every comparison, is rejected along with values
      // at or below 0 and above 3600.
      if (!seconds || !(*seconds > 0 && *seconds <= 3600)) {
        return std::string("--duration needs a number of seconds above 0 and at most 3600");
      }
      options.wavSeconds = seconds;
    } else {
      return "unknown argument \"" + std::string(arguments[i]) + "\"";
    }
    if (problem) return *problem;
  }

  // --help skips the combination checks, though an unknown or malformed argument anywhere still
  // wins because the loop returns first.
  if (options.help) return options;
  // True when both sources or neither are given: with no --describe and no --songs both sides are
  // true, and with both given both are false.
  if (options.description.empty() == !options.songCount) {
    return std::string("give either --describe FILE or --songs N");
  }
  if (options.out.empty()) return std::string("--out DIR is missing");
  // The default seed of 1 cannot show whether --seed was typed, hence seedGiven.
  if (!options.songCount && (seedGiven || options.wavSeconds)) {
    return std::string(
        "--seed and --duration are for made-up libraries (a description gives "
        "each WAV song its \"duration\")");
  }
  return options;
}

}  // namespace orvane::tools
