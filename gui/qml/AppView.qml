import QtQuick

// The whole interface: the navigation bar of the shown screen, the screen (or the tab bar's
// More list), the library scan, what plays, the tab bar, what the model presents above all
// that, and one popup menu. It draws the model's state through `ui` and sends gestures
// back; what a gesture does is decided in the model.
//
// showMenu(menuModel, x, y, onClosed): opens a MenuModel as a popup menu at (x, y) in this
// item's coordinates; onClosed (optional) runs once when it closes, chosen or not (see
// MenuPopup.qml).
Item {
    id: root

    readonly property Theme theme: Theme {
        dark: ui.dark
        tint: ui.tint
        textScale: ui.textScale
    }
    // The list of the shown screen, for tests and keyboard focus.
    readonly property alias screen: screen
    readonly property alias moreScreen: moreScreen
    // The screen a pop took away, while it slides out.
    readonly property alias leavingScreen: leavingScreen
    readonly property alias navigationBar: navigationBar
    readonly property alias tabStrip: tabStrip
    readonly property alias menuPopup: menuPopup
    // How many presentation layers are drawn.
    readonly property int presentationCount: layers.count

    function showMenu(menuModel, x, y, onClosed) {
        menuPopup.open(menuModel, x, y, onClosed);
    }

    // The AlertDialog or SheetContainer drawn for step `level` of the presentation chain
    // (0 is the one presented by the root); null when there is none.
    function presentationItem(level) {
        let shown = layers.itemAt(level);
        return shown ? shown.content : null;
    }

    onWidthChanged: ui.reportWindowSize(width, height)
    onHeightChanged: ui.reportWindowSize(width, height)
    Component.onCompleted: ui.reportWindowSize(width, height)

    Rectangle {
        anchors.fill: parent
        color: root.theme.background
    }

    // The shown screen; it slides on pushes and pops and follows the back swipe. A popped
    // screen slides out to the right over the one below.
    Item {
        id: stage
        anchors.top: navigationBar.bottom
        anchors.bottom: nowPlaying.visible ? nowPlaying.top : tabStrip.top
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        // Horizontal offset of the shown screen.
        property real slide: 0
        // Horizontal offset of the popped screen.
        property real leavingSlide: 0

        CollectionScreen {
            id: screen
            x: stage.slide
            width: stage.width
            height: stage.height
            visible: !ui.moreList
            collection: ui.collection
            title: ui.title
            theme: root.theme
            focus: !ui.moreList
        }

        MoreScreen {
            id: moreScreen
            x: stage.slide
            width: stage.width
            height: stage.height
            visible: ui.moreList
            focus: ui.moreList
            theme: root.theme
            titles: ui.moreTitles
            symbols: ui.moreSymbols
            customizing: ui.customizing
            allTitles: ui.allTabTitles
            barCount: Math.max(0, ui.tabTitles.length - 1)
            onRowChosen: row => ui.selectMoreRow(row)
            onMoveRequested: (from, to) => ui.moveTab(from, to)
        }

        // Drawn from the popped screen's own list, where the user left it; takes no input.
        CollectionScreen {
            id: leavingScreen
            x: stage.leavingSlide
            z: 1
            width: stage.width
            height: stage.height
            visible: collection !== null
            enabled: false
            focus: false
            collection: ui.leavingCollection
            title: ui.leavingTitle
            theme: root.theme
        }

        // The back swipe: a drag from the left edge, far enough, goes back.
        MouseArea {
            id: edgeSwipe
            property real startX: 0
            width: 20
            height: parent.height
            z: 10
            enabled: ui.canGoBack
            onPressed: mouse => {
                slideAnimation.stop();
                startX = mapToItem(stage, mouse.x, mouse.y).x;
            }
            onPositionChanged: mouse => {
                stage.slide = Math.max(0, mapToItem(stage, mouse.x, mouse.y).x - startX);
            }
            onReleased: {
                if (stage.slide > Math.min(100, stage.width / 3)) {
                    ui.goBack();
                } else {
                    slideAnimation.from = stage.slide;
                    slideAnimation.restart();
                }
            }
            onCanceled: {
                slideAnimation.from = stage.slide;
                slideAnimation.restart();
            }
        }

        NumberAnimation {
            id: slideAnimation
            target: stage
            property: "slide"
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }

        NumberAnimation {
            id: leavingAnimation
            target: stage
            property: "leavingSlide"
            to: stage.width
            duration: slideAnimation.duration
            easing.type: Easing.OutCubic
            // Not when stopped: then another push or pop has replaced the popped screen.
            onFinished: ui.endLeaving()
        }

        Connections {
            target: ui
            // Sent while the screen shown before is still drawn: the popped one keeps its place.
            function onNavigated(operation) {
                const pop = operation === "pop";
                // Where the popped screen is: let go by a back swipe, or still sliding in.
                const released = Math.max(0, stage.slide);
                leavingAnimation.stop();
                slideAnimation.stop();
                if (pop && ui.leavingCollection !== null) {
                    leavingScreen.contentY = screen.contentY;
                    stage.leavingSlide = released;
                }
                if (ui.reduceMotion) {
                    stage.slide = 0;
                    stage.leavingSlide = 0;
                    ui.endLeaving();
                    return;
                }
                // The new top comes in from the right; after a pop the screen below returns
                // from the left as the popped one leaves to the right.
                slideAnimation.from = pop ? -stage.width / 3 * (1 - released / Math.max(1, stage.width))
                                          : stage.width;
                slideAnimation.restart();
                if (pop && ui.leavingCollection !== null) {
                    leavingAnimation.from = released;
                    leavingAnimation.restart();
                }
            }
        }
    }

    NavigationBar {
        id: navigationBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: ui.title
        showsTitle: !ui.moreList && screen.largeTitleHidden
        canGoBack: ui.canGoBack
        theme: root.theme
        trailingText: ui.moreList ? (ui.customizing ? qsTr("Done") : qsTr("Edit")) : ""
        onBack: ui.goBack()
        onTrailingClicked: {
            if (ui.customizing)
                ui.endEditingTabs();
            else
                ui.editTabs();
        }
    }

    ScanBanner {
        anchors.top: navigationBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: ui.scanning
        text: ui.scanText
        fraction: ui.scanFraction
        theme: root.theme
    }

    MiniPlayer {
        id: nowPlaying
        anchors.bottom: tabStrip.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: ui.nowPlayingTitle.length > 0
        title: ui.nowPlayingTitle
        subtitle: ui.nowPlayingSubtitle
        playing: ui.playing
        theme: root.theme
        onTogglePlayback: ui.togglePlayPause()
    }

    TabStrip {
        id: tabStrip
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        titles: ui.tabTitles
        symbols: ui.tabSymbols
        selectedIndex: ui.selectedTab
        theme: root.theme
        onTabClicked: index => ui.selectTab(index)
    }

    // What the model presents, bottom first; the top layer takes the keys.
    Repeater {
        id: layers
        model: ui.presentations
        delegate: PresentationLayer {
            required property int index
            required property var modelData
            anchors.fill: parent
            z: 100 + index
            presentation: modelData
            theme: root.theme
            focus: index === layers.count - 1
            Component.onCompleted: if (index === layers.count - 1) forceActiveFocus()
        }
        onCountChanged: {
            if (count === 0)
                (ui.moreList ? moreScreen : screen).forceActiveFocus();
            else if (itemAt(count - 1))
                itemAt(count - 1).forceActiveFocus();
        }
    }

    MenuPopup {
        id: menuPopup
        anchors.fill: parent
        theme: root.theme
    }

    Keys.onEscapePressed: ui.goBack()
    Keys.onBackPressed: ui.goBack()
}
