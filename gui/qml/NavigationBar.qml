import QtQuick

// The bar above a screen: a back button when the stack allows one, the title once the
// screen's large title has scrolled away, and an optional text button at the trailing end.
Rectangle {
    id: bar
    property string title
    property bool showsTitle: false
    property bool canGoBack: false
    property Theme theme
    // The trailing button's text ("Edit"); empty shows none.
    property string trailingText
    signal back()
    signal trailingClicked()

    height: theme.grown(44, 17)
    color: showsTitle ? theme.bar : theme.background

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: bar.theme.separator
        visible: bar.showsTitle
    }

    Text {
        objectName: "barTitle"
        anchors.centerIn: parent
        text: bar.title
        font.pixelSize: bar.theme.fontSize(17)
        font.weight: Font.DemiBold
        color: bar.theme.label
        opacity: bar.showsTitle ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    Item {
        id: backButton
        visible: bar.canGoBack
        width: 88
        height: parent.height
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Back")
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            name: "chevron.left"
            size: 28
            color: bar.theme.tint
        }
        MouseArea {
            anchors.fill: parent
            onClicked: bar.back()
        }
        Keys.onReturnPressed: bar.back()
        Keys.onSpacePressed: bar.back()
    }

    Item {
        id: trailingButton
        visible: bar.trailingText.length > 0
        anchors.right: parent.right
        width: trailingLabel.width + 32
        height: parent.height
        activeFocusOnTab: visible
        Accessible.role: Accessible.Button
        Accessible.name: bar.trailingText
        Text {
            id: trailingLabel
            anchors.centerIn: parent
            text: bar.trailingText
            font.pixelSize: bar.theme.fontSize(17)
            font.weight: Font.DemiBold
            color: bar.theme.tint
        }
        MouseArea {
            anchors.fill: parent
            onClicked: bar.trailingClicked()
        }
        Keys.onReturnPressed: bar.trailingClicked()
        Keys.onSpacePressed: bar.trailingClicked()
    }
}
