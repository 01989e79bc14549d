/*
 * Tests the asynchronous product request, which looks up the asked identifiers in a shared
 * catalogue and hands the matches to a completion on a thread other than the caller's. Each test
 * waits on a counter for the single answer before checking it. A mutex or an atomic carries the
 * result across threads.
 */
#include <mutex>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/purchases/ProductsRequest.h"
#include "tests/platform/foundation/Waiting.h"

namespace platform::purchases {
namespace {

TEST(ProductsRequestTest, AnswersOnAnotherThreadWithTheKnownProducts) {
  auto catalogue = std::make_shared<const ProductCatalogue>(
      std::vector<Product>{{"a", "", 1, "EUR"}, {"b", "", 2, "EUR"}});
  std::mutex mutex;
  std::vector<Product> received;
  std::thread::id answeredOn;
  foundation::WaitableCounter answers;
  // "missing" is not in the catalogue, so it is left out of the answer.
  ProductsRequest::start(catalogue, {"b", "missing"}, [&](std::vector<Product> products) {
    {
      std::lock_guard lock(mutex);
      received = std::move(products);
      answeredOn = std::this_thread::get_id();
    }
    answers.add();
  });
  ASSERT_TRUE(answers.waitFor(1));
  std::lock_guard lock(mutex);
  EXPECT_EQ(received, (std::vector<Product>{{"b", "", 2, "EUR"}}));
  // Shows that the completion did not run on the calling thread.
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST(ProductsRequestTest, NothingKnownIsAnEmptyAnswer) {
  foundation::WaitableCounter answers;
  // Atomic because the completion writes it on another thread.
  std::atomic<bool> empty = false;
  ProductsRequest::start(std::make_shared<const ProductCatalogue>(), {"a"},
                         [&](std::vector<Product> products) {
                           empty = products.empty();
                           answers.add();
                         });
  ASSERT_TRUE(answers.waitFor(1));
  EXPECT_TRUE(empty);
}

TEST(ProductsRequestTest, RefusesMissingCatalogueOrCompletion) {
  // A null catalogue or an empty completion is refused at start with an exception.
  EXPECT_THROW(ProductsRequest::start(nullptr, {}, [](std::vector<Product>) {}),
               std::invalid_argument);
  EXPECT_THROW(ProductsRequest::start(std::make_shared<const ProductCatalogue>(), {}, {}),
               std::invalid_argument);
}

}  // namespace
}  // namespace platform::purchases
