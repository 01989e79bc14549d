/*
 * Google Test cases for SymbolUsageScanner. A table of C++ snippets checks each place a name is
 * taken. One snippet holds strings that must all be left alone. Others check that header-declared
 * constructors apply to later scans while a source file's helpers do not, the QML rules, and the
 * reported line. Names are compared as sorted lists, so only the set found matters, not the order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gui/symbols/SymbolUsageScanner.h"

namespace {

using symbolscan::SymbolUsageScanner;

// Sorted because results are ordered by line first, while expectations list names alphabetically.
std::vector<std::string> names(const std::vector<symbolscan::SymbolUse>& uses) {
  std::vector<std::string> result;
  for (const auto& use : uses)
    result.push_back(use.name);
  std::sort(result.begin(), result.end());
  return result;
}

struct Case {
  const char* what;
  const char* source;
  std::vector<std::string> expected;
};

TEST(SymbolUsageScanner, FindsSymbolNamesInCppWhereverTheyAreHandedOn) {
  const Case cases[] = {
      {"designated SymbolImage",
       R"(auto a = SymbolImage{.name = "e.square.fill",
                                       .weight = SymbolWeight::Medium};)",
       {"e.square.fill"}},
      {"qualified, with a ternary",
       R"(return platform::ui::SymbolImage{.name = up ? "chevron.up" : "chevron.down"};)",
       {"chevron.down", "chevron.up"}},
      {"SymbolImage variable",
       R"(const SymbolImage star{.name = "star.fill",
                                                     .scale = SymbolScale::Small};)",
       {"star.fill"}},
      {"positional SymbolImage", R"(SymbolImage{"star.fill", SymbolScale::Small})", {"star.fill"}},
      {"name after other fields", R"(SymbolImage{.scale = s, .name = "pin.fill"})", {"pin.fill"}},
      {"symbol-named setter", R"(item.setSymbolName("ellipsis");)", {"ellipsis"}},
      {"symbol-named fields",
       "image.placeholderSymbol = \"music.note\";\nShortcut{.symbolName = \"shuffle\", "
       ".title = \"Shuffle\"};",
       {"music.note", "shuffle"}},
      {"local helper with a symbol parameter",
       R"(
         Line line(const std::string& text, const char* symbol) { return {}; }
         Line f() { return flag ? line("12x", "play.fill") : line(date, "calendar"); })",
       {"calendar", "play.fill"}},
      {"helper call spanning lines",
       R"(
         Line dateLine(const Date& date, std::string_view symbol);
         auto x = dateLine(latestDateAdded(collection),
                           "calendar.badge.plus");)",
       {"calendar.badge.plus"}},
      {"through a string wrapper",
       R"(tab.symbolName = QStringLiteral("music.note");)",
       {"music.note"}},
      {"raw string and escaped quote are read whole",
       R"cpp(item.setSymbolName(R"(xmark)");
             Log::info("a", "say \"hi\"");)cpp",
       {"xmark"}},
  };
  // A fresh scanner per case, so no learned parameters carry over between snippets.
  for (const Case& c : cases) {
    SymbolUsageScanner scanner;
    EXPECT_EQ(names(scanner.scanCpp(c.source, "f.cpp")), c.expected) << c.what;
  }
}

TEST(SymbolUsageScanner, LeavesOtherStringsAlone) {
  // Each line guards one rule: comments, settings keys, log categories, a non-literal name, a
  // digit separator, a symbolColor field, a comparison and a key passed into a call.
  const char* source = R"(
    // SymbolImage{.name = "in.a.comment"}
    /* setSymbolName("in.a.block.comment") */
    bool on = defaults.boolForKey("setting.show.automatically");
    registry.registerBool("setting.show.ratings", true);
    Log::warning("calendar", "cannot build the date");
    auto title = SymbolImage{.name = name, .weight = weight};
    button.setSymbolAnimationEnabled(true);
    int big = 1'000'000; const char* symbolColor = "gray";
    if (symbol_ == "compared.not.assigned") {}
    auto value = item.valueForKey("albumPersistentID");
    const QString symbol = map.value(QStringLiteral("symbol")).toString();
  )";
  SymbolUsageScanner scanner;
  EXPECT_EQ(names(scanner.scanCpp(source, "f.cpp")), std::vector<std::string>{});
}

TEST(SymbolUsageScanner, UsesConstructorsDeclaredInHeadersEverywhere) {
  SymbolUsageScanner scanner;
  // Passing true stores the constructor's position 1 for every later scan.
  scanner.learnDeclarations(R"(class TabBarItem {
    TabBarItem(std::string title, std::string symbolName, int tag);
  };)",
                            true);
  const char* source = R"(
    auto a = TabBarItem("Albums", "square.stack", 1);
    TabBarItem b{"Songs", "music.note", 3};
    TabBarItem c("Genres", "guitars", 5);
    auto d = std::make_shared<platform::ui::TabBarItem>("Artists", "music.mic", 0);
  )";
  EXPECT_EQ(names(scanner.scanCpp(source, "app.cpp")),
            (std::vector<std::string>{"guitars", "music.mic", "music.note", "square.stack"}));

  // A source file's own helpers stay its own.
  SymbolUsageScanner other;
  // With false nothing is stored, so the later scan has no line helper to match.
  other.learnDeclarations("void line(const char* symbol) {}", false);
  EXPECT_EQ(names(other.scanCpp(R"(line("not.a.symbol");)", "b.cpp")), std::vector<std::string>{});
}

TEST(SymbolUsageScanner, FindsSymbolNamesInQml) {
  // Covers a plain property, a colour property that must not count, a list of object literals with
  // bare and quoted keys, ternaries with comparisons and an empty branch, and a nested name that
  // must not count.
  const char* source = R"(
    Item {
      property string primarySymbol: "shuffle"
      property color symbolColor: "#8e8e93"
      property var runs: [{ symbol: "music.note.list", text: "12 songs" }, { "symbol": "stopwatch" }]
      SymbolIcon {
        name: root.playing ? "pause.fill" : "play.fill"
        name: entry.kind === "submenu" ? "chevron.right" : entry.symbol
        name: "header" !== entry.kind ? "" : "chevron.down"
        Text { name: "not.the.icon" }
      }
      Text { text: Symbols.glyph("pin.fill") + " " + qsTr("Pinned") }
      // SymbolIcon { name: "commented.out" }
      Text { text: "setting.show.ratings" }
    }
  )";
  SymbolUsageScanner scanner;
  EXPECT_EQ(
      names(scanner.scanQml(source, "View.qml")),
      (std::vector<std::string>{"chevron.down", "chevron.right", "music.note.list", "pause.fill",
                                "pin.fill", "play.fill", "shuffle", "stopwatch"}));
}

TEST(SymbolUsageScanner, ReportsTheLineOfEachUse) {
  SymbolUsageScanner scanner;
  const auto uses =
      scanner.scanCpp("int a;\n\nauto s = SymbolImage{.name = \"trash\"};\n", "x.cpp");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0], (symbolscan::SymbolUse{"trash", "x.cpp", 3}));
}

}  // namespace
