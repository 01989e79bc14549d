#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "platform/foundation/DefaultsValue.h"
#include "platform/foundation/ObserverRegistry.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/ScopedObserver.h"

namespace platform::foundation {

// The user's settings: typed values by key, kept in memory and saved to a JSON file by
// synchronize(). Reads are safe from any thread; writes belong on the main thread and are
// visible to readers at once.
//
// A file that cannot be read as defaults is moved aside (see moveDamagedFileAside), never
// overwritten, and the store starts empty; the log says where the file went.
class Defaults {
 public:
  // Receives the key's new value, or nullopt when it was removed.
  using ObserverCallback = std::function<void(const std::optional<DefaultsValue>& newValue)>;

  // Loads `path` now; a missing file is an empty store.
  explicit Defaults(std::filesystem::path path);
  // Does not save: call synchronize() first for changes that should reach the disk.
  ~Defaults();
  Defaults(const Defaults&) = delete;
  Defaults& operator=(const Defaults&) = delete;

  // The process's store: "defaults.json" in StandardDirectories::current().config, loaded on
  // first use and never destroyed.
  static Defaults& standard();

  const std::filesystem::path& path() const noexcept { return path_; }

  // The value of `key`, or nullopt when it is absent. Callers apply their own defaults.
  std::optional<DefaultsValue> value(std::string_view key) const;
  // The value when it has exactly that kind; nullopt when absent or of another kind.
  std::optional<bool> boolValue(std::string_view key) const;
  std::optional<std::int64_t> integerValue(std::string_view key) const;
  std::optional<double> doubleValue(std::string_view key) const;
  std::optional<std::string> stringValue(std::string_view key) const;
  std::optional<DefaultsValue::Data> dataValue(std::string_view key) const;
  std::optional<DefaultsValue::Array> arrayValue(std::string_view key) const;
  std::optional<DefaultsValue::Dictionary> dictionaryValue(std::string_view key) const;
  // Every key and value as of now.
  DefaultsValue::Dictionary allValues() const;

  // Stores `value` under `key` and tells the key's observers, unless the key already held
  // an equal value.
  void set(std::string key, DefaultsValue value);
  // Removes `key` and tells its observers (with nullopt), unless it was absent.
  void remove(std::string_view key);

  // Writes the store to its file when it changed since the last write, atomically (see
  // writeFileAtomically), creating the folder when missing. Returns false after logging
  // the reason when the write failed or is refused (a file that could not be read nor moved
  // aside is never overwritten). Any thread; one write at a time.
  bool synchronize();

  // Calls `callback` after each change of `key` (of any key when `key` is empty), on the
  // thread that made the change, after the change is visible to readers.
  [[nodiscard]] ObserverToken observe(std::string key, ObserverCallback callback);
  // The same, removed when the returned object goes away.
  [[nodiscard]] ScopedObserver observeScoped(std::string key, ObserverCallback callback);
  void removeObserver(ObserverToken token);

 private:
  void load();

  const std::filesystem::path path_;
  mutable std::shared_mutex mutex_;
  DefaultsValue::Dictionary values_;     // guarded by mutex_, written by the main thread
  std::uint64_t generation_ = 0;         // guarded by mutex_; counts changes
  std::mutex writeMutex_;                // one synchronize() at a time
  std::uint64_t writtenGeneration_ = 0;  // guarded by writeMutex_; what the file holds
  bool mayWriteFile_ = true;             // set while loading, then read-only
  std::shared_ptr<ObserverRegistry<std::optional<DefaultsValue>>> observers_;
};

}  // namespace platform::foundation
