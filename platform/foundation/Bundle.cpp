/*
 * Keeps a process-wide list of bundles of compiled-in resources and translates keys through their
 * string tables. Registration and lookup by name or identifier go through one registry under its
 * mutex. Each bundle parses its strings/<language>.json resources into per-language tables the
 * first time a string lookup or localizations() asks, guarded by a once flag. localizedString()
 * tries the candidate names taken from the locale, then the fallback language, and returns the key
 * itself when no table has it.
 */
#include "platform/foundation/Bundle.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"

namespace platform::foundation {

using Table = std::map<std::string, std::string, std::less<>>;

struct Bundle::Tables {
  std::once_flag once;
  // Keyed with std::less<> so lookups can take a string_view without building a string; once
  // call_once has finished it is only read, so readers need no lock.
  std::map<std::string, Table, std::less<>> byLanguage;  // written once under `once`
};

namespace {

constexpr std::string_view kCategory = "bundle";
constexpr std::string_view kStringsPrefix = "strings/";
constexpr std::string_view kStringsSuffix = ".json";

struct Registry {
  std::mutex mutex;
  // Holding unique_ptrs means a Bundle never moves when the vector grows, so the references and
  // pointers handed out stay valid.
  std::vector<std::unique_ptr<Bundle>> bundles;  // guarded by mutex; never shrinks
  const Bundle* main = nullptr;                  // guarded by mutex
};

Registry& registry() {
  // Never destroyed: bundles are looked up from static destructors too.
  static auto* instance = new Registry;
  return *instance;
}

Table parseTable(std::string_view json, std::string_view source) {
  Table table;
  const auto document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  // Malformed JSON gives an empty table, so every lookup in that language falls through to the
  // next candidate.
  if (document.is_discarded() || !document.is_object()) {
    Log::warning(kCategory, std::string(source) +
                                ": not a JSON object of strings; its keys read as themselves");
    return table;
  }
  std::size_t skipped = 0;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      table.emplace(key, value.get<std::string>());
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    Log::warning(kCategory, std::string(source) + ": " + std::to_string(skipped) +
                                " entries are not strings; left out");
  }
  return table;
}

// "de_AT.UTF-8" gives "de_AT", then "de"; "de-AT" reads as "de_AT".
std::vector<std::string> languageCandidates(std::string_view localeName) {
  // Example: "pt-BR.UTF-8" is cut to "pt-BR" at the first '.' or '@', turned into "pt_BR", and
  // yields "pt_BR" then "pt".
  std::string name(localeName.substr(0, localeName.find_first_of(".@")));
  std::replace(name.begin(), name.end(), '-', '_');
  std::vector<std::string> candidates;
  if (name.empty()) return candidates;
  candidates.push_back(name);
  if (const auto underscore = name.find('_'); underscore != std::string::npos) {
    // A name starting with '_' gets no shorter candidate, since the part before it would be empty.
    if (underscore > 0) candidates.push_back(name.substr(0, underscore));
  }
  return candidates;
}

}  // namespace

Bundle::Bundle(std::string name, std::string identifier,
               std::span<const EmbeddedResource> resources)
    : name_(std::move(name)),
      identifier_(std::move(identifier)),
      resources_(resources),
      tables_(std::make_unique<Tables>()) {}

Bundle::~Bundle() = default;

const Bundle& Bundle::registerBundle(std::string name, std::string identifier,
                                     std::span<const EmbeddedResource> resources) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& bundle : r.bundles) {
    // A clash on either the name or the identifier alone is enough to refuse the new bundle.
    if (bundle->name_ == name || bundle->identifier_ == identifier) {
      Log::warning(kCategory, "a bundle named \"" + bundle->name_ + "\" (" + bundle->identifier_ +
                                  ") is already registered; \"" + name + "\" (" + identifier +
                                  ") is ignored");
      return *bundle;
    }
  }
  r.bundles.push_back(
      std::unique_ptr<Bundle>(new Bundle(std::move(name), std::move(identifier), resources)));
  return *r.bundles.back();
}

const Bundle& Bundle::registerMainBundle(std::string name, std::string identifier,
                                         std::span<const EmbeddedResource> resources) {
  // If the name or identifier is taken, the bundle registered first becomes main().
  const Bundle& bundle = registerBundle(std::move(name), std::move(identifier), resources);
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.main = &bundle;
  return bundle;
}

const Bundle* Bundle::named(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& bundle : r.bundles) {
    if (bundle->name_ == name) return bundle.get();
  }
  return nullptr;
}

const Bundle* Bundle::withIdentifier(std::string_view identifier) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& bundle : r.bundles) {
    if (bundle->identifier_ == identifier) return bundle.get();
  }
  return nullptr;
}

const Bundle& Bundle::main() {
  Registry& r = registry();
  {
    std::lock_guard lock(r.mutex);
    if (r.main != nullptr) return *r.main;
  }
  // Made once and never destroyed, like the registry; with no resources, its lookups return each
  // key as given.
  static const auto* empty = new Bundle({}, {}, {});
  return *empty;
}

const Bundle::Tables& Bundle::tables() const {
  std::call_once(tables_->once, [this] {
    for (const auto& resource : resources_) {
      const std::string_view path = resource.path;
      if (!path.starts_with(kStringsPrefix) || !path.ends_with(kStringsSuffix)) continue;
      // Example: "strings/de.json" gives "de"; when two paths give the same language, emplace
      // keeps the first.
      const std::string_view language = path.substr(
          kStringsPrefix.size(), path.size() - kStringsPrefix.size() - kStringsSuffix.size());
      tables_->byLanguage.emplace(std::string(language),
                                  parseTable(resource.text(), name_ + "/" + std::string(path)));
    }
  });
  return *tables_;
}

std::string Bundle::localizedString(std::string_view key) const {
  return localizedString(key, Locale::identifier());
}

std::string Bundle::localizedString(std::string_view key, std::string_view language) const {
  const auto& byLanguage = tables().byLanguage;
  auto candidates = languageCandidates(language);
  // The fallback is tried after the locale's own candidates, so "de_AT" tries "de_AT", then "de",
  // then "en".
  candidates.emplace_back(kFallbackLanguage);
  for (const auto& candidate : candidates) {
    const auto table = byLanguage.find(candidate);
    if (table == byLanguage.end()) continue;
    if (const auto entry = table->second.find(key); entry != table->second.end()) {
      return entry->second;
    }
  }
  return std::string(key);
}

std::vector<std::string> Bundle::localizations() const {
  std::vector<std::string> languages;
  // byLanguage is a sorted map, so the names come out in order.
  for (const auto& entry : tables().byLanguage)
    languages.push_back(entry.first);
  return languages;
}

std::optional<std::span<const std::uint8_t>> Bundle::data(std::string_view path) const noexcept {
  const EmbeddedResource* found = resource(path);
  if (found == nullptr) return std::nullopt;
  // The span points into the compiled-in resource, so it stays valid as long as the resources do.
  return std::span<const std::uint8_t>(found->bytes, found->size);
}

const EmbeddedResource* Bundle::resource(std::string_view path) const noexcept {
  return findResource(resources_, path);
}

}  // namespace platform::foundation
