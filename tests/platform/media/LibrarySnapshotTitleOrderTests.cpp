#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/LibrarySnapshot.h"
#include "tests/platform/media/SnapshotFixture.h"

namespace platform::media {
namespace {

using testing::SnapshotBuilder;

// The loader hands over the library songs' title keys and order made on another thread; the
// snapshot must order everything exactly as it would have on its own, outside songs included.
TEST(LibrarySnapshotTitleOrder, KeysMadeAheadGiveTheSameOrder) {
  SnapshotBuilder builder;
  for (const char* title : {"Bravo", "alpha", "Charlie", "Bravo", "", "Älpha", "delta"})
    builder.song(title);
  builder.outsideSong("Bravo", "https://radio.example/1");
  builder.outsideSong("Aardvark", "https://radio.example/2");
  builder.outsideSong("Zulu", "https://radio.example/3");
  const auto built = builder.build();
  const auto& all = built->allItems();
  const std::size_t library = built->libraryItemCount();
  const auto order = std::make_shared<TitleOrder>("en_US");

  const auto contents = [&](bool madeAhead) {
    LibrarySnapshot::Contents c;
    c.items.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(library));
    c.outsideItems.assign(all.begin() + static_cast<std::ptrdiff_t>(library), all.end());
    if (madeAhead) {
      for (const auto& item : c.items)
        c.titleKeys.push_back(order->keyFor(LibrarySnapshot::titleName(item->data().tags)));
      c.titleOrder.resize(c.items.size());
      std::iota(c.titleOrder.begin(), c.titleOrder.end(), 0U);
      std::stable_sort(
          c.titleOrder.begin(), c.titleOrder.end(),
          [&](std::uint32_t a, std::uint32_t b) { return c.titleKeys[a] < c.titleKeys[b]; });
    }
    return c;
  };
  const LibrarySnapshot onItsOwn(contents(false), order);
  const LibrarySnapshot madeAhead(contents(true), order);

  ASSERT_EQ(madeAhead.itemsInTitleOrder(), onItsOwn.itemsInTitleOrder());
  std::vector<std::string> titles;
  for (const std::uint32_t index : madeAhead.itemsInTitleOrder()) {
    titles.push_back(madeAhead.allItems()[index]->data().tags.title);
    EXPECT_EQ(madeAhead.itemTitleKey(index).collation, onItsOwn.itemTitleKey(index).collation);
  }
  // Equal titles keep their places: both library songs, then the outside one; no title last.
  const auto firstBravo = std::find(titles.begin(), titles.end(), "Bravo") - titles.begin();
  EXPECT_EQ(madeAhead.itemsInTitleOrder()[static_cast<std::size_t>(firstBravo) + 2], library);
  EXPECT_EQ(titles.back(), "");
  EXPECT_EQ(titles.size(), all.size());
}

}  // namespace
}  // namespace platform::media
