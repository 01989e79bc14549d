#include "gui/bridge/InterfaceBridge.h"

#include "platform/graphics/Color.h"
#include "platform/media/Item.h"
#include "platform/media/SystemPlayer.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Scene.h"
#include "platform/ui/TabBarController.h"

namespace orvane::gui {

namespace {

using platform::ui::NavigationController;
using platform::ui::TabBarController;
using platform::ui::ViewController;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

QString stringValue(const platform::media::Item& item, std::string_view key) {
  const auto value = item.valueForKey(key);
  const std::string* text = value.ifString();
  return text ? qs(*text) : QString();
}

// The system blue, the tint when the window sets none.
QColor defaultTint(bool dark) {
  return dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
}

QColor qcolor(const platform::graphics::Color& color, bool dark) {
  const auto c = color.components(dark ? platform::graphics::Appearance::Dark
                                       : platform::graphics::Appearance::Light);
  return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                          static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

// What a tab shows: its tab item's title, else its own or its first screen's title.
QString tabTitle(const std::shared_ptr<ViewController>& tab) {
  if (!tab->tabBarItem().title().empty()) return qs(tab->tabBarItem().title());
  if (!tab->title().empty()) return qs(tab->title());
  if (const auto stack = std::dynamic_pointer_cast<NavigationController>(tab);
      stack && !stack->viewControllers().empty())
    return qs(stack->viewControllers().front()->title());
  return {};
}

}  // namespace

InterfaceBridge::InterfaceBridge(std::shared_ptr<platform::ui::Window> window,
                                 ArtworkStore& artwork, QObject* parent)
    : QObject(parent), window_(std::move(window)), artwork_(artwork) {
  sync();
}

InterfaceBridge::~InterfaceBridge() = default;

std::shared_ptr<ViewController> InterfaceBridge::shownScreen() const {
  auto shown = window_->rootViewController();
  if (const auto tabs = std::dynamic_pointer_cast<TabBarController>(shown))
    shown = tabs->selectedViewController();
  if (const auto stack = std::dynamic_pointer_cast<NavigationController>(shown))
    shown = stack->topViewController();
  return shown;
}

CollectionModel* InterfaceBridge::modelFor(const std::shared_ptr<ViewController>& screen) {
  const auto collectionScreen =
      std::dynamic_pointer_cast<platform::ui::CollectionViewController>(screen);
  if (!collectionScreen) return nullptr;
  auto& model = models_[screen.get()];
  if (!model) model = new CollectionModel(collectionScreen->collectionView(), artwork_, this);
  return model;
}

void InterfaceBridge::sync() {
  syncAppearance();
  syncTabs();
  syncScreen();
  for (const auto& entry : models_)
    entry.second->sync();
  syncNowPlaying();
}

void InterfaceBridge::syncTabs() {
  QStringList titles;
  QStringList symbols;
  int selected = -1;
  if (const auto tabs =
          std::dynamic_pointer_cast<TabBarController>(window_->rootViewController())) {
    const auto bar = tabs->barViewControllers();
    const auto shown = tabs->selectedViewController();
    for (std::size_t i = 0; i < bar.size(); ++i) {
      titles << tabTitle(bar[i]);
      symbols << qs(bar[i]->tabBarItem().symbolName());
      if (bar[i] == shown) selected = static_cast<int>(i);
    }
  }
  if (titles == tabTitles_ && symbols == tabSymbols_ && selected == selectedTab_) return;
  tabTitles_ = titles;
  tabSymbols_ = symbols;
  selectedTab_ = selected;
  Q_EMIT tabsChanged();
}

void InterfaceBridge::syncScreen() {
  const auto screen = shownScreen();
  QString title;
  bool canGoBack = false;
  CollectionModel* model = nullptr;
  if (screen) {
    screen->loadViewIfNeeded();
    title = qs(screen->navigationItem().title().empty() ? screen->title()
                                                        : screen->navigationItem().title());
    if (const auto stack = screen->navigationController())
      canGoBack = stack->viewControllers().size() > 1;
    model = modelFor(screen);
  }
  if (title == title_ && canGoBack == canGoBack_ && model == collection_) return;
  title_ = title;
  canGoBack_ = canGoBack;
  collection_ = model;
  Q_EMIT screenChanged();
}

void InterfaceBridge::syncAppearance() {
  const bool dark =
      window_->traitCollection().userInterfaceStyle == platform::ui::UserInterfaceStyle::Dark;
  const QColor tint =
      window_->tintColor() ? qcolor(*window_->tintColor(), dark) : defaultTint(dark);
  if (dark == dark_ && tint == tint_) return;
  dark_ = dark;
  tint_ = tint;
  Q_EMIT appearanceChanged();
}

void InterfaceBridge::syncNowPlaying() {
  QString title;
  QString subtitle;
  bool playing = false;
  if (const auto player = platform::media::SystemPlayer::systemMusicPlayer()) {
    if (const auto item = player->nowPlayingItem()) {
      title = stringValue(*item, "title");
      subtitle = stringValue(*item, "artist");
    }
    playing = player->playbackState() == platform::media::PlaybackState::playing;
  }
  if (title == nowPlayingTitle_ && subtitle == nowPlayingSubtitle_ && playing == playing_) return;
  nowPlayingTitle_ = title;
  nowPlayingSubtitle_ = subtitle;
  playing_ = playing;
  Q_EMIT nowPlayingChanged();
}

void InterfaceBridge::selectTab(int index) {
  if (const auto tabs = std::dynamic_pointer_cast<TabBarController>(window_->rootViewController());
      tabs && index >= 0)
    tabs->tabBarDidSelectItemAtIndex(static_cast<std::size_t>(index));
  sync();
}

void InterfaceBridge::goBack() {
  if (const auto screen = shownScreen())
    if (const auto stack = screen->navigationController()) stack->handleBackGesture();
  sync();
}

void InterfaceBridge::togglePlayPause() {
  if (const auto player = platform::media::SystemPlayer::systemMusicPlayer()) {
    if (player->playbackState() == platform::media::PlaybackState::playing)
      player->pause();
    else if (player->nowPlayingItem())
      player->play();
  }
  sync();
}

void InterfaceBridge::reportWindowSize(double width, double height) {
  const auto frame = window_->frame();
  if (frame.size.width == width && frame.size.height == height) return;
  if (const auto scene = window_->windowScene()) scene->setScreenBounds({{}, {width, height}});
  window_->setFrame({{}, {width, height}});
  sync();
}

void InterfaceBridge::setScanProgress(bool scanning, const QString& text, double fraction) {
  if (scanning == scanning_ && text == scanText_ && fraction == scanFraction_) return;
  scanning_ = scanning;
  scanText_ = text;
  scanFraction_ = fraction;
  Q_EMIT scanChanged();
}

}  // namespace orvane::gui
