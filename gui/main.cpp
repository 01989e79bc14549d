#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/shell/CommandLine.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto parsed = orvane::CommandLine::parse(arguments);
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "orvane: %s\n", message->c_str());
    return 2;
  }
  const auto& options = std::get<orvane::CommandLine>(parsed);
  if (options.help) {
    std::fputs(orvane::CommandLine::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(orvane::CommandLine::versionText().c_str(), stdout);
    return 0;
  }
  std::fputs("orvane: the window is not built yet; try --help\n", stderr);
  return 1;
}
