/*
 * Finds the string literals that C++ and QML source hands on as symbol names, by reading the text
 * rather than compiling it. Source blanks comments and string contents so brackets and identifiers
 * can be read from its masked copy, and it records each literal with its offsets. learnFrom maps
 * function names to the argument positions of their symbol-named string parameters. The scan
 * functions walk identifiers and pick expression ranges where a symbol goes. Collector keeps the
 * literals in those ranges that are the expression's value. scanSourceTree learns every header's
 * declarations before scanning any file, so those parameters apply everywhere.
 */
#include "tests/gui/symbols/SymbolUsageScanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

namespace symbolscan {

namespace {

// Qml treats every single quote as a string and ends expressions at a newline; Cpp also reads raw
// strings and digit separators.
enum class Language { Cpp, Qml };

// Offsets index the text and its masked copy alike; value is the unescaped content without quotes.
struct Literal {
  std::size_t begin = 0;  // the opening quote
  std::size_t end = 0;    // one past the closing quote
  std::string value;
};

bool isIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Each char goes through unsigned char because std::tolower takes no negative values other than
// EOF.
std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Case-insensitive substring test, so "setSymbolName" mentions "symbol".
bool mentions(std::string_view identifier, std::string_view word) {
  return lowered(identifier).find(word) != std::string::npos;
}

// Whether a field, variable or parameter holds a symbol name: "symbol", "symbolName",
// "placeholderSymbol", "selectedSymbolName_", but not "symbolAnimation" or "symbolColor".
bool namesSymbol(std::string_view identifier, bool orIcon = false) {
  // Trailing underscores of members are dropped, so "selectedSymbolName_" is tested as
  // "selectedsymbolname".
  std::string lower = lowered(identifier);
  while (!lower.empty() && lower.back() == '_')
    lower.pop_back();
  // A suffix test rather than a substring test is what rejects "symbolColor": it ends in "color".
  // The icon suffixes count only when orIcon is set.
  for (std::string_view suffix : {"symbol", "symbolname", "icon", "iconname"}) {
    if (!orIcon && suffix.starts_with("icon")) continue;
    if (lower.ends_with(suffix)) return true;
  }
  return false;
}

// The text with comments blanked and string contents blanked (quotes kept), so that brackets
// and identifiers can be read without tripping over either; plus every string literal.
struct Source {
  // Same length as the text, with newlines kept, so every offset means the same place in masked,
  // original and the literals.
  std::string masked;
  // Recorded in text order, so begin offsets ascend; Collector::take relies on this.
  std::vector<Literal> literals;
  // A view, so the text passed to the constructor must outlive this Source.
  std::string_view original;

