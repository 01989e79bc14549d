/*
 * Holds the settings dictionary in memory behind a reader-writer mutex, loads it from the file at
 * construction and writes it back in synchronize(). Each change bumps generation_ under the
 * exclusive lock and then notifies the shared observer registry outside the lock. synchronize()
 * encodes a snapshot under a shared lock and skips the write when the file already holds that
 * generation. A load failure that leaves the file in place clears mayWriteFile_, so later saves
 * refuse.
 */
#include "platform/foundation/Defaults.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/DefaultsCoding.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardDirectories.h"

namespace platform::foundation {
namespace {

constexpr std::string_view kCategory = "Defaults";

// Shared by the typed getters. Given the copied lookup and one of DefaultsValue's if-accessors, an
// absent key and a value of another kind both give nullopt, and a match is copied out.
template <class T>
std::optional<T> copyIf(const std::optional<DefaultsValue>& value,
                        const T* (DefaultsValue::*reader)() const noexcept) {
  if (!value) return std::nullopt;
  const T* typed = ((*value).*reader)();
  if (typed == nullptr) return std::nullopt;
  return *typed;
}

// Reads all of `path` into `text`; false with errno set when that fails.
bool readWholeFile(const std::filesystem::path& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[16384];
  for (;;) {
    // Zero means end of file. Reads interrupted by a signal are retried, and errno is saved across
    // close() so the caller reports the read's own error.
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return true;
}

}  // namespace

Defaults::Defaults(std::filesystem::path path)
    : path_(std::move(path)),
      observers_(std::make_shared<ObserverRegistry<std::optional<DefaultsValue>>>()) {
  load();
}

Defaults::~Defaults() = default;

Defaults& Defaults::standard() {
  // Never destroyed: settings may be read from static destructors in any order.
  static auto* defaults = new Defaults(StandardDirectories::current().config / "defaults.json");
  return *defaults;
}

void Defaults::load() {
  std::error_code code;
  const auto status = std::filesystem::status(path_, code);
  // A missing file is the normal first run: the store starts empty and saves stay allowed.
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (code || status.type() != std::filesystem::file_type::regular) {
    Log::error(kCategory, path_.string() +
                              " is not a readable file; starting with empty defaults and "
                              "leaving it as it is");
    mayWriteFile_ = false;
    return;
  }
  std::string text;
  if (!readWholeFile(path_, text)) {
    Log::error(kCategory, "could not read " + path_.string() + " (" + std::strerror(errno) +
                              "); starting with empty defaults and leaving the file as it is");
    mayWriteFile_ = false;
    return;
  }
  try {
    values_ = decodeDefaults(text);
  } catch (const DefaultsFormatError& problem) {
    std::string error;
    // values_ stays empty after a decode error; once the damaged file has been moved away, saves
    // may recreate the path.
    if (auto moved = moveDamagedFileAside(path_, &error)) {
      Log::warning(kCategory, path_.string() + " could not be read (" + problem.what() +
                                  "); moved it to " + moved->string() +
                                  " and starting with empty defaults");
    } else {
      Log::error(kCategory, path_.string() + " could not be read (" + problem.what() +
                                ") nor moved aside (" + error +
                                "); starting with empty defaults and leaving it as it is");
      mayWriteFile_ = false;
    }
  }
}

// Returns a copy so the value outlives the shared lock; for arrays and dictionaries that copy
// shares the immutable container.
std::optional<DefaultsValue> Defaults::value(std::string_view key) const {
  std::shared_lock lock(mutex_);
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::optional<bool> Defaults::boolValue(std::string_view key) const {
  return copyIf(value(key), &DefaultsValue::ifBool);
}
std::optional<std::int64_t> Defaults::integerValue(std::string_view key) const {
  return copyIf(value(key), &DefaultsValue::ifInteger);
}
std::optional<double> Defaults::doubleValue(std::string_view key) const {
  return copyIf(value(key), &DefaultsValue::ifDouble);
}
std::optional<std::string> Defaults::stringValue(std::string_view key) const {
  return copyIf(value(key), &DefaultsValue::ifString);
}
std::optional<DefaultsValue::Data> Defaults::dataValue(std::string_view key) const {
  return copyIf(value(key), &DefaultsValue::ifData);
}
std::optional<DefaultsValue::Array> Defaults::arrayValue(std::string_view key) const {
  return copyIf(value(key), &DefaultsValue::ifArray);
}
std::optional<DefaultsValue::Dictionary> Defaults::dictionaryValue(std::string_view key) const {
  return copyIf(value(key), &DefaultsValue::ifDictionary);
}

DefaultsValue::Dictionary Defaults::allValues() const {
  std::shared_lock lock(mutex_);
  return values_;
}

void Defaults::set(std::string key, DefaultsValue value) {
  // Observers get a copy taken before `value` is swapped or moved into the map.
  std::optional<DefaultsValue> told = value;
  {
    std::unique_lock lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end()) {
      // An equal value, NaN over NaN included, returns before the generation bump, so neither
      // observers nor synchronize() see a change.
      if (found->second == value) return;
      // The old value is released after the lock, in `value`.
      std::swap(found->second, value);
    } else {
      values_.emplace(key, std::move(value));
    }
    ++generation_;
  }
  // Notifying after the lock is released lets a callback read or write the store without
  // deadlocking on mutex_.
  observers_->notify(key, told);
}

void Defaults::remove(std::string_view key) {
  std::optional<DefaultsValue> old;
  {
    std::unique_lock lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    // Moved out so the old value is destroyed after the lock is released, as in set().
    old = std::move(found->second);
    values_.erase(found);
    ++generation_;
  }
  observers_->notify(key, std::nullopt);
}

bool Defaults::synchronize() {
  // writeMutex_ serialises writers and guards writtenGeneration_; mutex_ is held only long enough
  // to encode a snapshot.
  std::lock_guard writeLock(writeMutex_);
  std::string text;
  std::uint64_t generation = 0;
  {
    std::shared_lock lock(mutex_);
    // Unchanged since the last successful write, for example both counters at 3: report success
    // without touching the disk.
    if (generation_ == writtenGeneration_) return true;
    generation = generation_;
    text = encodeDefaults(values_);
  }
  if (!mayWriteFile_) {
    Log::error(kCategory,
               "not saving over " + path_.string() + ", which could not be read nor moved aside");
    return false;
  }
  std::string error;
  if (!writeFileAtomically(path_, text, &error)) {
    Log::error(kCategory, "could not save " + path_.string() + ": " + error);
    return false;
  }
  // Records the snapshot's generation, not the current one. A set() that ran during the write
  // leaves generation_ ahead of it, so the next synchronize() writes again.
  writtenGeneration_ = generation;
  return true;
}

ObserverToken Defaults::observe(std::string key, ObserverCallback callback) {
  return observers_->add(std::move(key), std::move(callback));
}

ScopedObserver Defaults::observeScoped(std::string key, ObserverCallback callback) {
  return observers_->scoped(observe(std::move(key), std::move(callback)));
}

void Defaults::removeObserver(ObserverToken token) {
  observers_->remove(token);
}

}  // namespace platform::foundation
