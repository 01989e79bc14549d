import QtQuick

// A section that scrolls sideways: columns of the model's items, side by side, each column
// made only while it is on screen.
ListView {
    id: sideways
    property QtObject collection
    property int row: -1
    // { columns, perColumn, count, itemWidth, itemHeight, columnStep, firstX, height }.
    property var details: ({})
    property Theme theme
    // The keyboard's item in this section, or -1.
    property int keyItem: -1
    signal itemClicked(int item)
    signal contextMenuRequested(int item, real x, real y, Item source)

    orientation: ListView.Horizontal
    height: details.height || 0
    model: details.columns || 0
    leftMargin: details.firstX || 0
    rightMargin: details.firstX || 0
    spacing: Math.max(0, (details.columnStep || 0) - (details.itemWidth || 0))
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.HorizontalFlick

    onKeyItemChanged: {
        if (keyItem >= 0 && details.perColumn > 0)
            positionViewAtIndex(Math.floor(keyItem / details.perColumn), ListView.Contain);
    }

    delegate: Item {
        id: column
        required property int index
        width: sideways.details.itemWidth || 0
        height: sideways.height

        Repeater {
            model: Math.max(0, Math.min(sideways.details.perColumn,
                                        sideways.details.count - column.index * sideways.details.perColumn))
            ListRow {
                id: entry
                required property int index
                readonly property int item: column.index * sideways.details.perColumn + index
                objectName: "item" + item
                readonly property var content: {
                    sideways.details;
                    return sideways.collection ? sideways.collection.item(sideways.row, item) : ({});
                }
                y: content.y || 0
                width: column.width
                height: content.height || 0
                // The model's frame already keeps the margins.
                margin: 0
                title: content.title || ""
                subtitle: content.subtitle || ""
                accessory: content.accessory || ""
                imageSource: content.imageSource || ""
                symbol: content.symbol || ""
                disclosure: content.disclosure || false
                textLayout: content.textLayout || ({})
                separatorAbove: index > 0
                current: sideways.keyItem === item
                theme: sideways.theme
                onClicked: sideways.itemClicked(item)
                onContextMenuRequested: (x, y) => sideways.contextMenuRequested(item, x, y, entry)
            }
        }
    }
}
