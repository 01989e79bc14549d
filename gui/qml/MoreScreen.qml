import QtQuick

// The tab bar's More list: a row per tab that does not fit in the bar; choosing one opens
// it. While the user rearranges the tabs (the Edit button) every tab is listed, the ones
// in the bar first, each with buttons to move it up or down.
FocusScope {
    id: more
    property Theme theme
    property var titles: []
    property var symbols: []
    property bool customizing: false
    property var allTitles: []
    // How many tabs the bar shows before the More item.
    property int barCount: 0
    signal rowChosen(int row)
    signal moveRequested(int from, int to)

    // The row drawn for `row` (of the list shown now), for gestures of tests and tools.
    function rowItem(row) {
        return list.itemAtIndex(row);
    }

    ListView {
        id: list
        anchors.fill: parent
        focus: true
        clip: true
        keyNavigationEnabled: true
        currentIndex: -1
        model: more.customizing ? more.allTitles.length : more.titles.length
        boundsBehavior: Flickable.StopAtBounds

        header: Item {
            width: list.width
            height: more.theme.grown(52, 32)
            Text {
                x: 16
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                text: more.customizing ? qsTr("Arrange Tabs") : qsTr("More")
                font.pixelSize: more.theme.fontSize(32)
                font.weight: Font.Bold
                color: more.theme.label
            }
        }

        delegate: Rectangle {
            id: row
            required property int index
            readonly property bool inBar: more.customizing && index < more.barCount
            width: ListView.view.width
            height: more.theme.grown(48, 17)
            color: mouse.pressed ? more.theme.pressed
                                 : (ListView.isCurrentItem && list.activeFocus ? more.theme.fill
                                                                               : "transparent")
            Accessible.role: more.customizing ? Accessible.ListItem : Accessible.Button
            Accessible.name: label.text

            Rectangle {
                x: 56
                width: parent.width - x
                height: 1
                color: more.theme.separator
                visible: row.index > 0
            }
            SymbolIcon {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                name: more.customizing ? "" : (more.symbols[row.index] || "")
                size: 24
                color: more.theme.tint
            }
            Text {
                id: label
                x: 56
                anchors.verticalCenter: parent.verticalCenter
                text: more.customizing ? (more.allTitles[row.index] || "")
                                       : (more.titles[row.index] || "")
                font.pixelSize: more.theme.fontSize(17)
                color: more.theme.label
            }
            Text {
                anchors.right: moveButtons.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: row.inBar
                text: qsTr("In Tab Bar")
                font.pixelSize: more.theme.fontSize(13)
                color: more.theme.secondaryLabel
            }
            SymbolIcon {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: !more.customizing
                name: "chevron.right"
                size: 18
                color: more.theme.tertiaryLabel
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                enabled: !more.customizing
                onClicked: more.rowChosen(row.index)
            }
            Row {
                id: moveButtons
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: more.customizing
                Repeater {
                    model: [{ symbol: "chevron.up", step: -1 }, { symbol: "chevron.down", step: 1 }]
                    delegate: Item {
                        required property var modelData
                        readonly property int target: row.index + modelData.step
                        width: 40
                        height: 40
                        opacity: target >= 0 && target < more.allTitles.length ? 1 : 0.3
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.step < 0 ? qsTr("Move Up") : qsTr("Move Down")
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: modelData.symbol
                            size: 22
                            color: more.theme.tint
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (target >= 0 && target < more.allTitles.length)
                                    more.moveRequested(row.index, target);
                            }
                        }
                    }
                }
            }
        }

        // A new list starts with no row marked.
        onCountChanged: currentIndex = -1

        Keys.onReturnPressed: if (!more.customizing && currentIndex >= 0) more.rowChosen(currentIndex)
        Keys.onSpacePressed: if (!more.customizing && currentIndex >= 0) more.rowChosen(currentIndex)
    }
}
