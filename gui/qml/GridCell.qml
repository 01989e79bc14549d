import QtQuick
import Orvane 1.0

// A cell of a grid: square artwork with rounded corners over a title and a secondary line.
// Pressing it highlights the artwork; it also defines Artwork, the rounded artwork of the
// other views (GridCell.Artwork).
Item {
    id: cell
    // How much larger than at the default text size its text draws.
    property real textScale: 1
    property string artworkSource
    // Drawn while there is no artwork.
    property string placeholderSymbol: "music.note"
    property string title
    // A pinned collection shows a small pin after its title.
    property bool pinned: false
    property string subtitle
    // Styled secondary text as runs ({ text } or { symbol }); used instead of `subtitle`.
    property var subtitleRuns: []
    property bool highlighted: area.pressed
    // Shown faded and inactive while something is presented over the grid.
    property bool dimmed: false
    property color labelColor: "#000000"
    property color secondaryLabelColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.6)
    property color pinColor: "#aeaeb2"
    property color artworkFillColor: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
    property color placeholderColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    property color backgroundColor: "#ffffff"
    property color focusColor: "#3a6fd8"
    readonly property alias artworkItem: artwork
    readonly property alias titleItem: titleLabel
    readonly property alias subtitleItem: subtitleLabel
    signal clicked()
    // Right click, press and hold, or the menu key; the point is in the cell's coordinates.
    signal contextMenuRequested(real x, real y)

    implicitWidth: 175
    implicitHeight: width + 8 + 2 * lineMetrics.height + 4
    enabled: !dimmed
    opacity: dimmed ? 0.4 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: cell.clicked()
    Keys.onSpacePressed: event => {
        if (!event.isAutoRepeat)
            cell.clicked();
    }
    Keys.onReturnPressed: cell.clicked()
    Keys.onEnterPressed: cell.clicked()
    Keys.onMenuPressed: cell.contextMenuRequested(width / 2, width / 2)

    FontMetrics {
        id: lineMetrics
        font.pixelSize: Math.round(15 * cell.textScale)
    }

    Artwork {
        id: artwork
        width: cell.width
        height: cell.width
        source: cell.artworkSource
        placeholderSymbol: cell.placeholderSymbol
        color: cell.artworkFillColor
        placeholderColor: cell.placeholderColor
        backgroundColor: cell.backgroundColor
        opacity: cell.highlighted ? 0.5 : 1
        scale: cell.highlighted ? 0.92 : 1

        Behavior on opacity {
            NumberAnimation { duration: 100 }
        }
        Behavior on scale {
            NumberAnimation { duration: 100 }
        }
    }

    Rectangle {
        anchors.fill: artwork
        anchors.margins: -3
        radius: artwork.radius + 3
        color: "transparent"
        border.width: 2
        border.color: cell.focusColor
        visible: cell.activeFocus
    }

    Row {
        id: titleRow
        y: artwork.height + 8
        spacing: 3

        Text {
            id: titleLabel
            width: Math.min(implicitWidth, cell.width - (pin.visible ? pin.width + titleRow.spacing : 0))
            text: cell.title
            color: cell.labelColor
            font.pixelSize: Math.round(15 * cell.textScale)
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        SymbolIcon {
            id: pin
            anchors.verticalCenter: titleLabel.verticalCenter
            name: "pin.fill"
            size: 13
            color: cell.pinColor
            visible: cell.pinned
        }
    }

    Text {
        id: subtitleLabel
        y: titleRow.y + lineMetrics.height + 4
        width: cell.width
        text: cell.subtitleRuns.length > 0 ? Symbols.richText(cell.subtitleRuns) : cell.subtitle
        textFormat: cell.subtitleRuns.length > 0 ? Text.RichText : Text.PlainText
        color: cell.secondaryLabelColor
        font.pixelSize: Math.round(15 * cell.textScale)
        elide: Text.ElideRight
        maximumLineCount: 1
        clip: true
    }

    MouseArea {
        id: area
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                cell.contextMenuRequested(mouse.x, mouse.y);
            else
                cell.clicked();
        }
        onPressAndHold: mouse => cell.contextMenuRequested(mouse.x, mouse.y)
    }

    // Artwork in a rounded square, with a placeholder symbol until an image has loaded. The
    // corners are painted in `backgroundColor`, which works with every scene graph backend.
    component Artwork: Rectangle {
        id: frame
        property string source
        property string placeholderSymbol
        property color placeholderColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
        property color backgroundColor: "#ffffff"
        readonly property bool loaded: image.status === Image.Ready
        readonly property int status: image.status

        radius: 8
        color: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)

        Image {
            id: image
            anchors.fill: parent
            source: frame.source
            sourceSize.width: Math.max(1, Math.ceil(width))
            sourceSize.height: Math.max(1, Math.ceil(height))
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: frame.loaded
        }
        SymbolIcon {
            anchors.centerIn: parent
            name: frame.placeholderSymbol
            size: Math.round(Math.min(frame.width, frame.height) * 0.45)
            color: frame.placeholderColor
            visible: !frame.loaded
        }
        Canvas {
            id: corners
            anchors.fill: parent
            visible: frame.loaded && frame.radius > 0
            onPaint: {
                const context = getContext("2d");
                context.reset();
                context.fillStyle = frame.backgroundColor;
                context.fillRule = Qt.OddEvenFill;
                context.beginPath();
                context.rect(0, 0, width, height);
                context.roundedRect(0, 0, width, height, frame.radius, frame.radius);
                context.fill();
            }
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            Connections {
                target: frame
                function onRadiusChanged() { corners.requestPaint(); }
                function onBackgroundColorChanged() { corners.requestPaint(); }
            }
        }
    }
}
