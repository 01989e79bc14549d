/*
 * Keeps the process-wide measurer in a function-local static, created as a TextMeasureEstimator on
 * first use. shared returns a copy of that pointer; setShared replaces it, and null puts in a
 * fresh estimator, so it is never null.
 */
#include "platform/ui/TextMeasurer.h"

#include <utility>

#include "platform/ui/TextMeasureEstimator.h"

namespace platform::ui {
namespace {

std::shared_ptr<const TextMeasurer>& installed() {
  static std::shared_ptr<const TextMeasurer> measurer = std::make_shared<TextMeasureEstimator>();
  return measurer;
}

}  // namespace

std::shared_ptr<const TextMeasurer> TextMeasurer::shared() {
  return installed();
}

void TextMeasurer::setShared(std::shared_ptr<const TextMeasurer> measurer) {
  installed() = measurer ? std::move(measurer) : std::make_shared<TextMeasureEstimator>();
}

}  // namespace platform::ui
