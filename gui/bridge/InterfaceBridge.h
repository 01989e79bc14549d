#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>

#include "gui/bridge/CollectionModel.h"
#include "gui/bridge/PresentationModel.h"
#include "gui/bridge/ViewPlacements.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace orvane::gui {

class ArtworkStore;

// The model's window for QML (context property "ui"): the tab bar, the screen on top of the
// selected tab's stack (or the tab bar's More list), what the window presents above it, the
// appearance, what the player plays, and the library scan. QML
// draws these and calls the Q_INVOKABLEs on gestures; `sync` (on a frame timer and after
// every gesture) reads what changed. Main thread.
class InterfaceBridge final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList tabTitles READ tabTitles NOTIFY tabsChanged)
  Q_PROPERTY(QStringList tabSymbols READ tabSymbols NOTIFY tabsChanged)
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY tabsChanged)
  Q_PROPERTY(QString title READ title NOTIFY screenChanged)
  Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY screenChanged)
  Q_PROPERTY(QObject* collection READ collection NOTIFY screenChanged)
  // The list of the screen a pop took away and its title, kept while QML slides it out (until
  // endLeaving, or the next push or pop); null when none.
  Q_PROPERTY(QObject* leavingCollection READ leavingCollection NOTIFY leavingChanged)
  Q_PROPERTY(QString leavingTitle READ leavingTitle NOTIFY leavingChanged)
  // The shown screen is the More list of the tab bar: its rows, and the tabs while the
  // user rearranges them.
  Q_PROPERTY(bool moreList READ moreList NOTIFY screenChanged)
  Q_PROPERTY(QStringList moreTitles READ moreTitles NOTIFY moreChanged)
  Q_PROPERTY(QStringList moreSymbols READ moreSymbols NOTIFY moreChanged)
  Q_PROPERTY(bool customizing READ customizing NOTIFY moreChanged)
  Q_PROPERTY(QStringList allTabTitles READ allTabTitles NOTIFY moreChanged)
  // The presentation chain above the root, bottom first (PresentationModel objects).
  Q_PROPERTY(QVariantList presentations READ presentations NOTIFY presentationsChanged)
  Q_PROPERTY(bool dark READ dark NOTIFY appearanceChanged)
  Q_PROPERTY(QColor tint READ tint NOTIFY appearanceChanged)
  // How much larger than at the default text size text draws (the user's text size).
  Q_PROPERTY(double textScale READ textScale NOTIFY appearanceChanged)
  // The user asked for less motion: screens change without sliding.
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY appearanceChanged)
  Q_PROPERTY(bool scanning READ scanning NOTIFY scanChanged)
  Q_PROPERTY(QString scanText READ scanText NOTIFY scanChanged)
  Q_PROPERTY(double scanFraction READ scanFraction NOTIFY scanChanged)
  Q_PROPERTY(QString nowPlayingTitle READ nowPlayingTitle NOTIFY nowPlayingChanged)
  Q_PROPERTY(QString nowPlayingSubtitle READ nowPlayingSubtitle NOTIFY nowPlayingChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY nowPlayingChanged)

 public:
  InterfaceBridge(std::shared_ptr<platform::ui::Window> window, ArtworkStore& artwork,
                  QObject* parent = nullptr);
  ~InterfaceBridge() override;

  QStringList tabTitles() const { return tabTitles_; }
  QStringList tabSymbols() const { return tabSymbols_; }
  int selectedTab() const { return selectedTab_; }
  QString title() const { return title_; }
  bool canGoBack() const { return canGoBack_; }
  QObject* collection() const { return collection_; }
  QObject* leavingCollection() const { return leaving_.model; }
  QString leavingTitle() const { return leaving_.title; }
  bool moreList() const { return moreList_; }
  QStringList moreTitles() const { return moreTitles_; }
  QStringList moreSymbols() const { return moreSymbols_; }
  bool customizing() const { return customizing_; }
  QStringList allTabTitles() const { return allTabTitles_; }
  QVariantList presentations() const;
  bool dark() const { return dark_; }
  QColor tint() const { return tint_; }
  double textScale() const { return textScale_; }
  bool reduceMotion() const { return reduceMotion_; }
  bool scanning() const { return scanning_; }
  QString scanText() const { return scanText_; }
  double scanFraction() const { return scanFraction_; }
  QString nowPlayingTitle() const { return nowPlayingTitle_; }
  QString nowPlayingSubtitle() const { return nowPlayingSubtitle_; }
  bool playing() const { return playing_; }

  // --- Gestures
  Q_INVOKABLE void selectTab(int index);
  // The back button or the edge swipe: the innermost stack that can pop does.
  Q_INVOKABLE void goBack();
  // The popped screen has slid out: its list goes.
  Q_INVOKABLE void endLeaving();
  // The More list: a row, the Edit button, a move while rearranging, and Done.
  Q_INVOKABLE void selectMoreRow(int row);
  Q_INVOKABLE void editTabs();
  Q_INVOKABLE bool moveTab(int from, int to);
  Q_INVOKABLE void endEditingTabs();
  Q_INVOKABLE void togglePlayPause();
  // The window's size in points and the insets that bars and cut-outs take.
  Q_INVOKABLE void reportWindowSize(double width, double height);

  // --- From the program
  // Progress of the library scan: a line of text and a fraction (negative: unknown).
  void setScanProgress(bool scanning, const QString& text, double fraction);

  // Reads the model and tells QML what changed.
  Q_INVOKABLE void sync();

 Q_SIGNALS:
  void tabsChanged();
  void screenChanged();
  void appearanceChanged();
  void scanChanged();
  void nowPlayingChanged();
  void moreChanged();
  void presentationsChanged();
  void leavingChanged();
  // The shown screen changes by a push or pop of its stack ("push", "pop"), to animate. Sent
  // before screenChanged, while QML still draws the screen shown before.
  void navigated(const QString& operation);

 private:
  std::shared_ptr<platform::ui::ViewController> shownScreen() const;
  CollectionModel* modelFor(const std::shared_ptr<platform::ui::ViewController>& screen);
  void syncTabs();
  void syncScreen();
  void syncMore();
  void syncPresentations();
  void pruneModels();
  void beginLeaving(const std::shared_ptr<platform::ui::ViewController>& screen,
                    const QString& title);
  void syncAppearance();
  void syncNowPlaying();

  std::shared_ptr<platform::ui::Window> window_;
  ArtworkStore& artwork_;
  // Where the lists draw their headers and rows, for popovers anchored to them.
  ViewPlacements placements_;
  QStringList tabTitles_;
  QStringList tabSymbols_;
  int selectedTab_ = -1;
  QString title_;
  bool canGoBack_ = false;
  CollectionModel* collection_ = nullptr;
  const platform::ui::ViewController* shown_ = nullptr;
  // The shown screen and its container, to tell a push or pop from it from a change of tab.
  std::weak_ptr<platform::ui::ViewController> shownWeak_;
  std::weak_ptr<platform::ui::ViewController> shownParent_;
  bool moreList_ = false;
  QStringList moreTitles_;
  QStringList moreSymbols_;
  bool customizing_ = false;
  QStringList allTabTitles_;
  std::vector<PresentationModel*> presentations_;
  // The list of each screen shown so far, while the screen lives; the weak pointer tells a
  // new screen at a freed screen's address from the old one.
  struct ScreenModel {
    std::weak_ptr<platform::ui::ViewController> screen;
    CollectionModel* model = nullptr;
  };
  std::map<const platform::ui::ViewController*, ScreenModel> models_;
  // A popped screen while it slides out: held, with its list, which is no longer synced.
  struct Leaving {
    std::shared_ptr<platform::ui::ViewController> screen;
    CollectionModel* model = nullptr;
    QString title;
  };
  Leaving leaving_;
  bool dark_ = false;
  QColor tint_;
  double textScale_ = 1.0;
  bool reduceMotion_ = false;
  bool scanning_ = false;
  QString scanText_;
  double scanFraction_ = -1.0;
  QString nowPlayingTitle_;
  QString nowPlayingSubtitle_;
  bool playing_ = false;
};

}  // namespace orvane::gui
