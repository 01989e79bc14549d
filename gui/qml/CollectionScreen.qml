import QtQuick
import QtQuick.Controls.Basic

// A collection screen as one list under a large title that scrolls with it. Its rows are
// the model's (see CollectionModel): headers drawn by their interface files, list rows with
// swipe actions, grid rows and sideways rows. Only the rows on screen (and a small margin)
// exist; the model is told which rows are visible, the list's size and its safe area.
//
// Gestures: a click selects, a right click or long press opens the context menu, a sideways
// drag on a list row reveals its swipe actions, the side index jumps. Keyboard: arrows move
// through rows and grid items, Return activates, Page Up/Down, Home/End.
ListView {
    id: list
    property QtObject collection
    property string title
    property Theme theme
    // True once the large title has scrolled under the navigation bar.
    readonly property bool largeTitleHidden: contentY - originY > 40
    // The keyboard's item in the current row (grid column, sideways item); 0 for list rows.
    property int currentColumn: 0
    readonly property alias sideIndex: sideIndex
    readonly property alias contextMenu: contextMenu

    model: collection
    clip: true
    focus: true
    activeFocusOnTab: true
    keyNavigationEnabled: false
    boundsBehavior: Flickable.StopAtBounds
    currentIndex: -1
    highlightMoveDuration: 0
    cacheBuffer: 320

    header: Item {
        width: list.width
        height: list.theme.grown(52, 32)
        Text {
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            text: list.title
            font.pixelSize: list.theme.fontSize(32)
            font.weight: Font.Bold
            color: list.theme.label
        }
    }

    delegate: Item {
        id: rowItem
        required property int index
        required property var model
        readonly property string kind: model.kind || ""
        // What a list row shows, for tools and tests.
        readonly property string title: model.title || ""
        readonly property string subtitle: model.subtitle || ""
        readonly property string imageSource: model.imageSource || ""
        readonly property Item content: loader.item

        width: ListView.view.width
        height: (loader.item ? loader.item.height : 0) + (model.spacingAfter || 0)

        Loader {
            id: loader
            width: parent.width
            sourceComponent: rowItem.kind === "list" ? listComponent
                           : rowItem.kind === "grid" ? gridComponent
                           : rowItem.kind === "sideways" ? sidewaysComponent
                           : rowItem.kind === "header" ? headerComponent : null
        }

        Component {
            id: listComponent
            SwipeActionsRow {
                id: swipe
                collection: list.collection
                row: rowItem.index
                theme: list.theme
                listRow.title: rowItem.title
                listRow.subtitle: rowItem.subtitle
                listRow.accessory: rowItem.model.accessory || ""
                listRow.imageSource: rowItem.imageSource
                listRow.symbol: rowItem.model.symbol || ""
                listRow.disclosure: rowItem.model.disclosure || false
                listRow.separatorAbove: rowItem.model.separatorAbove || false
                listRow.separatorBelow: rowItem.model.separatorBelow || false
                listRow.current: list.activeFocus && list.currentIndex === rowItem.index
                // The model's measured height; until a row has content, the default size's.
                listRow.height: rowItem.model.rowHeight || 64
                listRow.textLayout: rowItem.model.textLayout || ({})
                listRow.trailingInset: sideIndex.visible ? sideIndex.width : 0
                Component.onCompleted: if (list.collection) list.collection.placeItem(rowItem.index, 0, swipe.listRow)
                Connections {
                    target: swipe.listRow
                    function onClicked() {
                        if (swipe.offset !== 0) {
                            swipe.close();
                            return;
                        }
                        list.currentIndex = rowItem.index;
                        list.currentColumn = 0;
                        list.collection.select(rowItem.index);
                    }
                    function onContextMenuRequested(x, y) {
                        list.openContextMenu(rowItem.index, 0, x, y, swipe.listRow, rowItem.title);
                    }
                }
            }
        }
        Component {
            id: gridComponent
            GridRow {
                collection: list.collection
                row: rowItem.index
                details: rowItem.model.details
                theme: list.theme
                currentColumn: list.activeFocus && list.currentIndex === rowItem.index ? list.currentColumn : -1
                onItemClicked: column => {
                    list.currentIndex = rowItem.index;
                    list.currentColumn = column;
                    list.collection.selectItem(rowItem.index, column);
                }
                onContextMenuRequested: (column, x, y, source) =>
                    list.openContextMenu(rowItem.index, column, x, y, source, source.title)
            }
        }
        Component {
            id: sidewaysComponent
            SidewaysRow {
                width: rowItem.width
                collection: list.collection
                row: rowItem.index
                details: rowItem.model.details
                theme: list.theme
                keyItem: list.activeFocus && list.currentIndex === rowItem.index ? list.currentColumn : -1
                onItemClicked: item => {
                    list.currentIndex = rowItem.index;
                    list.currentColumn = item;
                    list.collection.selectItem(rowItem.index, item);
                }
                onContextMenuRequested: (item, x, y, source) =>
                    list.openContextMenu(rowItem.index, item, x, y, source, source.title)
            }
        }
        Component {
            id: headerComponent
            HeaderRow {
                collection: list.collection
                row: rowItem.index
                details: rowItem.model.details
                theme: list.theme
                trailingInset: sideIndex.visible ? sideIndex.width : 0
            }
        }
    }

    ScrollBar.vertical: ScrollBar {}

    Text {
        parent: list
        anchors.centerIn: parent
        visible: list.collection !== null && list.collection.loaded && list.count === 0
        text: qsTr("No Songs")
        font.pixelSize: list.theme.fontSize(20)
        font.weight: Font.DemiBold
        color: list.theme.secondaryLabel
    }

    SideIndex {
        id: sideIndex
        parent: list
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        width: 20
        z: 2
        titles: list.collection ? list.collection.indexTitles : []
        theme: list.theme
        onTitlePicked: index => list.collection.selectIndexTitle(index)
    }

    ContextMenuOverlay {
        id: contextMenu
        parent: list.Window.contentItem
        anchors.fill: parent
        collection: list.collection
        theme: list.theme
    }

    // (x, y) in `source`'s coordinates; the model is asked with the point in the item.
    function openContextMenu(row, item, x, y, source, fallbackTitle) {
        if (!collection)
            return;
        const answer = collection.contextMenu(row, item, x, y);
        if (!answer || (!answer.menu && !answer.hasPreview))
            return;
        const at = source.mapToItem(contextMenu, x, y);
        contextMenu.open(answer, fallbackTitle || "", at.x, at.y);
    }

    // --- Keyboard

    function isHeader(row) {
        return collection ? collection.itemCount(row) === 0 : true;
    }
    // The next row with items from `row` in direction `step`, or -1.
    function selectableFrom(row, step) {
        for (let r = row; r >= 0 && r < count; r += step) {
            if (!isHeader(r))
                return r;
        }
        return -1;
    }
    function moveTo(row, column) {
        if (row < 0)
            return;
        currentIndex = row;
        currentColumn = Math.max(0, Math.min(column, collection.itemCount(row) - 1));
        positionViewAtIndex(row, ListView.Contain);
    }
    function moveRows(step) {
        const start = currentIndex < 0 ? (step > 0 ? 0 : count - 1) : currentIndex + step;
        const next = selectableFrom(Math.max(0, Math.min(count - 1, start)), step);
        if (next >= 0)
            moveTo(next, currentIndex < 0 ? 0 : currentColumn);
    }
    function moveColumns(step) {
        if (currentIndex < 0)
            return;
        const items = collection.itemCount(currentIndex);
        const next = currentColumn + step;
        if (next >= 0 && next < items) {
            currentColumn = next;
        } else if (step > 0) {
            const row = selectableFrom(currentIndex + 1, 1);
            if (row >= 0)
                moveTo(row, 0);
        } else {
            const row = selectableFrom(currentIndex - 1, -1);
            if (row >= 0)
                moveTo(row, collection.itemCount(row) - 1);
        }
    }
    function page(step) {
        // About a screenful of rows, measured on the rows shown.
        const first = indexAt(width / 2, contentY + 1);
        const last = indexAt(width / 2, contentY + height - 1);
        const rows = Math.max(1, (first >= 0 && last >= first) ? last - first : 10);
        const start = Math.max(0, Math.min(count - 1, (currentIndex < 0 ? 0 : currentIndex) + step * rows));
        let next = selectableFrom(start, step);
        if (next < 0)
            next = selectableFrom(start, -step);
        moveTo(next, 0);
    }
    function activate() {
        if (currentIndex >= 0 && collection)
            collection.selectItem(currentIndex, currentColumn);
    }

    Keys.onPressed: event => {
        if (!collection || count === 0)
            return;
        switch (event.key) {
        case Qt.Key_Down:
            moveRows(1);
            break;
        case Qt.Key_Up:
            moveRows(-1);
            break;
        case Qt.Key_Right:
            moveColumns(1);
            break;
        case Qt.Key_Left:
            moveColumns(-1);
            break;
        case Qt.Key_PageDown:
            page(1);
            break;
        case Qt.Key_PageUp:
            page(-1);
            break;
        case Qt.Key_Home:
            moveTo(selectableFrom(0, 1), 0);
            positionViewAtBeginning();
            break;
        case Qt.Key_End:
            moveTo(selectableFrom(count - 1, -1), 0);
            break;
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            activate();
            break;
        case Qt.Key_Menu:
            if (currentIndex >= 0) {
                const row = itemAtIndex(currentIndex);
                if (row)
                    openContextMenu(currentIndex, currentColumn, row.width / 2, row.height / 2, row, row.title);
            }
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    // --- What the model is told

    function reportVisibleRows() {
        if (!collection)
            return;
        let first = indexAt(width / 2, contentY + 1);
        let last = indexAt(width / 2, contentY + height - 1);
        if (first < 0 && count > 0)
            first = 0;
        if (last < 0)
            last = count - 1;
        collection.reportVisibleRows(first, last);
        keepPosition();
    }
    // The model keeps where the user left each screen's list: it shows there again after a
    // pop or a change of tab.
    function keepPosition() {
        if (!collection || model !== collection)
            return;
        const row = indexAt(width / 2, contentY + 1);
        const item = row >= 0 ? itemAtIndex(row) : null;
        if (item)
            collection.keepPosition(row, contentY - item.y);
        else
            collection.keepPosition(-1, contentY - originY);
    }
    function restorePosition() {
        if (!collection || model !== collection)
            return;
        const row = collection.keptRow;
        let y = originY + Math.max(0, collection.keptOffset);
        if (row >= 0 && row < count) {
            positionViewAtIndex(row, ListView.Beginning);
            const item = itemAtIndex(row);
            if (item)
                y = item.y + collection.keptOffset;
        }
        contentY = Math.max(originY, Math.min(y, originY + contentHeight - height));
        keepPosition();
    }
    function reportSize() {
        if (!collection)
            return;
        collection.reportSize(width, height);
        // The list sits between the bars, clear of the window's edges.
        collection.reportSafeArea(0, 0, 0, 0);
    }

    onContentYChanged: Qt.callLater(reportVisibleRows)
    onHeightChanged: {
        reportSize();
        Qt.callLater(reportVisibleRows);
    }
    onCountChanged: Qt.callLater(reportVisibleRows)
    onWidthChanged: reportSize()
    onCollectionChanged: {
        currentIndex = -1;
        currentColumn = 0;
        reportSize();
    }
    onModelChanged: restorePosition()
    Component.onCompleted: reportSize()

    function followScrollRequest() {
        if (!collection)
            return;
        if (collection.scrollTarget < 0)
            positionViewAtBeginning();
        else
            positionViewAtIndex(collection.scrollTarget, ListView.Beginning);
    }

    // A reset keeps the place the user scrolled to.
    property real keptContentY: 0
    Connections {
        target: list.collection
        ignoreUnknownSignals: true
        function onModelAboutToBeReset() { list.keptContentY = list.contentY; }
        function onModelReset() {
            list.contentY = Math.min(list.keptContentY,
                                     Math.max(list.originY, list.contentHeight - list.height + list.originY));
            if (list.currentIndex >= list.count)
                list.currentIndex = -1;
        }
        function onScrollRequested() {
            list.followScrollRequest();
            // Rows made on the way have their real heights only now: place again.
            Qt.callLater(list.followScrollRequest);
        }
    }
}
