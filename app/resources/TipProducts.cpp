/*
 * Loads the tip catalogue from the application bundle's resource and hands it, together with the
 * version string, to the tip store and the review prompt.
 */
#include "app/resources/TipProducts.h"

#include "app/resources/AppResources.h"
#include "app/shell/Version.h"
#include "kit/ui/HVReviewPrompt.h"
#include "kit/ui/HVStoreKit.h"
#include "platform/foundation/Log.h"

namespace orvane {

platform::purchases::ProductCatalogue TipProducts::catalogue() {
  const auto* file = AppResources::bundle().resource(kCatalogueResource);
  // A missing resource gives an empty catalogue rather than an exception, so start-up still
  // continues.
  if (file == nullptr) {
    platform::foundation::Log::error("purchases", "the application has no tip catalogue");
    return {};
  }
  return platform::purchases::ProductCatalogue::fromJson(file->text());
}

void TipProducts::install(hvkit::HVStoreKit& store) {
  store.setCatalogue(catalogue());
  hvkit::HVReviewPrompt::setShortVersionString(kVersion);
}

}  // namespace orvane
