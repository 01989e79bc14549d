#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvane::tools {

// What the command line asks for: either a described library (--describe) or a generated one
// (--songs), written into --out.
struct MakeLibraryOptions {
  std::filesystem::path description;  // empty for a generated library
  std::optional<std::size_t> songCount;
  std::uint64_t seed = 1;
  std::optional<double> wavSeconds;
  std::filesystem::path out;
  bool force = false;
  bool help = false;

  // The arguments without the program's name; "--name value" and "--name=value" both work.
  // Returns the options, or a message saying what is wrong.
  static std::variant<MakeLibraryOptions, std::string> parse(
      std::span<const std::string_view> arguments);
  static std::string usage();
};

}  // namespace orvane::tools
