import QtQuick

// One row of a grid section: the model's items of this row at the places and sizes the
// model computed (its column count follows the window size).
Item {
    id: gridRow
    property QtObject collection
    property int row: -1
    // { count, itemWidth, itemHeight } of the row.
    property var details: ({})
    property Theme theme
    // The keyboard's column in this row, or -1.
    property int currentColumn: -1
    signal itemClicked(int column)
    signal contextMenuRequested(int column, real x, real y, Item source)

    height: details.itemHeight || 0

    function cellAt(column) {
        return cells.itemAt(column);
    }

    Repeater {
        id: cells
        model: gridRow.details.count || 0
        GridCell {
            id: cell
            required property int index
            // Re-read when the row's details change (a resize, a reload).
            readonly property var content: {
                gridRow.details;
                return gridRow.collection ? gridRow.collection.item(gridRow.row, index) : ({});
            }
            x: content.x || 0
            textScale: gridRow.theme.textScale
            width: content.width || 0
            height: content.height || 0
            title: content.title || ""
            subtitle: content.subtitle || ""
            artworkSource: content.imageSource || ""
            placeholderSymbol: content.symbol || "music.note"
            labelColor: gridRow.theme.label
            secondaryLabelColor: gridRow.theme.secondaryLabel
            artworkFillColor: gridRow.theme.fill
            placeholderColor: gridRow.theme.tertiaryLabel
            backgroundColor: gridRow.theme.background
            focusColor: gridRow.theme.tint
            activeFocusOnTab: false
            onClicked: gridRow.itemClicked(index)
            onContextMenuRequested: (x, y) => gridRow.contextMenuRequested(index, x, y, cell)

            Rectangle {
                anchors.fill: cell.artworkItem
                anchors.margins: -3
                radius: 8
                color: "transparent"
                border.width: 2
                border.color: gridRow.theme.tint
                visible: gridRow.currentColumn === cell.index
            }
        }
    }
}
