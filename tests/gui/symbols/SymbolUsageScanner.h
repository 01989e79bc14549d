#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace symbolscan {

// One symbol name found in a source file, with where it was found.
struct SymbolUse {
  std::string name;
  std::string file;
  int line = 0;

  bool operator==(const SymbolUse&) const = default;
};

// Finds the symbol names that source code hands to the UI, without running it. A string
// literal counts when it sits where a symbol name goes:
//  - in the `.name` of a `SymbolImage{...}` (or its first element when not designated);
//  - assigned to, or designating, a field or variable whose name mentions "symbol"
//    (`symbolName = `, `.placeholderSymbol = `); in QML, a property whose name mentions it;
//  - an argument of a call whose name mentions "symbol" (`setSymbolName("ellipsis")`), or of
//    `Symbols.glyph(...)` in QML;
//  - the argument, at its position, of a function or constructor that declares a string
//    parameter named like a symbol or icon (`line(text, "play.fill")` after
//    `line(const std::string& text, const char* symbol)`), also through `make_shared<T>(...)`;
//  - the `name` of a `SymbolIcon { ... }` in QML.
// Ternaries inside such places give both names. Other literals (settings keys such as
// "setting.show.ratings", log categories, property names) are never taken.
class SymbolUsageScanner {
 public:
  // Learns the symbol parameters that `text` declares. Those of a header apply to every file
  // scanned afterwards; those of a source file only to that file.
  void learnDeclarations(std::string_view text, bool header);

  // The symbol names used in one C++ text, using what was learned plus `text`'s own
  // declarations.
  std::vector<SymbolUse> scanCpp(std::string_view text, const std::string& file) const;
  // The symbol names used in one QML text.
  std::vector<SymbolUse> scanQml(std::string_view text, const std::string& file) const;

 private:
  // Function name -> positions of its symbol parameters.
  std::map<std::string, std::set<std::size_t>> sharedParameters_;
};

// Scans every .h, .cpp and .qml file below `root`/`folder` for each folder, headers' declarations
// first. Folders that do not exist are skipped.
std::vector<SymbolUse> scanSourceTree(const std::filesystem::path& root,
                                      const std::vector<std::string>& folders);

}  // namespace symbolscan
