import QtQuick

// The alphabetical strip at the trailing edge of a list: touching or dragging over a title
// picks it; the model decides where the list goes.
Item {
    id: sideIndex
    property var titles: []
    property Theme theme
    // The title last picked in this touch, or -1.
    property int picked: -1
    signal titlePicked(int index)

    implicitWidth: 20
    visible: titles.length > 0

    readonly property real entryHeight: Math.min(16, height / Math.max(1, titles.length))
    // Where the first title starts: the titles sit in the middle.
    readonly property real titlesTop: (height - titles.length * entryHeight) / 2

    Column {
        id: entries
        y: sideIndex.titlesTop
        Repeater {
            model: sideIndex.titles
            Text {
                required property string modelData
                width: sideIndex.width
                height: sideIndex.entryHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: modelData
                font.pixelSize: Math.min(11, sideIndex.entryHeight)
                font.weight: Font.DemiBold
                color: sideIndex.theme.tint
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        function pick(y) {
            const local = y - sideIndex.titlesTop;
            const index = Math.max(0, Math.min(sideIndex.titles.length - 1,
                                               Math.floor(local / sideIndex.entryHeight)));
            if (index === sideIndex.picked)
                return;
            sideIndex.picked = index;
            sideIndex.titlePicked(index);
        }
        onPressed: event => pick(event.y)
        onPositionChanged: event => {
            if (pressed)
                pick(event.y);
        }
        onReleased: sideIndex.picked = -1
        onCanceled: sideIndex.picked = -1
    }
}
