/*
 * Flattens model views into QVariantMaps for QML delegates. cellContent and headerContent first
 * set every key to an empty or false default, so a delegate can bind to any key whatever the view,
 * and then fill in what the view offers. Every picture goes through ArtworkStore. Deferred images
 * are remembered as they arrive, while ready-made images pass through sourceForImage.
 * sourceForImage keeps a bounded cache of held copies so that each picture gets a stable
 * "picture/<serial>" key the store can render later.
 */
#include "gui/bridge/ViewContent.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "gui/bridge/ArtworkStore.h"
#include "kit/ui/HVCollectionMediaEntityHeader.h"
#include "kit/ui/HVCollectionViewGridCell.h"
#include "platform/ui/CellAccessory.h"
#include "platform/ui/HeaderView.h"
#include "platform/ui/LayoutBoundarySupplementaryItem.h"

namespace orvane::gui {

namespace {

using platform::ui::CellAccessory;

// Drops all styling, so QML gets only the plain characters.
QString text(const platform::ui::StyledString& styled) {
  return QString::fromStdString(styled.plainText());
}

// A deferred image also sets its placeholder symbol, so something shows before the picture is
// rendered. A symbol image sets only symbol, and a ready image sets only imageSource. Any other
// alternative leaves both keys at their defaults.
void addImage(QVariantMap& out, const platform::ui::ListContentConfiguration::ImageContent& image,
              ArtworkStore& artwork) {
  if (const auto* deferred = std::get_if<platform::ui::DeferredImage>(&image)) {
    artwork.remember(*deferred);
    out[QStringLiteral("imageSource")] = ArtworkStore::sourceFor(*deferred);
    out[QStringLiteral("symbol")] = QString::fromStdString(deferred->placeholderSymbol);
  } else if (const auto* symbol = std::get_if<platform::ui::SymbolImage>(&image)) {
    out[QStringLiteral("symbol")] = QString::fromStdString(symbol->name);
  } else if (const auto* picture = std::get_if<platform::graphics::Image>(&image)) {
    out[QStringLiteral("imageSource")] = sourceForImage(*picture, artwork);
  }
}

// Writes four keys built from the prefix; for example, "primary" gives primaryVisible,
// primaryEnabled, primaryTitle and primarySymbol. Visible needs the button to exist, not be hidden
// and have a configuration. Title and symbol stay empty unless the button is visible, while
// Enabled depends only on the button.
void addButton(QVariantMap& out, const QString& prefix,
               const std::shared_ptr<platform::ui::Button>& button) {
  const bool visible = button && !button->isHidden() && button->configuration().has_value();
  out[prefix + QStringLiteral("Visible")] = visible;
  out[prefix + QStringLiteral("Enabled")] = button && button->isEnabled();
  QString title;
  QString symbol;
  if (visible) {
    const auto& configuration = *button->configuration();
    title = QString::fromStdString(configuration.title);
    if (configuration.image) symbol = QString::fromStdString(configuration.image->name);
  }
  out[prefix + QStringLiteral("Title")] = title;
  out[prefix + QStringLiteral("Symbol")] = symbol;
}

}  // namespace

// A content configuration wins over grid-cell labels, and a cell with neither keeps an empty title
// and image. Accessories are read in order, so with two label accessories the later one's text
// ends up in accessory.
QVariantMap cellContent(const platform::ui::CollectionViewCell& cell, ArtworkStore& artwork) {
  QVariantMap out{
      {QStringLiteral("title"), QString()},     {QStringLiteral("subtitle"), QString()},
      {QStringLiteral("accessory"), QString()}, {QStringLiteral("imageSource"), QString()},
      {QStringLiteral("symbol"), QString()},    {QStringLiteral("disclosure"), false}};
  if (const auto& content = cell.contentConfiguration()) {
    out[QStringLiteral("title")] = text(content->text);
    out[QStringLiteral("subtitle")] = text(content->secondaryText);
    addImage(out, content->image, artwork);
  } else if (const auto* grid = dynamic_cast<const hvkit::HVCollectionViewGridCell*>(&cell)) {
    if (grid->textLabel()) out[QStringLiteral("title")] = text(grid->textLabel()->text());
    if (grid->secondaryTextLabel())
      out[QStringLiteral("subtitle")] = text(grid->secondaryTextLabel()->text());
    if (grid->artwork())
      out[QStringLiteral("imageSource")] = sourceForImage(grid->artwork()->image(), artwork);
  }
  for (const auto& accessory : cell.accessories()) {
    if (accessory.kind == CellAccessory::Kind::Label)
      out[QStringLiteral("accessory")] = text(accessory.text);
    if (accessory.kind == CellAccessory::Kind::DisclosureIndicator)
      out[QStringLiteral("disclosure")] = true;
  }
  return out;
}

// The section header kind maps to "SectionHeader". A prefixed kind loses its prefix, so
// "HVCollectionViewBanner" gives "Banner". Any other kind is used unchanged as the component name.
QString componentForElementKind(const std::string& kind) {
  if (kind == platform::ui::kCollectionElementKindSectionHeader)
    return QStringLiteral("SectionHeader");
  // HVKit's kinds are "HVCollectionView" and the interface file's name.
  constexpr std::string_view prefix = "HVCollectionView";
  if (kind.starts_with(prefix)) return QString::fromStdString(kind.substr(prefix.size()));
  return QString::fromStdString(kind);
}

// Button keys are written for every view, using null buttons when the view is not a HeaderView, so
// those read as hidden and disabled. Only a HeaderView adds text, and only its media entity
// subclass with artwork adds artworkSource.
QVariantMap headerContent(const platform::ui::CollectionReusableView& view,
                          const std::string& elementKind, ArtworkStore& artwork) {
  QVariantMap out{{QStringLiteral("component"), componentForElementKind(elementKind)},
                  {QStringLiteral("text"), QString()},
                  {QStringLiteral("secondaryText"), QString()},
                  {QStringLiteral("artworkSource"), QString()}};
  const auto* header = dynamic_cast<const platform::ui::HeaderView*>(&view);
  addButton(out, QStringLiteral("primary"), header ? header->primaryButton() : nullptr);
  addButton(out, QStringLiteral("secondary"), header ? header->secondaryButton() : nullptr);
  if (!header) return out;
  out[QStringLiteral("text")] = text(header->text());
  out[QStringLiteral("secondaryText")] = text(header->secondaryText());
  if (const auto* entity = dynamic_cast<const hvkit::HVCollectionMediaEntityHeader*>(header);
      entity && entity->artwork()) {
    out[QStringLiteral("artworkSource")] = sourceForImage(entity->artwork()->image(), artwork);
  }
  return out;
}

QString sourceForImage(const platform::graphics::Image& image, ArtworkStore& artwork) {
  // An empty image is neither cached nor given a key.
  if (image.isEmpty()) return {};
  // Pictures already made (a grid cell's artwork) get a key of their own while a bounded
  // number of them are held here: a held picture keeps its pixels, so their address names
  // it; once let go, the same address gets a new key. The store's render only borrows it.
  struct Held {
    // Serials only increase, so a picture that later reuses an evicted address still gets a key
    // not seen before.
    std::uint64_t serial = 0;
    // This is the only strong reference. The render lambda holds a weak one, so after eviction
    // renders of that key return nothing.
    std::shared_ptr<const platform::graphics::Image> image;
  };
  // With 512 entries held, adding a new address evicts the one inserted first. Lookups that hit do
  // not move an entry to the back of the order.
  constexpr std::size_t kHeld = 512;
  // These function-local statics are shared by every call and guarded by no lock, so calls must
  // stay on one thread.
  static std::unordered_map<const std::uint8_t*, Held> held;
  static std::deque<const std::uint8_t*> order;
  static std::uint64_t serials = 0;

  // The key is the address of the pixel data, not the image's content.
  const std::uint8_t* address = image.bytes().data();
  auto found = held.find(address);
  if (found == held.end()) {
    if (held.size() >= kHeld) {
      held.erase(order.front());
      order.pop_front();
    }
    // A new address gets the next serial; for example, the first picture ever seen becomes
    // "picture/1".
    found = held.emplace(address,
                         Held{++serials, std::make_shared<const platform::graphics::Image>(image)})
                .first;
    order.push_back(address);
  }
  platform::ui::DeferredImage deferred;
  deferred.key = "picture/" + std::to_string(found->second.serial);
  // Ignores the requested size and scale and returns the held picture as it is. Once the entry has
  // been evicted, the lock fails and the result is nullopt.
  deferred.render = [weak = std::weak_ptr<const platform::graphics::Image>(found->second.image)](
                        platform::graphics::Size, double) {
    const auto picture = weak.lock();
    return picture ? std::optional<platform::graphics::Image>(*picture) : std::nullopt;
  };
  // Remembered on hits as well as misses, so the store can render this key again.
  artwork.remember(deferred);
  return ArtworkStore::sourceFor(deferred);
}

}  // namespace orvane::gui
