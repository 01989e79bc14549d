import QtQuick

// The arrow of a popover card, standing out from the card's edge towards what presented it.
// `placement` is PresentationModel.placeBeside's answer; the arrow follows `card` (a sibling)
// wherever it is drawn.
Item {
    id: arrow
    property var placement: null
    property Item card
    property color color
    readonly property real depth: placement ? placement.arrowDepth : 0
    // Where it points: "up", "down", "left" or "right".
    readonly property string direction: placement ? placement.arrow : "up"
    readonly property bool vertical: direction === "up" || direction === "down"
    readonly property real offset: placement ? placement.arrowOffset : 0
    // The tip, in the parent's coordinates.
    readonly property point tip: {
        if (!card)
            return Qt.point(0, 0);
        switch (direction) {
        case "down":
            return Qt.point(card.x + offset, card.y + card.height + depth);
        case "left":
            return Qt.point(card.x - depth, card.y + offset);
        case "right":
            return Qt.point(card.x + card.width + depth, card.y + offset);
        }
        return Qt.point(card.x + offset, card.y - depth);
    }

    visible: placement !== null && card !== null
    width: vertical ? 2 * depth : depth
    height: vertical ? depth : 2 * depth
    x: direction === "right" ? tip.x - depth : (direction === "left" ? tip.x : tip.x - depth)
    y: direction === "down" ? tip.y - depth : (direction === "up" ? tip.y : tip.y - depth)
    clip: true

    // A square turned on its corner, centred on the card's edge: the half outside shows.
    Rectangle {
        width: arrow.depth * Math.SQRT2
        height: width
        rotation: 45
        color: arrow.color
        x: (arrow.direction === "right" ? 0 : arrow.depth) - width / 2
        y: (arrow.direction === "down" ? 0 : arrow.depth) - height / 2
    }
}
