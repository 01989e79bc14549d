import QtQuick

// The whole interface: the navigation bar of the shown screen, the screen, the library scan,
// what plays, and the tab bar. It draws the model's state through `ui` and sends gestures
// back; what a gesture does is decided in the model.
Item {
    id: root

    readonly property Theme theme: Theme {
        dark: ui.dark
        tint: ui.tint
    }
    // The list of the shown screen, for tests and keyboard focus.
    readonly property alias screen: screen

    onWidthChanged: ui.reportWindowSize(width, height)
    onHeightChanged: ui.reportWindowSize(width, height)
    Component.onCompleted: ui.reportWindowSize(width, height)

    Rectangle {
        anchors.fill: parent
        color: root.theme.background
    }

    CollectionScreen {
        id: screen
        anchors.top: navigationBar.bottom
        anchors.bottom: nowPlaying.visible ? nowPlaying.top : tabStrip.top
        anchors.left: parent.left
        anchors.right: parent.right
        collection: ui.collection
        title: ui.title
        theme: root.theme
        focus: true
    }

    NavigationBar {
        id: navigationBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: ui.title
        showsTitle: screen.largeTitleHidden
        canGoBack: ui.canGoBack
        theme: root.theme
        onBack: ui.goBack()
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

    Keys.onEscapePressed: ui.goBack()
    Keys.onBackPressed: ui.goBack()
}
