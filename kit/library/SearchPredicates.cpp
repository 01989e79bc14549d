#include "kit/library/SearchPredicates.h"

#include <memory>
#include <vector>

#include "kit/library/StringValue.h"
#include "platform/foundation/TextCharacters.h"
#include "platform/foundation/TextSearchKey.h"

namespace hvkit {
namespace {

using platform::foundation::TextSearchKey;

std::vector<TextSearchKey> pieceKeys(std::string_view term) {
  std::vector<TextSearchKey> keys;
  for (std::string_view piece : platform::foundation::splitAtWhitespaceAndNewlines(term)) {
    keys.emplace_back(piece);
  }
  return keys;
}

bool containsEvery(const TextSearchKey& string, const std::vector<TextSearchKey>& pieces) {
  for (const TextSearchKey& piece : pieces) {
    if (!string.contains(piece)) return false;
  }
  return true;
}

}  // namespace

bool stringContainsSubstringsOfString(std::string_view string, std::string_view term) {
  if (string.empty()) return false;
  return containsEvery(TextSearchKey(string), pieceKeys(term));
}

EntityPredicate stringPredicateForKeyPath(std::string keyPath, std::string term) {
  // The term is folded once, not once per entity.
  auto termKey = std::make_shared<const TextSearchKey>(term);
  return
      [keyPath = std::move(keyPath), termKey](const platform::foundation::KeyValueReading& entity) {
        const platform::foundation::Value value = entity.valueForKeyPath(keyPath);
        const std::string* string = value.ifString();
        return string != nullptr && !string->empty() && TextSearchKey(*string).contains(*termKey);
      };
}

EntityPredicate substringPredicateForKeyPath(std::string keyPath, std::string term) {
  auto pieces = std::make_shared<const std::vector<TextSearchKey>>(pieceKeys(term));
  return
      [keyPath = std::move(keyPath), pieces](const platform::foundation::KeyValueReading& entity) {
        const std::string string = stringValue(entity.valueForKeyPath(keyPath));
        return !string.empty() && containsEvery(TextSearchKey(string), *pieces);
      };
}

}  // namespace hvkit