  // One pass left to right; each branch consumes a whole comment or literal, so a quote inside a
  // comment or a comment marker inside a string is never read as such.
  Source(std::string_view text, Language language) : masked(text), original(text) {
    std::size_t i = 0;
    // Newlines survive blanking so QML expression ends and line counting still see them.
    const auto blank = [this](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to && k < masked.size(); ++k) {
        if (masked[k] != '\n') masked[k] = ' ';
      }
    };
    while (i < text.size()) {
      const char c = text[i];
      if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
        const std::size_t end = std::min(text.find('\n', i), text.size());
        blank(i, end);
        i = end;
      } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
        // An unterminated block comment blanks to the end of the text.
        const std::size_t close = text.find("*/", i + 2);
        const std::size_t end = close == std::string_view::npos ? text.size() : close + 2;
        blank(i, end);
        i = end;
      } else if (language == Language::Cpp && c == 'R' && i + 1 < text.size() &&
                 text[i + 1] == '"' && (i == 0 || !isIdentifierChar(text[i - 1]))) {
        const std::size_t open = text.find('(', i + 2);
        if (open == std::string_view::npos) break;
        // The delimiter between the quote and '(' forms the terminator: R"cpp(xmark)cpp" closes at
        // )cpp" and holds xmark.
        const std::string closing = ")" + std::string(text.substr(i + 2, open - i - 2)) + "\"";
        const std::size_t close = text.find(closing, open);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        // For a raw string begin is the quote after R, so take() meets the literal at its quote;
        // end is one past the closing quote.
        literals.push_back(
            {i + 1, end + closing.size(), std::string(text.substr(open + 1, end - open - 1))});
        // Blanks from '(' through the closing delimiter, keeping both quotes.
        blank(i + 2, end + closing.size() - 1);
        i = end + closing.size();
      } else if (c == '"' || (c == '\'' && (language == Language::Qml || i == 0 ||
                                            !isIdentifierChar(text[i - 1])))) {
        std::string value;
        std::size_t k = i + 1;
        // A literal stops at its own quote or at a newline; a backslash makes the next char part
        // of the value, so "say \"hi\"" reads as say "hi".
        while (k < text.size() && text[k] != c && text[k] != '\n') {
          if (text[k] == '\\' && k + 1 < text.size()) ++k;
          value += text[k];
          ++k;
        }
        const std::size_t end = std::min(k + 1, text.size());
        // C++ char literals are blanked but not recorded, so they can never be taken as names.
        if (c == '"' || language == Language::Qml) literals.push_back({i, end, value});
        blank(i + 1, end - 1);
        i = end;
      } else {
        ++i;
      }
    }
  }

  std::size_t skipSpaces(std::size_t i) const {
    while (i < masked.size() && std::isspace(static_cast<unsigned char>(masked[i])) != 0)
      ++i;
    return i;
  }

  // The identifier starting at i, or empty.
  std::string_view identifierAt(std::size_t i) const {
    std::size_t end = i;
    while (end < masked.size() && isIdentifierChar(masked[end]))
      ++end;
    return std::string_view(masked).substr(i, end - i);
  }

  // Where an expression starting at `from` ends: a top-level ',' or ';', a bracket closing
  // what it did not open, or (QML) the end of the line.
  std::size_t expressionEnd(std::size_t from, Language language) const {
    int depth = 0;
    for (std::size_t i = from; i < masked.size(); ++i) {
      const char c = masked[i];
      if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        if (depth == 0) return i;
        --depth;
      } else if (depth == 0 && (c == ',' || c == ';')) {
        return i;
      } else if (depth == 0 && c == '\n' && language == Language::Qml) {
        return i;
      }
    }
    return masked.size();
  }

  // The position of the '>' closing the '<' at `open`, or the end of the text.
  std::size_t matchingAngle(std::size_t open) const {
    // Returns one past the matching '>'. A ';' or '{' first stops the search and gives open + 1,
    // so a less-than comparison is not read as template arguments.
    int depth = 0;
    for (std::size_t i = open; i < masked.size(); ++i) {
      if (masked[i] == '<') ++depth;
      if (masked[i] == '>' && --depth == 0) return i + 1;
      if (masked[i] == ';' || masked[i] == '{') break;
    }
    return open + 1;
  }

  // The position of the bracket closing the one at `open`, or the end of the text.
  std::size_t matchingClose(std::size_t open) const {
    // All bracket kinds share one counter; an unmatched bracket gives the end of the masked text.
    int depth = 0;
    for (std::size_t i = open; i < masked.size(); ++i) {
      const char c = masked[i];
      if (c == '(' || c == '[' || c == '{') ++depth;
      if (c == ')' || c == ']' || c == '}') {
        if (--depth == 0) return i;
      }
    }
    return masked.size();
  }

  // The top-level arguments of the bracket opened at `open`, as [begin, end) ranges.
  std::vector<std::pair<std::size_t, std::size_t>> arguments(std::size_t open) const {
    // Arguments are split with C++ rules for QML callers too, so a call's arguments may span
    // lines. For "()" begin equals close and no range is returned.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const std::size_t close = matchingClose(open);
    std::size_t begin = open + 1;
    while (begin < close) {
      const std::size_t end = std::min(expressionEnd(begin, Language::Cpp), close);
      ranges.emplace_back(begin, end);
      // Steps over the separating comma; at the last argument end is close and the loop stops.
      begin = end + 1;
    }
    return ranges;
  }

  int lineOf(std::size_t offset) const {
    return 1 + static_cast<int>(std::count(original.begin(),
                                           original.begin() + static_cast<long>(offset), '\n'));
  }
};

