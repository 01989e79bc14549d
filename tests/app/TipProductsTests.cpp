/*
 * Checks the tip catalogue and its wiring. It covers the product identifiers and prices from
 * TipProducts::catalogue, and the store object that TipProducts::install configures. It also
 * checks that the review prompt uses the same settings keys as SettingsRegistry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/resources/TipProducts.h"
#include "app/shell/Version.h"
#include "app/store/SettingsRegistry.h"
#include "kit/ui/HVReviewPrompt.h"
#include "kit/ui/HVStoreKit.h"
#include "platform/purchases/PaymentQueue.h"
#include "tests/platform/foundation/VirtualMainLoop.h"

namespace orvane {
namespace {

TEST(TipProductsTest, CatalogueOffersTheThreeTipsInOneCurrency) {
  const auto catalogue = TipProducts::catalogue();
  // One product per identifier, in the same order as kProductIdentifiers.
  ASSERT_EQ(catalogue.products().size(), TipProducts::kProductIdentifiers.size());
  for (std::size_t i = 0; i < catalogue.products().size(); ++i) {
    const auto& product = catalogue.products()[i];
    EXPECT_EQ(product.productIdentifier, TipProducts::kProductIdentifiers[i]);
    // Every product uses the currency of the first one.
    EXPECT_EQ(product.currencyCode, catalogue.products()[0].currencyCode);
    EXPECT_GT(product.price, 0.0);
    // The buttons sort by price, so distinct ascending prices keep small, medium, large.
    if (i > 0) {
      EXPECT_GT(product.price, catalogue.products()[i - 1].price);
    }
  }
}

TEST(TipProductsTest, InstalledStoreAnswersWithPricedTipsAndKnowsTheVersion) {
  platform::foundation::VirtualMainLoop loop;
  platform::purchases::PaymentQueue queue;
  hvkit::HVStoreKit store(queue);
  TipProducts::install(store);
  // After install, the review prompt reports the app's kVersion.
  EXPECT_EQ(hvkit::HVReviewPrompt::shortVersionString(), kVersion);

  // The answer a request would give, handed over directly to keep the test on one thread.
  const std::vector<std::string> identifiers(TipProducts::kProductIdentifiers.begin(),
                                             TipProducts::kProductIdentifiers.end());
  // The catalogue's products for all the identifiers are fed straight in as the request result.
  store.productsRequest(TipProducts::catalogue().productsWithIdentifiers(identifiers));
  // Tags 0 to 2 are the three tips; tag 3 is past the end and has no price.
  for (std::size_t tag = 0; tag < 3; ++tag) {
    EXPECT_NE(store.priceStringForIndex(tag), hvkit::HVStoreKit::kNoPrice) << tag;
  }
  EXPECT_EQ(store.priceStringForIndex(3), hvkit::HVStoreKit::kNoPrice);
  // Drains any work the store posted to the virtual loop before the loop goes out of scope.
  loop->runUntilIdle();
}

TEST(TipProductsTest, ReviewPromptUsesTheRegistryKeys) {
  // The keys are compared by value, so the prompt and the registry read and write the same stored
  // entries.
  EXPECT_EQ(hvkit::HVReviewPrompt::kQualifiedEventCountKey, SettingsRegistry::kQualifiedEventCount);
  EXPECT_EQ(hvkit::HVReviewPrompt::kLastPromptedVersionKey, SettingsRegistry::kLastPromptedVersion);
}

}  // namespace
}  // namespace orvane
