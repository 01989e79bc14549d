#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// The translations of one language: keys are the English texts, values what to show.
// Immutable once made; any thread may read it.
class StringTable {
 public:
  StringTable() = default;

  // Reads a JSON object whose members map keys to strings. Malformed JSON, or anything but an
  // object at the top, gives an empty table; members whose value is not a string are left
  // out. Either case logs one warning naming `source` (a file name, for the reader of the log).
  static StringTable fromJSON(std::string_view json, std::string_view source);

  // The translation of `key`, or `key` itself when the table lacks it.
  std::string localizedString(std::string_view key) const;
  // The translation of `key`, or nullptr when the table lacks it.
  const std::string* find(std::string_view key) const noexcept;

  std::size_t size() const noexcept { return entries_.size(); }
  // The keys in byte order.
  std::vector<std::string> keys() const;

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace platform::ui
