import QtQuick
import QtQuick.Controls.Basic

// A collection screen drawn as a list: the large title scrolls with the rows. Only the rows
// on screen (and a small margin) exist; the model is told which rows are visible.
ListView {
    id: list
    property QtObject collection
    property string title
    property Theme theme
    // True once the large title has scrolled under the navigation bar.
    readonly property bool largeTitleHidden: contentY - originY > 40

    model: collection
    clip: true
    focus: true
    activeFocusOnTab: true
    keyNavigationEnabled: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    currentIndex: -1
    highlightMoveDuration: 0

    header: Item {
        width: list.width
        height: 52
        Text {
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            text: list.title
            font.pixelSize: 32
            font.weight: Font.Bold
            color: list.theme.label
        }
    }

    delegate: ListRow {
        required property int index
        required property var model
        width: ListView.view.width
        title: model.title
        subtitle: model.subtitle
        accessory: model.accessory
        imageSource: model.imageSource
        symbol: model.symbol
        disclosure: model.disclosure
        firstInSection: model.firstInSection
        theme: list.theme
        current: ListView.isCurrentItem
        onClicked: {
            list.currentIndex = index;
            list.collection.select(index);
        }
    }

    Keys.onReturnPressed: if (currentIndex >= 0) collection.select(currentIndex)
    Keys.onEnterPressed: if (currentIndex >= 0) collection.select(currentIndex)
    Keys.onSpacePressed: if (currentIndex >= 0) collection.select(currentIndex)

    ScrollBar.vertical: ScrollBar {}

    Text {
        anchors.centerIn: parent
        visible: list.collection !== null && list.collection.loaded && list.count === 0
        text: qsTr("No Songs")
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: list.theme.secondaryLabel
    }

    function reportVisibleRows() {
        if (!collection)
            return;
        let first = indexAt(width / 2, contentY + 1);
        let last = indexAt(width / 2, contentY + height - 1);
        if (first < 0 && count > 0)
            first = 0;
        if (last < 0)
            last = count - 1;
        collection.reportVisibleRows(first, last);
    }

    onContentYChanged: Qt.callLater(reportVisibleRows)
    onHeightChanged: Qt.callLater(reportVisibleRows)
    onCountChanged: Qt.callLater(reportVisibleRows)
    onWidthChanged: if (collection) collection.reportSize(width, height)

    // A reset keeps the place the user scrolled to.
    property real keptContentY: 0
    Connections {
        target: list.collection
        ignoreUnknownSignals: true
        function onModelAboutToBeReset() { list.keptContentY = list.contentY; }
        function onModelReset() {
            list.contentY = Math.min(list.keptContentY,
                                     Math.max(list.originY, list.contentHeight - list.height + list.originY));
        }
        function onScrollRequested() {
            if (list.collection.scrollTarget < 0)
                list.positionViewAtBeginning();
            else
                list.positionViewAtIndex(list.collection.scrollTarget, ListView.Contain);
        }
    }
}
