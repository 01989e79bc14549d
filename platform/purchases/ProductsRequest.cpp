/*
 * Runs product lookups off the caller's thread: start checks its arguments, then queues one
 * operation on a process-wide queue that asks the catalogue for the identifiers and hands the
 * result to the completion.
 */
#include "platform/purchases/ProductsRequest.h"

#include <stdexcept>

#include "platform/foundation/OperationQueue.h"

namespace platform::purchases {

namespace {

foundation::OperationQueue& requestQueue() {
  // Never destroyed: requests may still be under way while the process exits.
  static auto* queue = new foundation::OperationQueue("ProductsRequest");
  return *queue;
}

}  // namespace

void ProductsRequest::start(std::shared_ptr<const ProductCatalogue> catalogue,
                            std::vector<std::string> identifiers, Completion completion) {
  // Checked here, on the calling thread, so a bad call throws to the caller instead of failing
  // later inside the queued operation.
  if (!catalogue || !completion) {
    throw std::invalid_argument("ProductsRequest: a catalogue and a completion are required");
  }
  // The lambda owns the moved catalogue pointer, so the catalogue stays alive until the operation
  // has run.
  requestQueue().addOperation([catalogue = std::move(catalogue),
                               identifiers = std::move(identifiers),
                               completion = std::move(completion)] {
    completion(catalogue->productsWithIdentifiers(identifiers));
  });
}

}  // namespace platform::purchases
