import QtQuick

// The tab bar: a symbol and a title per tab, the selected one in the tint colour.
Rectangle {
    id: strip
    property var titles: []
    property var symbols: []
    property int selectedIndex: -1
    property Theme theme
    signal tabClicked(int index)

    height: theme.grown(56, 10)
    color: theme.bar

    Rectangle {
        width: parent.width
        height: 1
        color: strip.theme.separator
    }

    Row {
        anchors.fill: parent
        anchors.topMargin: 1
        Repeater {
            model: strip.titles.length
            delegate: Item {
                id: tab
                required property int index
                readonly property bool selected: index === strip.selectedIndex
                width: strip.width / Math.max(1, strip.titles.length)
                height: strip.height - 1
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: strip.titles[index]

                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    name: strip.symbols[tab.index] || ""
                    size: 26
                    color: tab.selected ? strip.theme.tint : strip.theme.secondaryLabel
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 34
                    text: strip.titles[tab.index]
                    font.pixelSize: strip.theme.fontSize(10)
                    font.weight: Font.Medium
                    color: tab.selected ? strip.theme.tint : strip.theme.secondaryLabel
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: strip.tabClicked(tab.index)
                }
                Keys.onReturnPressed: strip.tabClicked(tab.index)
                Keys.onSpacePressed: strip.tabClicked(tab.index)
            }
        }
    }
}
