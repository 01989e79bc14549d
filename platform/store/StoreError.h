#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::store {

// A failure of the object store: a store file that cannot be opened or used, a save that
// did not reach the file, or a request that does not fit the model. Carries details for
// messages as key-value pairs (userInfo), such as the file's path and SQLite's reason.
class StoreError : public std::runtime_error {
 public:
  enum class Kind {
    CannotOpen,     // missing permission, a folder that cannot be made, a file busy elsewhere
    Damaged,        // not a database, or one that fails its integrity check
    NewerSchema,    // written by a newer program
    ModelMismatch,  // an attribute stored with another type than the model gives it
    SaveFailed,     // a save was rolled back; the previous state stays
    InvalidRequest  // an unknown entity or attribute, or a value of the wrong kind
  };
  using UserInfo = std::map<std::string, std::string>;

  static StoreError cannotOpen(const std::filesystem::path& path, std::string_view reason);
  static StoreError damaged(const std::filesystem::path& path, std::string_view reason);
  static StoreError newerSchema(const std::filesystem::path& path, int found, int known);
  static StoreError modelMismatch(const std::filesystem::path& path, std::string_view attribute,
                                  std::string_view reason);
  static StoreError saveFailed(const std::filesystem::path& path, std::string_view reason);
  static StoreError invalidRequest(std::string_view reason);

  Kind kind() const noexcept { return kind_; }
  const UserInfo& userInfo() const noexcept { return userInfo_; }
  // The user information as "{key = value; …}".
  std::string userInfoDescription() const;

 private:
  StoreError(Kind kind, const std::string& what, UserInfo userInfo)
      : std::runtime_error(what), kind_(kind), userInfo_(std::move(userInfo)) {}

  Kind kind_;
  UserInfo userInfo_;
};

}  // namespace platform::store
