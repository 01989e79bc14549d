import QtQuick

// A row of a list: the 48-point artwork (or its placeholder symbol), a title over a
// secondary line, and a trailing text such as a duration. A line separates it from the row
// above, except at the top of a section.
Rectangle {
    id: row
    property string title
    property string subtitle
    property string accessory
    property string imageSource
    property string symbol
    property bool disclosure: false
    property bool firstInSection: false
    property bool current: false
    property Theme theme
    signal clicked()
    signal pressAndHold()

    height: 64
    color: mouse.pressed ? theme.pressed : (current && activeFocus ? theme.fill : "transparent")

    readonly property int margin: 16

    Rectangle {
        x: texts.x
        width: parent.width - x
        height: 1
        color: row.theme.separator
        visible: !row.firstInSection
    }

    Rectangle {
        id: artwork
        x: row.margin
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 4
        color: row.theme.fill

        SymbolIcon {
            anchors.centerIn: parent
            name: row.symbol
            size: 26
            color: row.theme.tertiaryLabel
            visible: cover.status !== Image.Ready && row.symbol.length > 0
        }
        Image {
            id: cover
            anchors.fill: parent
            source: row.imageSource
            sourceSize: Qt.size(96, 96)
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            smooth: true
            visible: status === Image.Ready
        }
    }

    Column {
        id: texts
        anchors.left: artwork.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            width: parent.width
            text: row.title
            font.pixelSize: 16
            color: row.theme.label
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: row.subtitle
            font.pixelSize: 14
            color: row.theme.secondaryLabel
            elide: Text.ElideRight
            visible: text.length > 0
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: row.margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.accessory
            font.pixelSize: 15
            color: row.theme.secondaryLabel
            visible: text.length > 0
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 20
            color: row.theme.tertiaryLabel
            visible: row.disclosure
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: event => {
            if (event.button === Qt.RightButton)
                row.pressAndHold();
            else
                row.clicked();
        }
        onPressAndHold: row.pressAndHold()
    }
}
