/*
 * Builds an ICU collator and alphabetical index for one locale and maps each index bucket to a
 * section number, so names sort first by section, then by collation sort key. The constructor
 * fills titles_ and sectionOfBucket_ once, ending titles_ with "#", which keyFor relies on as the
 * last section. keyFor holds the mutex around its index and collator calls, so one instance can
 * serve several threads; current() hands out one shared instance for the default locale.
 */
#include "platform/media/TitleOrder.h"

#include <mutex>

#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/foundation/Log.h"

namespace platform::media {

struct TitleOrder::Icu {
  std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> index;
  std::unique_ptr<icu::Collator> collator;
  // ICU's collators are safe for concurrent const use, but getSortKey is cheap enough
  // that a lock costs nothing and spares us relying on that.
  mutable std::mutex mutex;
};

namespace {

constexpr const char* kOtherTitle = "#";

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

TitleOrder::TitleOrder(const std::string& localeName) : icu_(std::make_unique<Icu>()) {
  const icu::Locale locale =
      localeName.empty() ? icu::Locale::getDefault() : icu::Locale(localeName.c_str());
  UErrorCode status = U_ZERO_ERROR;
  // A locale without its own collation falls back to the root order, with the error state cleared
  // first so the second attempt can succeed.
  icu_->collator.reset(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status) || !icu_->collator) {
    foundation::Log::warning("library", "no collation for the locale; using the root order");
    status = U_ZERO_ERROR;
    icu_->collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  // Numeric collation sorts digit runs by value, so "Track 2" comes before "Track 10".
  icu_->collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);

  // Cleared so an earlier failure does not stop the index from being built, as ICU calls do
  // nothing when handed a failed status.
  status = U_ZERO_ERROR;
  icu::AlphabeticIndex index(locale, status);
  if (U_SUCCESS(status)) icu_->index.reset(index.buildImmutableIndex(status));
  if (U_FAILURE(status)) icu_->index.reset();

  // Letter buckets become sections in index order; underflow, overflow and inflow buckets
  // all become the one "#" section at the end.
  if (icu_->index) {
    const std::int32_t count = icu_->index->getBucketCount();
    sectionOfBucket_.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      const icu::AlphabeticIndex::Bucket* bucket = icu_->index->getBucket(i);
      if (bucket->getLabelType() == U_ALPHAINDEX_NORMAL) {
        std::string label;
        bucket->getLabel().toUTF8String(label);
        sectionOfBucket_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(titles_.size());
        titles_.push_back(std::move(label));
      }
    }
    // Example: buckets underflow, A, B, overflow give titles "A" and "B" with sections 0 and 1,
    // while both outer buckets map to 2, the index the "#" pushed below takes.
    const auto other = static_cast<std::uint32_t>(titles_.size());
    for (std::int32_t i = 0; i < count; ++i) {
      if (icu_->index->getBucket(i)->getLabelType() != U_ALPHAINDEX_NORMAL) {
        sectionOfBucket_[static_cast<std::size_t>(i)] = other;
      }
    }
  } else {
    foundation::Log::warning("library", "no alphabetical index for the locale");
  }
  // Pushed in every case, so without an index titles_ holds just "#" and every key gets section 0.
  titles_.emplace_back(kOtherTitle);
}

TitleOrder::~TitleOrder() = default;

std::shared_ptr<const TitleOrder> TitleOrder::current() {
  // Built once, with thread-safe initialisation, on first use with the locale in effect then;
  // later locale changes do not reach it.
  static const std::shared_ptr<const TitleOrder> order = std::make_shared<TitleOrder>();
  return order;
}

TitleOrder::Key TitleOrder::keyFor(std::string_view name) const {
  Key key;
  // "#" is always the last title, pushed at the end of the constructor.
  const auto other = static_cast<std::uint32_t>(titles_.size() - 1);
  if (name.empty()) {
    // Nameless entries close the list, after every named one.
    key.section = other;
    // std::string compares its chars as unsigned, so 0xff is the largest byte and this key sorts
    // after "#"-section keys whose leading bytes are lower.
    key.collation.assign(4, '\xff');
    return key;
  }
  const icu::UnicodeString text = unicode(name);
  std::lock_guard lock(icu_->mutex);
  UErrorCode status = U_ZERO_ERROR;
  key.section = other;
  if (icu_->index) {
    const std::int32_t bucket = icu_->index->getBucketIndex(text, status);
    if (U_SUCCESS(status) && bucket >= 0 &&
        static_cast<std::size_t>(bucket) < sectionOfBucket_.size()) {
      key.section = sectionOfBucket_[static_cast<std::size_t>(bucket)];
    }
  }
  std::uint8_t buffer[256];
  // getSortKey returns the full key length even when the buffer is too small; a longer key is then
  // fetched again straight into the string, sized to that length.
  std::int32_t length = icu_->collator->getSortKey(text, buffer, sizeof buffer);
  if (length > static_cast<std::int32_t>(sizeof buffer)) {
    key.collation.resize(static_cast<std::size_t>(length));
    icu_->collator->getSortKey(text, reinterpret_cast<std::uint8_t*>(key.collation.data()), length);
  } else {
    key.collation.assign(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
  }
  // The key ends with a NUL terminator that adds nothing to the order.
  if (!key.collation.empty() && key.collation.back() == '\0') key.collation.pop_back();
  return key;
}

}  // namespace platform::media
