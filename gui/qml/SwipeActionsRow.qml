import QtQuick

// A list row that reveals the model's swipe actions: dragged from its leading edge it shows
// the leading actions at the left, from its trailing edge the trailing ones at the right,
// the first (outermost) action at the edge. Released past half its actions' width it stays
// open; a tap on an action runs it; a swipe past half the row runs the first action when
// the model allows a full swipe. The model's answer closes the row (or keeps it open).
Item {
    id: swipeRow
    property QtObject collection
    property int row: -1
    property Theme theme
    readonly property alias listRow: content
    // The shown side's actions: [{ title, symbol, color, destructive }].
    property var actions: []
    property bool leading: true
    property bool fullSwipe: false
    property real offset: 0
    property bool dragging: false
    // The offset when the current drag began.
    property real baseOffset: 0
    readonly property real buttonWidth: 74
    readonly property real openWidth: actions.length * buttonWidth
    readonly property bool open: offset !== 0 && !dragging

    height: content.height
    clip: true

    function close() {
        dragging = false;
        offset = 0;
    }
    function showOpen() {
        dragging = false;
        offset = leading ? openWidth : -openWidth;
    }
    function trigger(index) {
        if (collection)
            collection.performSwipeAction(row, index);
    }

    Behavior on offset {
        enabled: !swipeRow.dragging
        NumberAnimation {
            duration: 150
            easing.type: Easing.OutCubic
        }
    }

    // The revealed actions; each takes an equal share of the room the row left.
    Row {
        id: strip
        visible: swipeRow.offset !== 0 && swipeRow.actions.length > 0
        height: parent.height
        width: Math.abs(swipeRow.offset)
        x: swipeRow.leading ? 0 : parent.width - width
        layoutDirection: swipeRow.leading ? Qt.LeftToRight : Qt.RightToLeft
        Repeater {
            model: swipeRow.actions
            Rectangle {
                required property var modelData
                required property int index
                objectName: "swipeAction" + index
                width: strip.width / Math.max(1, swipeRow.actions.length)
                height: strip.height
                color: modelData.color
                clip: true
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: modelData.symbol
                        size: 22
                        color: "#ffffff"
                        visible: modelData.symbol.length > 0
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.title
                        font.pixelSize: swipeRow.theme.fontSize(13)
                        color: "#ffffff"
                        visible: text.length > 0
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: swipeRow.trigger(index)
                }
            }
        }
    }

    ListRow {
        id: content
        x: swipeRow.offset
        width: parent.width
        theme: swipeRow.theme
        swipeEnabled: swipeRow.collection !== null
        onSwipeBegan: dx => {
            if (swipeRow.offset !== 0) {
                // An open row follows the drag from where it is.
                swipeRow.baseOffset = swipeRow.offset;
                swipeRow.dragging = true;
                return;
            }
            const answer = swipeRow.collection.swipeActions(swipeRow.row, dx > 0);
            swipeRow.actions = answer.actions || [];
            swipeRow.fullSwipe = answer.fullSwipe || false;
            swipeRow.leading = dx > 0;
            swipeRow.baseOffset = 0;
            swipeRow.dragging = swipeRow.actions.length > 0;
        }
        onSwipeMoved: dx => {
            if (!swipeRow.dragging)
                return;
            const next = swipeRow.baseOffset + dx;
            swipeRow.offset = swipeRow.leading ? Math.min(swipeRow.width, Math.max(0, next))
                                               : Math.max(-swipeRow.width, Math.min(0, next));
        }
        onSwipeEnded: dx => {
            if (!swipeRow.dragging)
                return;
            const distance = Math.abs(swipeRow.offset);
            if (swipeRow.fullSwipe && distance > swipeRow.width / 2) {
                swipeRow.dragging = false;
                swipeRow.offset = swipeRow.leading ? swipeRow.width : -swipeRow.width;
                swipeRow.trigger(0);
            } else if (distance > swipeRow.openWidth / 2) {
                swipeRow.showOpen();
            } else {
                swipeRow.close();
            }
        }
    }

    Connections {
        target: swipeRow.collection
        ignoreUnknownSignals: true
        function onSwipeActionCompleted(row, done) {
            if (row !== swipeRow.row)
                return;
            if (done)
                swipeRow.close();
            else
                swipeRow.showOpen();
        }
        function onSwipeBegan(row) {
            if (row !== swipeRow.row)
                swipeRow.close();
        }
        function onModelReset() {
            swipeRow.close();
        }
    }
}
