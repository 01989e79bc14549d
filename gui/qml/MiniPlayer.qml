import QtQuick

// What plays, above the tab bar, with a play and pause button.
Rectangle {
    id: player
    property string title
    property string subtitle
    property bool playing: false
    property Theme theme
    signal togglePlayback()

    height: theme.grown(60, 16 + 13)
    color: theme.bar

    Rectangle {
        width: parent.width
        height: 1
        color: player.theme.separator
    }
    Column {
        anchors.left: parent.left
        anchors.right: button.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        spacing: 2
        Text {
            width: parent.width
            text: player.title
            font.pixelSize: player.theme.fontSize(16)
            color: player.theme.label
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: player.subtitle
            font.pixelSize: player.theme.fontSize(13)
            color: player.theme.secondaryLabel
            elide: Text.ElideRight
        }
    }
    Item {
        id: button
        anchors.right: parent.right
        anchors.rightMargin: 8
        width: 48
        height: 48
        anchors.verticalCenter: parent.verticalCenter
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: player.playing ? qsTr("Pause") : qsTr("Play")
        SymbolIcon {
            anchors.centerIn: parent
            name: player.playing ? "pause.fill" : "play.fill"
            size: 30
            color: player.theme.label
        }
        MouseArea {
            anchors.fill: parent
            onClicked: player.togglePlayback()
        }
        Keys.onReturnPressed: player.togglePlayback()
        Keys.onSpacePressed: player.togglePlayback()
    }
}