using Parameters = std::map<std::string, std::set<std::size_t>>;

// Excluded so that if (...), sizeof(...) and the like are never read as functions declaring
// parameters.
bool isKeyword(std::string_view word) {
  static const std::set<std::string_view> keywords{
      "if",       "for",   "while",   "switch",        "return",   "sizeof",
      "decltype", "catch", "alignof", "static_assert", "noexcept", "requires"};
  return keywords.contains(word);
}

// A parameter declaration of string type named like a symbol: "const char* symbol",
// "std::string symbolName", "std::string_view icon = {}".
bool declaresSymbolParameter(std::string_view parameter) {
  // A default value is cut off first, so "std::string_view icon = {}" is read as "std::string_view
  // icon".
  const std::size_t assign = parameter.find('=');
  std::string_view declaration = parameter.substr(0, assign);
  while (!declaration.empty() && std::isspace(static_cast<unsigned char>(declaration.back())))
    declaration.remove_suffix(1);
  // The name is the trailing identifier and the type everything before it; "const char* symbol"
  // gives name "symbol" and type "const char* ".
  std::size_t start = declaration.size();
  while (start > 0 && isIdentifierChar(declaration[start - 1]))
    --start;
  const std::string_view name = declaration.substr(start);
  const std::string_view type = declaration.substr(0, start);
  // A bare name with no type before it, such as a call argument symbol, is not a declaration.
  if (name.empty() || type.find_first_not_of(" \t\n") == std::string_view::npos) return false;
  // Substring tests, so const char*, std::string, std::string_view and QString all qualify.
  const bool stringType = type.find("char") != std::string_view::npos ||
                          type.find("string") != std::string_view::npos ||
                          type.find("String") != std::string_view::npos;
  return stringType && namesSymbol(name, true);
}

// Treats every identifier followed by '(' as a possible declaration, calls included; only
// arguments shaped like typed string declarations record their position. line(const std::string&
// text, const char* symbol) records {"line": {1}}, and a constructor records under its class name.
void learnFrom(const Source& source, Parameters& into) {
  for (std::size_t i = 0; i < source.masked.size(); ++i) {
    // Only the first char of an identifier starts a match, so "Line" does not also match from
    // "ine".
    if (!isIdentifierChar(source.masked[i]) || (i > 0 && isIdentifierChar(source.masked[i - 1])))
      continue;
    const std::string_view name = source.identifierAt(i);
    const std::size_t open = source.skipSpaces(i + name.size());
    if (open >= source.masked.size() || source.masked[open] != '(' || isKeyword(name)) continue;
    const auto arguments = source.arguments(open);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
      const auto [begin, end] = arguments[index];
      if (declaresSymbolParameter(std::string_view(source.masked).substr(begin, end - begin))) {
        into[std::string(name)].insert(index);
      }
    }
  }
}

// Holds references to the Source and the file name, so both must outlive the Collector.
class Collector {
 public:
  Collector(const Source& source, const std::string& file) : source_(source), file_(file) {}

