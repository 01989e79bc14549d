import QtQuick

// One page of the now playing bar: artwork, title, artist and a play/pause button on a
// floating card. A press shrinks the card slightly; what a tap or a hold means is decided by
// whoever listens to the signals, who may call cancelTracking() so that the release that
// follows a hold is not also a tap.
Item {
    id: bar
    // How much larger than at the default text size its text draws.
    property real textScale: 1
    property string artworkSource
    property string placeholderSymbol: "music.note"
    property string title
    property string subtitle
    // Shows the pause symbol while playing, the play symbol otherwise.
    property bool playing: false
    property string playSymbol: "play.fill"
    property string pauseSymbol: "pause.fill"
    property bool highlighted: area.pressed && !trackingCancelled
    // Dark appearance deepens the card's shadow.
    property bool darkAppearance: false
    property color backgroundColor: "#f9f9f9"
    property color labelColor: "#000000"
    property color secondaryLabelColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.6)
    property color pressedFillColor: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
    property color artworkFillColor: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
    property color placeholderColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    property color focusColor: "#3a6fd8"
    property bool trackingCancelled: false
    readonly property alias cardItem: card
    readonly property alias playButton: playButton
    readonly property alias titleItem: titleLabel
    readonly property alias subtitleItem: subtitleLabel
    readonly property alias playIcon: playIcon
    signal pressStarted()
    signal pressEnded()
    signal tapped()
    signal playPauseClicked()

    // Ends the current press without a tap.
    function cancelTracking() {
        trackingCancelled = true;
    }

    // Two one-line labels with fixed gaps, the height the bar is given.
    implicitWidth: 390
    implicitHeight: 8 + titleMetrics.height + 4 + subtitleMetrics.height + 8
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title.length > 0 ? title + ", " + subtitle : subtitle
    Accessible.onPressAction: bar.tapped()
    Keys.onSpacePressed: event => {
        if (!event.isAutoRepeat)
            bar.tapped();
    }
    Keys.onReturnPressed: bar.tapped()
    Keys.onEnterPressed: bar.tapped()

    FontMetrics {
        id: titleMetrics
        font: titleLabel.font
    }
    FontMetrics {
        id: subtitleMetrics
        font: subtitleLabel.font
    }

    Rectangle {
        id: shadow
        anchors.fill: card
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: card.radius + 1
        color: "#000000"
        opacity: (bar.darkAppearance ? 0.8 : 0.2) * 0.5
        scale: card.scale
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 12
        color: bar.backgroundColor
        border.width: bar.activeFocus ? 2 : 0
        border.color: bar.focusColor
        scale: bar.highlighted ? 0.97 : 1

        Behavior on scale {
            NumberAnimation {
                duration: 150
                easing.type: bar.highlighted ? Easing.InQuad : Easing.OutBack
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: bar.pressedFillColor
            opacity: bar.highlighted ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: 150 }
            }
        }

        MouseArea {
            id: area
            anchors.fill: parent
            onPressed: {
                bar.trackingCancelled = false;
                bar.pressStarted();
            }
            onReleased: bar.pressEnded()
            onCanceled: bar.pressEnded()
            onClicked: {
                if (!bar.trackingCancelled)
                    bar.tapped();
            }
        }

        GridCell.Artwork {
            id: artwork
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 6
            source: bar.artworkSource
            placeholderSymbol: bar.placeholderSymbol
            color: bar.artworkFillColor
            placeholderColor: bar.placeholderColor
            backgroundColor: bar.backgroundColor
        }

        Column {
            anchors.left: artwork.right
            anchors.leftMargin: 12
            anchors.right: playButton.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                id: titleLabel
                width: parent.width
                text: bar.title
                color: bar.labelColor
                font.pixelSize: Math.round(16 * bar.textScale)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Text {
                id: subtitleLabel
                width: parent.width
                text: bar.subtitle
                color: bar.secondaryLabelColor
                font.pixelSize: Math.round(15 * bar.textScale)
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
        }

        Item {
            id: playButton
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: bar.playing ? qsTr("Pause") : qsTr("Play")
            Accessible.onPressAction: bar.playPauseClicked()
            Keys.onSpacePressed: event => {
                if (!event.isAutoRepeat)
                    bar.playPauseClicked();
            }
            Keys.onReturnPressed: bar.playPauseClicked()
            Keys.onEnterPressed: bar.playPauseClicked()

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: bar.pressedFillColor
                visible: playArea.pressed || playButton.activeFocus
                border.width: playButton.activeFocus ? 2 : 0
                border.color: bar.focusColor
            }
            SymbolIcon {
                id: playIcon
                anchors.centerIn: parent
                name: bar.playing ? bar.pauseSymbol : bar.playSymbol
                size: 30
                color: bar.labelColor
            }
            MouseArea {
                id: playArea
                anchors.fill: parent
                onClicked: bar.playPauseClicked()
            }
        }
    }
}
