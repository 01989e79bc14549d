import QtQuick
import Orvane 1.0

// The head of an album or playlist: large artwork (a button, usually opening a menu), the
// title, a secondary button (the album artist) and a date line.
Item {
    id: view
    // How much larger than at the default text size its text draws.
    property real textScale: 1
    property string artworkSource
    property string placeholderSymbol: "music.note"
    property string title
    property string secondaryTitle
    // Playlists have no secondary button.
    property bool secondaryVisible: true
    // Off for an album whose songs are not in the library: grey and not clickable.
    property bool secondaryEnabled: true
    property string dateText
    property string dateSymbol: "calendar"
    property bool dimmed: false
    property real leftMargin: 16
    property real rightMargin: 16
    property real artworkSize: Math.min(260, width - leftMargin - rightMargin)
    property color labelColor: "#000000"
    property color secondaryLabelColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.6)
    property color tintColor: "#3a6fd8"
    property color dimmedColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    property color artworkFillColor: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
    property color placeholderColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    property color backgroundColor: "#ffffff"
    readonly property alias artworkButton: artworkButton
    readonly property alias titleItem: titleLabel
    readonly property alias secondaryButton: secondary
    readonly property alias dateItem: dateLabel
    signal artworkClicked()
    signal secondaryClicked()

    implicitWidth: 390
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: view.leftMargin
        y: 8
        width: view.width - view.leftMargin - view.rightMargin
        spacing: 4

        Item {
            id: artworkButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.artworkSize
            height: view.artworkSize + 12
            enabled: !view.dimmed
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: view.title
            Accessible.onPressAction: view.artworkClicked()
            Keys.onSpacePressed: event => {
                if (!event.isAutoRepeat)
                    view.artworkClicked();
            }
            Keys.onReturnPressed: view.artworkClicked()
            Keys.onEnterPressed: view.artworkClicked()

            GridCell.Artwork {
                id: artwork
                width: view.artworkSize
                height: view.artworkSize
                radius: 10
                source: view.artworkSource
                placeholderSymbol: view.placeholderSymbol
                color: view.artworkFillColor
                placeholderColor: view.placeholderColor
                backgroundColor: view.backgroundColor
                opacity: artworkArea.pressed ? 0.6 : 1
            }
            Rectangle {
                anchors.fill: artwork
                anchors.margins: -3
                radius: artwork.radius + 3
                color: "transparent"
                border.width: 2
                border.color: view.tintColor
                visible: artworkButton.activeFocus
            }
            MouseArea {
                id: artworkArea
                anchors.fill: artwork
                onClicked: view.artworkClicked()
            }
        }

        Text {
            id: titleLabel
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.title
            color: view.labelColor
            font.pixelSize: Math.round(20 * view.textScale)
            font.bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        ActionSupplementaryView.ActionButton {
            id: secondary
            textScale: view.textScale
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            visible: view.secondaryVisible && view.secondaryTitle.length > 0
            filled: false
            fontPixelSize: 17
            title: view.secondaryTitle
            enabled: view.secondaryEnabled && !view.dimmed
            tintColor: view.dimmed ? view.dimmedColor : view.tintColor
            disabledColor: view.dimmed ? view.dimmedColor : view.secondaryLabelColor
            onClicked: view.secondaryClicked()
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            visible: view.dateText.length > 0

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: view.dateSymbol
                size: 13
                color: view.secondaryLabelColor
                visible: view.dateSymbol.length > 0
            }
            Text {
                id: dateLabel
                anchors.verticalCenter: parent.verticalCenter
                text: view.dateText
                color: view.secondaryLabelColor
                font.pixelSize: Math.round(13 * view.textScale)
                textFormat: Text.PlainText
            }
        }
    }
}
