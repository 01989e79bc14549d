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

// A search tests one term against every row, so each thread keeps the pieces of the last
// term it folded. Folding does not depend on the locale, so they never go stale.
const std::vector<TextSearchKey>& cachedPieceKeys(std::string_view term) {
  thread_local std::string lastTerm;
  thread_local std::vector<TextSearchKey> keys;
  thread_local bool filled = false;
  if (!filled || term != lastTerm) {
    keys = pieceKeys(term);
    lastTerm.assign(term);
    filled = true;
  }
  return keys;
}

// `string` folded into this thread's reusable key: no allocation per row once warm.
const TextSearchKey& threadKey(std::string_view string) {
  thread_local TextSearchKey key;
  key.assign(string);
  return key;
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
  const std::vector<TextSearchKey>& pieces = cachedPieceKeys(term);
  return containsEvery(threadKey(string), pieces);
}

EntityPredicate stringPredicateForKeyPath(std::string keyPath, std::string term) {
  // The term is folded once, not once per entity.
  auto termKey = std::make_shared<const TextSearchKey>(term);
  return
      [keyPath = std::move(keyPath), termKey](const platform::foundation::KeyValueReading& entity) {
        const platform::foundation::Value value = entity.valueForKeyPath(keyPath);
        const std::string* string = value.ifString();
        return string != nullptr && !string->empty() && threadKey(*string).contains(*termKey);
      };
}

EntityPredicate substringPredicateForKeyPath(std::string keyPath, std::string term) {
  auto pieces = std::make_shared<const std::vector<TextSearchKey>>(pieceKeys(term));
  return
      [keyPath = std::move(keyPath), pieces](const platform::foundation::KeyValueReading& entity) {
        const std::string string = stringValue(entity.valueForKeyPath(keyPath));
        return !string.empty() && containsEvery(threadKey(string), *pieces);
      };
}

}  // namespace hvkit