  // The literals that are the value of the expression [begin, end): those of a ternary or of
  // grouping brackets count, those handed to a call inside it (a map key, a log category) do
  // not, except through string wrappers such as QStringLiteral.
  void take(std::size_t begin, std::size_t end) {
    const std::string& masked = source_.masked;
    // One entry per open bracket: true when that bracket holds a call's arguments, whose literals
    // are then not the expression's value.
    std::vector<bool> callStack;
    std::size_t next = 0;
    const auto& literals = source_.literals;
    // Literals are in ascending begin order, so those before the range are skipped once and the
    // rest are met in turn.
    while (next < literals.size() && literals[next].begin < begin)
      ++next;
    for (std::size_t i = begin; i < end && i < masked.size(); ++i) {
      if (next < literals.size() && literals[next].begin == i) {
        const bool insideCall =
            std::find(callStack.begin(), callStack.end(), true) != callStack.end();
        // Empty values are dropped, so "" : "chevron.down" gives only chevron.down.
        if (!insideCall && !literals[next].value.empty() && !isCompared(literals[next])) {
          uses_.push_back({literals[next].value, file_, source_.lineOf(i)});
        }
        // Jumps to the closing quote so the loop resumes just after the literal.
        i = literals[next].end - 1;
        ++next;
        continue;
      }
      const char c = masked[i];
      if (c == '(' || c == '[' || c == '{') {
        // Only a '(' can be a call; '[' and '{' always group. QStringLiteral("x") pushes false, so
        // x is taken, while map.value(QStringLiteral("symbol")) sits inside the value call and is
        // not.
        callStack.push_back(c == '(' && isCall(i));
      } else if ((c == ')' || c == ']' || c == '}') && !callStack.empty()) {
        callStack.pop_back();
      }
    }
  }

  // Whether `literal` is an operand of an equality test (`kind === "submenu" ? … : …`): a
  // value compared with, not one the expression gives.
  bool isCompared(const Literal& literal) const {
    // Checks only the two chars next to the literal, so "===" and "!==" match as well: in kind ===
    // "submenu" the chars before it are "==".
    const std::string& masked = source_.masked;
    std::size_t before = literal.begin;
    while (before > 0 && std::isspace(static_cast<unsigned char>(masked[before - 1])) != 0)
      --before;
    if (before >= 2 && masked[before - 1] == '=' &&
        (masked[before - 2] == '=' || masked[before - 2] == '!'))
      return true;
    const std::size_t after = source_.skipSpaces(literal.end);
    return after + 1 < masked.size() && masked[after + 1] == '=' &&
           (masked[after] == '=' || masked[after] == '!');
  }

  // Whether the bracket at `open` holds a call's arguments rather than a grouping.
  bool isCall(std::size_t open) const {
    std::size_t i = open;
    while (i > 0 && std::isspace(static_cast<unsigned char>(source_.masked[i - 1])) != 0)
      --i;
    if (i == 0) return false;
    const char before = source_.masked[i - 1];
    // A '(' after '>', ')' or ']' follows template arguments, a call's result or a subscript, and
    // counts as a call.
    if (before == '>' || before == ')' || before == ']') return true;
    if (!isIdentifierChar(before)) return false;
    // Reads back over identifier chars and ':' so a qualified name like std::string is compared
    // whole against the wrappers.
    std::size_t start = i;
    while (start > 0 &&
           (isIdentifierChar(source_.masked[start - 1]) || source_.masked[start - 1] == ':')) {
      --start;
    }
    static const std::set<std::string_view> wrappers{
        "QStringLiteral", "QLatin1String", "QLatin1StringView",
        "QString",        "std::string",   "std::string_view",
        "qsTr",           "return"};
    // The wrappers and return count as grouping, so their literals stay the value; any other name
    // makes a call.
    return !wrappers.contains(std::string_view(source_.masked).substr(start, i - start));
  }

  std::vector<SymbolUse> result() {
    // Sorting by line then name brings equal uses together so unique drops uses repeated on one
    // line; the file is the same for all.
    std::sort(uses_.begin(), uses_.end(), [](const SymbolUse& a, const SymbolUse& b) {
      return std::tie(a.line, a.name) < std::tie(b.line, b.name);
    });
    uses_.erase(std::unique(uses_.begin(), uses_.end()), uses_.end());
    return std::move(uses_);
  }

 private:
  const Source& source_;
  const std::string& file_;
  std::vector<SymbolUse> uses_;
};

