/*
 * Factory functions pair each Kind with a fixed English message for what() and put the details in
 * userInfo. Every kind except InvalidRequest records the file under "path", and numbers such as
 * versions are stored as decimal strings.
 */
#include "platform/store/StoreError.h"

namespace platform::store {

StoreError StoreError::cannotOpen(const std::filesystem::path& path, std::string_view reason) {
  return StoreError(Kind::CannotOpen, "The store \"" + path.string() + "\" cannot be opened.",
                    {{"path", path.string()}, {"reason", std::string(reason)}});
}

StoreError StoreError::damaged(const std::filesystem::path& path, std::string_view reason) {
  return StoreError(Kind::Damaged,
                    "The store \"" + path.string() + "\" is damaged or is not a store file.",
                    {{"path", path.string()}, {"reason", std::string(reason)}});
}

// found and known are stored as foundVersion and knownVersion, for example "2" and "1".
StoreError StoreError::newerSchema(const std::filesystem::path& path, int found, int known) {
  return StoreError(Kind::NewerSchema,
                    "The store \"" + path.string() + "\" was written by a newer version.",
                    {{"path", path.string()},
                     {"foundVersion", std::to_string(found)},
                     {"knownVersion", std::to_string(known)}});
}

StoreError StoreError::modelMismatch(const std::filesystem::path& path, std::string_view attribute,
                                     std::string_view reason) {
  return StoreError(Kind::ModelMismatch,
                    "The store \"" + path.string() + "\" does not match the program's model.",
                    {{"path", path.string()},
                     {"attribute", std::string(attribute)},
                     {"reason", std::string(reason)}});
}

StoreError StoreError::saveFailed(const std::filesystem::path& path, std::string_view reason) {
  return StoreError(Kind::SaveFailed,
                    "The changes could not be saved to \"" + path.string() + "\".",
                    {{"path", path.string()}, {"reason", std::string(reason)}});
}

StoreError StoreError::invalidRequest(std::string_view reason) {
  // The reason appears both in the message and under "reason".
  return StoreError(Kind::InvalidRequest, "Invalid store request: " + std::string(reason),
                    {{"reason", std::string(reason)}});
}

// Pairs come out in key order, as std::map keeps them, separated by "; ". For example, path /a and
// reason x give {path = /a; reason = x}, and no pairs give {}.
std::string StoreError::userInfoDescription() const {
  std::string text = "{";
  for (const auto& [key, value] : userInfo_) {
    if (text.size() > 1) text += "; ";
    text += key + " = " + value;
  }
  return text + "}";
}

}  // namespace platform::store
