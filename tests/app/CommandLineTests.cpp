/*
 * Checks that CommandLine::parse gives back either a filled CommandLine or a non-empty error
 * message. One call uses every option, and a table holds inputs that must each fail. The usage and
 * version texts are also checked for how they describe the program.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/CommandLine.h"

namespace orvane {
namespace {

// Lets each test pass a braced list of string literals; parse sees the arguments in the given
// order.
std::variant<CommandLine, std::string> parse(std::vector<std::string_view> arguments) {
  return CommandLine::parse(arguments);
}

TEST(CommandLine, ReadsEveryOption) {
  // Options come both as a name followed by a separate value and in the --name=value form, and the
  // one bare argument becomes the url.
  const auto result = parse({"--library", "/music", "--data-dir=/tmp/d", "--demo", "--dark",
                             "--screenshot", "shot.png", "--size", "390x844", "orvane://shuffle"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(result));
  const auto& options = std::get<CommandLine>(result);
  EXPECT_EQ(options.library, std::filesystem::path("/music"));
  EXPECT_EQ(options.dataDirectory, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(options.screenshot, std::filesystem::path("shot.png"));
  EXPECT_EQ(options.size, (CommandLine::WindowSize{390, 844}));
  EXPECT_EQ(options.url, "orvane://shuffle");
  EXPECT_TRUE(options.demo);
  EXPECT_TRUE(options.dark);
  EXPECT_FALSE(options.help);
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
  // Each entry must fail on its own: a missing value, a size without an x, a zero or negative
  // side, a width too large, an unknown option, two bare arguments and an empty value after the
  // equals sign.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--library"},      {"--size", "390"}, {"--size", "0x10"}, {"--size", "12x-4"},
      {"--size=99999x1"}, {"--frobnicate"},  {"a.mp3", "b.mp3"}, {"--data-dir="},
  };
  for (const auto& arguments : bad) {
    const auto result = parse(arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << arguments.front();
    EXPECT_FALSE(std::get<std::string>(result).empty());
  }
}

TEST(CommandLine, HelpAndVersionSayWhatTheProgramIs) {
  EXPECT_NE(CommandLine::usage().find("music folder"), std::string::npos);
  // rfind from position 0 succeeds only when the text begins with the name and a space, so this is
  // a prefix test.
  EXPECT_EQ(CommandLine::versionText().rfind("Orvane ", 0), 0U);
}

}  // namespace
}  // namespace orvane