// `SymbolImage{...}`: the `.name` expression, or the first element when not designated.
void takeSymbolImage(const Source& source, std::size_t open, Collector& collector) {
  // A first argument without a leading '.' is taken as the name and ends the loop; designated
  // fields are checked one by one. {.scale = s, .name = "pin.fill"} takes the second range.
  for (const auto& [begin, end] : source.arguments(open)) {
    const std::size_t start = source.skipSpaces(begin);
    if (source.masked[start] != '.') {
      if (begin == open + 1) collector.take(begin, end);
      return;
    }
    if (source.identifierAt(start + 1) == "name") collector.take(start, end);
  }
}

// A call of `name` at `at` (just after the name), through template arguments or a variable
// name: the position of its opening bracket, or nullopt.
std::optional<std::size_t> callOpening(const Source& source, std::size_t at) {
  std::size_t i = source.skipSpaces(at);
  if (i < source.masked.size() && source.masked[i] == '<') {
    i = source.skipSpaces(source.matchingAngle(i));
  }
  if (i < source.masked.size() && isIdentifierChar(source.masked[i])) {
    i = source.skipSpaces(i + source.identifierAt(i).size());
  }
  if (i < source.masked.size() && (source.masked[i] == '(' || source.masked[i] == '{')) return i;
  return std::nullopt;
}

}  // namespace

// A source file's declarations are read but kept nowhere; scanCpp learns them again for that file
// only.
void SymbolUsageScanner::learnDeclarations(std::string_view text, bool header) {
  const Source source(text, Language::Cpp);
  if (header) learnFrom(source, sharedParameters_);
}

std::vector<SymbolUse> SymbolUsageScanner::scanCpp(std::string_view text,
                                                   const std::string& file) const {
  const Source source(text, Language::Cpp);
  // A copy, so this file's own helpers extend the shared map for this scan only.
  Parameters parameters = sharedParameters_;
  learnFrom(source, parameters);
  Collector collector(source, file);
  const std::string& masked = source.masked;

  const auto takePositional = [&](const std::string& function, std::size_t open) {
    const auto found = parameters.find(function);
    if (found == parameters.end()) return;
    const auto arguments = source.arguments(open);
    // Positions beyond the arguments of a shorter call are ignored.
    for (const std::size_t index : found->second) {
      if (index < arguments.size()) collector.take(arguments[index].first, arguments[index].second);
    }
  };

  for (std::size_t i = 0; i < masked.size(); ++i) {
    // Each identifier is considered once, at its first char; a qualified name reaches its last
    // part as an identifier of its own.
    if (!isIdentifierChar(masked[i]) || (i > 0 && isIdentifierChar(masked[i - 1]))) continue;
    const std::string name(source.identifierAt(i));
    const std::size_t after = i + name.size();
    const std::size_t next = source.skipSpaces(after);
    const char nextChar = next < masked.size() ? masked[next] : '\0';

    if (name == "SymbolImage") {
      if (const auto open = callOpening(source, after)) takeSymbolImage(source, *open, collector);
    } else if ((name == "make_shared" || name == "make_unique") && nextChar == '<') {
      const std::size_t close = source.matchingAngle(next);
      std::string type;
      // k starts after '<', so masked[k - 1] is always valid.
      for (std::size_t k = next + 1; k + 1 < close; ++k) {
        if (isIdentifierChar(masked[k]) && !isIdentifierChar(masked[k - 1])) {
          type = source.identifierAt(k);
        }
      }
      const std::size_t open = source.skipSpaces(close);
      if (open < masked.size() && masked[open] == '(') takePositional(type, open);
    } else if (namesSymbol(name) && nextChar == '=' && next + 1 < masked.size() &&
               masked[next + 1] != '=') {
      collector.take(next + 1, source.expressionEnd(next + 1, Language::Cpp));
    } else if (mentions(name, "symbol") && nextChar == '(') {
      for (const auto& [begin, end] : source.arguments(next))
        collector.take(begin, end);
    } else if (parameters.contains(name)) {
      if (const auto open = callOpening(source, after)) takePositional(name, *open);
    }
  }
  return collector.result();
}

