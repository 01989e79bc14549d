import QtQuick

// A row of a list: the 48-point artwork (or its placeholder symbol), a title over a
// secondary line, and a trailing text such as a duration. The model decides which lines
// separate it from its neighbours (by default none above the first row of a section).
//
// A sideways drag reports swipe signals (the row does not move itself); a right click or a
// long press asks for the context menu at the point pressed.
Rectangle {
    id: row
    property string title
    property string subtitle
    property string accessory
    property string imageSource
    property string symbol
    property bool disclosure: false
    property bool firstInSection: false
    property bool separatorAbove: !firstInSection
    property bool separatorBelow: false
    property bool current: false
    // The fonts the model measures the texts in and the room between them (the model's
    // textLayout); without them a subtitle row's: body over subheadline.
    property var textLayout: ({})
    // Whether a sideways drag is reported as a swipe.
    property bool swipeEnabled: false
    property Theme theme
    signal clicked()
    signal pressAndHold()
    // x, y in the row's coordinates.
    signal contextMenuRequested(real x, real y)
    // dx: how far the pointer moved sideways since the press.
    signal swipeBegan(real dx)
    signal swipeMoved(real dx)
    signal swipeEnded(real dx)

    height: 64
    // Opaque, so that swipe actions show only where the row has moved away.
    color: mouse.pressed && !mouse.swiping ? theme.pressed : (current ? theme.fill : theme.background)

    // Room before the artwork and after the trailing text.
    property int margin: 16
    // Room the list keeps clear at the trailing edge (its side index), past the margin.
    property real trailingInset: 0
    readonly property alias accessoryItem: accessoryLabel

    Rectangle {
        x: texts.x
        width: parent.width - x
        height: 1
        color: row.theme.separator
        visible: row.separatorAbove
    }
    Rectangle {
        x: texts.x
        anchors.bottom: parent.bottom
        width: parent.width - x
        height: 1
        color: row.theme.separator
        visible: row.separatorBelow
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
        spacing: row.textLayout.spacing ?? 3
        Text {
            objectName: "rowTitle"
            width: parent.width
            text: row.title
            font.pixelSize: row.textLayout.titleSize || row.theme.fontSize(17)
            font.weight: row.textLayout.titleWeight || Font.Normal
            color: row.theme.label
            elide: Text.ElideRight
        }
        Text {
            objectName: "rowSubtitle"
            width: parent.width
            text: row.subtitle
            font.pixelSize: row.textLayout.subtitleSize || row.theme.fontSize(15)
            font.weight: row.textLayout.subtitleWeight || Font.Normal
            color: row.theme.secondaryLabel
            elide: Text.ElideRight
            visible: text.length > 0
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: row.margin + row.trailingInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            id: accessoryLabel
            anchors.verticalCenter: parent.verticalCenter
            text: row.accessory
            font.pixelSize: row.theme.fontSize(15)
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
        // Scene x at the press: the row may move while it is swiped.
        property real startX: 0
        property real lastDx: 0
        property bool swiping: false
        // Once a swipe starts the list must not take the drag for scrolling.
        preventStealing: swiping

        function sceneX(event) {
            return mapToItem(null, event.x, event.y).x;
        }

        onPressed: event => {
            startX = sceneX(event);
            lastDx = 0;
            swiping = false;
        }
        onPositionChanged: event => {
            if (!(pressedButtons & Qt.LeftButton))
                return;
            lastDx = sceneX(event) - startX;
            if (!swiping && row.swipeEnabled && Math.abs(lastDx) > 12) {
                swiping = true;
                row.swipeBegan(lastDx);
            }
            if (swiping)
                row.swipeMoved(lastDx);
        }
        onReleased: {
            if (swiping)
                row.swipeEnded(lastDx);
        }
        onCanceled: {
            if (swiping)
                row.swipeEnded(lastDx);
            swiping = false;
        }
        onClicked: event => {
            if (swiping) {
                swiping = false;
                return;
            }
            if (event.button === Qt.RightButton)
                row.contextMenuRequested(event.x, event.y);
            else
                row.clicked();
        }
        onPressAndHold: event => {
            if (swiping)
                return;
            row.pressAndHold();
            row.contextMenuRequested(event.x, event.y);
        }
    }
}
