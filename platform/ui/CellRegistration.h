#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

// How a screen makes the cell of an item: a reuse identifier (which names the interface
// file drawing it) and a handler that fills the cell. A data source's cell provider calls
// `dequeueConfiguredReusableCell`. Cells are made anew each time; the model keeps none.
template <class Cell, class Item>
class CellRegistration {
 public:
  using Handler = std::function<void(Cell&, IndexPath, const Item&)>;

  CellRegistration() = default;
  CellRegistration(std::string reuseIdentifier, Handler handler)
      : reuseIdentifier_(std::move(reuseIdentifier)), handler_(std::move(handler)) {}

  const std::string& reuseIdentifier() const noexcept { return reuseIdentifier_; }

  // A new cell, awoken and filled by the handler.
  std::shared_ptr<Cell> dequeueConfiguredReusableCell(CollectionView& /*view*/, IndexPath indexPath,
                                                      const Item& item) const {
    auto cell = std::make_shared<Cell>(reuseIdentifier_);
    cell->awakeFromNib();
    if (handler_) handler_(*cell, indexPath, item);
    return cell;
  }

 private:
  std::string reuseIdentifier_;
  Handler handler_;
};

}  // namespace platform::ui