std::vector<SymbolUse> SymbolUsageScanner::scanQml(std::string_view text,
                                                   const std::string& file) const {
  // QML gets no learned parameters; only fixed shapes and symbol-named properties count.
  const Source source(text, Language::Qml);
  Collector collector(source, file);
  const std::string& masked = source.masked;

  // A binding's value runs from after the ':' or '=' to a top-level ',' or closing bracket or the
  // end of its line.
  const auto takeBinding = [&](std::size_t colon) {
    collector.take(colon + 1, source.expressionEnd(colon + 1, Language::Qml));
  };

  for (std::size_t i = 0; i < masked.size(); ++i) {
    if (!isIdentifierChar(masked[i]) || (i > 0 && isIdentifierChar(masked[i - 1]))) continue;
    const std::string name(source.identifierAt(i));
    const std::size_t after = i + name.size();
    const std::size_t next = source.skipSpaces(after);
    const char nextChar = next < masked.size() ? masked[next] : '\0';

    if (name == "SymbolIcon" && nextChar == '{') {
      // The icon's own `name`, not those of objects nested in it.
      const std::size_t close = source.matchingClose(next);
      // Depth is relative to the icon's braces, so a name inside a nested Text { ... } is at depth
      // 1 and skipped.
      int depth = 0;
      for (std::size_t k = next + 1; k < close; ++k) {
        if (masked[k] == '{' || masked[k] == '(' || masked[k] == '[') ++depth;
        if (masked[k] == '}' || masked[k] == ')' || masked[k] == ']') --depth;
        if (depth != 0 || !isIdentifierChar(masked[k]) || isIdentifierChar(masked[k - 1])) continue;
        if (source.identifierAt(k) != "name") continue;
        // Four is the length of "name".
        const std::size_t colon = source.skipSpaces(k + 4);
        if (colon < close && masked[colon] == ':') takeBinding(colon);
      }
    } else if (name == "Symbols" && nextChar == '.' && source.identifierAt(next + 1) == "glyph") {
      // Six is the length of ".glyph".
      const std::size_t open = source.skipSpaces(next + 6);
      if (open < masked.size() && masked[open] == '(') {
        for (const auto& [begin, end] : source.arguments(open))
          collector.take(begin, end);
      }
    } else if (namesSymbol(name) &&
               (nextChar == ':' ||
                (nextChar == '=' && next + 1 < masked.size() && masked[next + 1] != '='))) {
      takeBinding(next);
    }
  }
  // Quoted keys of object literals: { "symbol": "calendar" }.
  for (const Literal& literal : source.literals) {
    if (!namesSymbol(literal.value)) continue;
    const std::size_t colon = source.skipSpaces(literal.end);
    if (colon < masked.size() && masked[colon] == ':') takeBinding(colon);
  }
  return collector.result();
}

namespace {

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Paths are sorted so results come in a stable order. Headers are learned in a first pass, so
// their parameters apply to every file whatever its position. Uses report file paths relative to
// root.
std::vector<SymbolUse> scanSourceTree(const std::filesystem::path& root,
                                      const std::vector<std::string>& folders) {
  std::vector<std::filesystem::path> files;
  for (const std::string& folder : folders) {
    const std::filesystem::path base = root / folder;
    if (!std::filesystem::is_directory(base)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() &&
          (extension == ".h" || extension == ".cpp" || extension == ".qml")) {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());

  SymbolUsageScanner scanner;
  for (const auto& path : files) {
    if (path.extension() == ".h") scanner.learnDeclarations(readText(path), true);
  }
  std::vector<SymbolUse> uses;
  for (const auto& path : files) {
    // The relative path is what SymbolUse carries as its file.
    const std::string relative = std::filesystem::relative(path, root).string();
    const std::string text = readText(path);
    auto found = path.extension() == ".qml" ? scanner.scanQml(text, relative)
                                            : scanner.scanCpp(text, relative);
    uses.insert(uses.end(), found.begin(), found.end());
  }
  return uses;
}

}  // namespace symbolscan
