/*
 * Provides test helpers for the store: a model with two record kinds, a loader that turns the load
 * callback's error into an exception, and converters from text to bytes and from notes to titles.
 * openNotes reads the captured error right after loadPersistentStores returns, so it only sees an
 * error the callback delivered before that call finished.
 */
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/PersistentContainer.h"

namespace platform::store::testing {

// Two record kinds covering every attribute type, with and without defaults.
inline StoreModel noteModel() {
  // Only rank (5) and done (false) get real defaults; title, created and payload pass {} instead.
  return StoreModel({
      {"Note",
       {{"title", AttributeType::String, {}},
        {"created", AttributeType::Date, {}},
        {"rank", AttributeType::Integer64, std::int64_t{5}},
        {"done", AttributeType::Boolean, false},
        {"payload", AttributeType::Data, {}}}},
      {"Tally", {{"total", AttributeType::Integer64, std::int64_t{0}}}},
  });
}

// A loaded container over "Notes.sqlite" in `folder`; throws the load error.
inline std::unique_ptr<PersistentContainer> openNotes(const std::filesystem::path& folder,
                                                      StoreModel model = noteModel()) {
  auto container = std::make_unique<PersistentContainer>("Notes", folder, std::move(model));
  std::optional<StoreError> failure;
  container->loadPersistentStores([&](const std::optional<StoreError>& error) { failure = error; });
  // Rethrowing the captured StoreError lets a test fail at the load step rather than on a later
  // query.
  if (failure) throw *failure;
  return container;
}

inline Bytes bytes(const std::string& text) {
  Bytes data;
  // Each char becomes one byte with the same value, so "ab" yields two bytes.
  for (const char c : text)
    data.push_back(static_cast<std::byte>(c));
  return data;
}

inline std::vector<std::string> titles(const std::vector<std::shared_ptr<ManagedObject>>& notes) {
  std::vector<std::string> out;
  for (const auto& note : notes)
    out.push_back(note->stringValue("title").value_or("<null>"));
  return out;
}

}  // namespace platform::store::testing
