#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/EmbeddedResource.h"

namespace platform::foundation {

// A named set of resource files compiled into the program (string tables, images, colour
// lists), found by name ("HVKitXibs") or by identifier ("com.tarnfield.HVKitXibs").
//
// String tables are "strings/<language>.json" files: a JSON object whose members map keys
// (the English texts) to translations. A key is looked up in the user's language, then in
// English, and comes back as itself when neither table holds it.
//
// Registered bundles live until the process ends; every function may be called from any
// thread.
class Bundle {
 public:
  static constexpr std::string_view kFallbackLanguage = "en";

  // Adds a bundle to the process's list and returns it. The resources must outlive the
  // process (they are compiled in). A name or identifier that is already taken is refused:
  // the log says so and the bundle registered first is returned, unchanged.
  static const Bundle& registerBundle(std::string name, std::string identifier,
                                      std::span<const EmbeddedResource> resources);
  // The same, and the bundle becomes main(): the application's own resources.
  static const Bundle& registerMainBundle(std::string name, std::string identifier,
                                          std::span<const EmbeddedResource> resources);

  // The registered bundle with that name or identifier, or nullptr.
  static const Bundle* named(std::string_view name);
  static const Bundle* withIdentifier(std::string_view identifier);
  // The application's bundle; before one is registered, an empty bundle (named "") whose
  // lookups give every key back unchanged.
  static const Bundle& main();

  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;
  ~Bundle();

  const std::string& name() const noexcept { return name_; }
  const std::string& identifier() const noexcept { return identifier_; }

  // The text for `key` in the user's language (Locale::identifier(): "de_AT" tries "de_AT",
  // then "de"), else in English, else `key` itself.
  std::string localizedString(std::string_view key) const;
  // The same for an explicit locale or language name ("de", "pt_BR").
  std::string localizedString(std::string_view key, std::string_view language) const;
  // The languages that have a string table, sorted.
  std::vector<std::string> localizations() const;

  // The bytes of the resource at `path` ("images/item.png"), or nullopt when the bundle has
  // no such file.
  std::optional<std::span<const std::uint8_t>> data(std::string_view path) const noexcept;
  // The resource at `path`, or nullptr.
  const EmbeddedResource* resource(std::string_view path) const noexcept;

 private:
  struct Tables;
  Bundle(std::string name, std::string identifier, std::span<const EmbeddedResource> resources);
  const Tables& tables() const;

  std::string name_;
  std::string identifier_;
  std::span<const EmbeddedResource> resources_;
  std::unique_ptr<Tables> tables_;  // parsed once, on first lookup
};

}  // namespace platform::foundation
