import QtQuick
import QtTest
import "qrc:/qml"

// A collection screen of the model drawn by CollectionScreen: "Songs" (a list with swipe
// actions, rows 1-40 under the header at row 0), "Albums" (a grid of 7 under a one-button
// header at row 41) and "Picks" (5 items in sideways columns of 2 under a header). What a
// gesture did is read from the model's screen (`probe.events()`).
TestCase {
    id: test
    name: "Collections"
    when: windowShown
    visible: true
    width: 390
    height: 844

    readonly property int songsHeaderRow: 0
    readonly property int albumsHeaderRow: 41
    readonly property int firstGridRow: 42

    Theme {
        id: testTheme
    }

    Component {
        id: screenComponent
        CollectionScreen {
            collection: probe.collection
            title: "Collections"
            theme: testTheme
        }
    }

    function open(content, width, height) {
        probe.show(content, width, height);
        const screen = createTemporaryObject(screenComponent, test, {width: width, height: height});
        verify(screen);
        tryVerify(() => screen.collection !== null && screen.collection.loaded && screen.count > 0, 5000,
                  "the model's rows are shown");
        probe.clearEvents();
        return screen;
    }

    function rowAt(screen, index) {
        screen.positionViewAtIndex(index, ListView.Contain);
        tryVerify(() => screen.itemAtIndex(index) !== null && screen.itemAtIndex(index).content !== null,
                  5000, "row " + index + " is made");
        return screen.itemAtIndex(index);
    }

    function lastRow(screen) {
        return screen.count - 1;
    }

    function test_gridFollowsTheWindowSize_data() {
        return [
            {tag: "phone portrait", width: 390, height: 844, columns: 2, itemWidth: 175},
            // A pad filling its screen in landscape: the model's count and size.
            {tag: "wide window", width: 1280, height: 800, columns: -1, itemWidth: -1}
        ];
    }

    function test_gridFollowsTheWindowSize(data) {
        const screen = open("mixed", data.width, data.height);
        const columns = data.columns > 0 ? data.columns : probe.columnCount();
        const itemWidth = data.itemWidth > 0 ? data.itemWidth : probe.gridItemWidth();
        if (data.columns < 0)
            compare(columns, 6, "a pad in landscape shows 6 columns");
        compare(probe.columnCount(), columns);

        const row = rowAt(screen, firstGridRow);
        compare(row.kind, "grid");
        const grid = row.content;
        compare(grid.details.count, columns);
        for (let column = 0; column < columns; ++column) {
            const cell = grid.cellAt(column);
            fuzzyCompare(cell.width, itemWidth, 0.01);
            fuzzyCompare(cell.x, grid.cellAt(0).x + column * (itemWidth + 8), 0.01);
            compare(cell.title, "Albums 0" + column);
        }
        // Seven albums: full rows, then the rest.
        const rows = Math.ceil(7 / columns);
        const last = rowAt(screen, firstGridRow + rows - 1);
        compare(last.kind, "grid");
        compare(last.content.details.count, 7 - (rows - 1) * columns);
        compare(rowAt(screen, firstGridRow + rows).kind, "header");

        mouseClick(last.content.cellAt(0));
        compare(probe.events(), ["select Albums/" + (rows - 1) * columns]);
    }

    function test_resizingChangesTheColumns() {
        const screen = open("mixed", 390, 844);
        compare(rowAt(screen, firstGridRow).content.details.count, 2);
        probe.resizeWindow(1280, 800);
        screen.width = 1280;
        screen.height = 800;
        tryVerify(() => rowAt(screen, firstGridRow).content.details.count === 6, 5000,
                  "six columns after the window widened");
        fuzzyCompare(rowAt(screen, firstGridRow).content.cellAt(5).width, probe.gridItemWidth(), 0.01);
    }

    function test_sectionsDrawTheirHeadersAndKinds() {
        const screen = open("mixed", 390, 844);
        const songsHeader = rowAt(screen, songsHeaderRow);
        compare(songsHeader.kind, "header");
        compare(songsHeader.content.details.component, "SectionHeader");
        compare(songsHeader.content.view.title, "Songs");

        const first = rowAt(screen, 1);
        compare(first.kind, "list");
        compare(first.title, "Songs 00");
        compare(first.content.listRow.accessory, "3:00");
        // No line above the first row of a section; one above every other row.
        compare(first.content.listRow.separatorAbove, false);
        compare(rowAt(screen, 2).content.listRow.separatorAbove, true);

        const action = rowAt(screen, albumsHeaderRow);
        compare(action.content.details.component, "SingleActionHeaderView");
        compare(action.content.view.primaryTitle, "Shuffle All");
        compare(action.content.view.text, "7 albums");
        // Raised by 8 points over the room above it.
        compare(action.content.view.parent.y, -8);
        // A grid cell's own picture is drawn; the others show their placeholder.
        const albums = rowAt(screen, firstGridRow).content;
        verify(albums.cellAt(0).artworkSource.startsWith("image://artwork/"));
        tryVerify(() => albums.cellAt(0).artworkItem.loaded, 5000, "the picture loads");
        compare(albums.cellAt(1).artworkSource, "");
        mouseClick(action.content.view.primaryButton);
        compare(probe.events(), ["header Shuffle All"]);

        const picksHeader = rowAt(screen, lastRow(screen) - 1);
        compare(picksHeader.content.view.title, "Picks");
        const picks = rowAt(screen, lastRow(screen));
        compare(picks.kind, "sideways");
        const sideways = picks.content;
        compare(sideways.details.columns, 3);
        compare(sideways.details.perColumn, 2);
        // One column per screen width on a phone, 64 points per item.
        sideways.positionViewAtIndex(1, ListView.Beginning);
        tryVerify(() => sideways.itemAtIndex(1) !== null);
        const column = sideways.itemAtIndex(1);
        fuzzyCompare(column.width, 390 - 32, 0.01);
        const entry = findChild(sideways, "item3");
        compare(entry.title, "Picks 03");
        compare(entry.y, 64);
        mouseClick(entry);
        compare(probe.events(), ["header Shuffle All", "select Picks/3"]);
    }

    function test_emptySectionsAndScreenHeaders() {
        const screen = open("sparse", 390, 844);
        verify(!screen.sideIndex.visible, "no index titles, no index");
        const kinds = [];
        for (let row = 0; row < screen.count; ++row)
            kinds.push(rowAt(screen, row).kind);
        // The screen's header, the empty section's header, the grid's header, two grid rows,
        // the bar at the bottom of the grid.
        compare(kinds, ["header", "header", "header", "grid", "grid", "header"]);
        const bottom = rowAt(screen, 5).content;
        compare(bottom.details.component, "ActionSupplementaryView");
        compare(bottom.view.primaryTitle, "New Playlist");
        const top = rowAt(screen, 0).content;
        compare(top.details.component, "SecondaryActionSupplementaryView");
        compare(top.view.parent.y, -8);
        compare(top.view.primaryTitle, "Display");
        compare(top.view.secondaryTitle, "Options");
        compare(rowAt(screen, 1).content.view.title, "Songs");
        compare(rowAt(screen, 2).content.view.title, "Albums");
        compare(rowAt(screen, 4).content.details.count, 1);
        mouseClick(top.view.secondaryButton);
        mouseClick(bottom.view.primaryButton);
        compare(probe.events(), ["header Options", "header New Playlist"]);

        // The keyboard passes over headers.
        probe.clearEvents();
        screen.forceActiveFocus();
        keyClick(Qt.Key_Down);
        compare(screen.currentIndex, 3);
        keyClick(Qt.Key_Up);
        compare(screen.currentIndex, 3);
        keyClick(Qt.Key_Return);
        compare(probe.events(), ["select Albums/0"]);
    }

    function test_sideIndexJumpsToTheSection_data() {
        return [
            {tag: "albums", title: "A", row: 41},
            {tag: "songs", title: "S", row: 0},
            {tag: "picks", title: "P", row: -1}
        ];
    }

    function test_sideIndexJumpsToTheSection(data) {
        const screen = open("mixed", 390, 844);
        const index = screen.sideIndex;
        compare(index.titles, ["S", "A", "P"]);
        // Start away from the top, so that going to "S" is a move too.
        screen.positionViewAtIndex(20, ListView.Beginning);
        const position = index.titles.indexOf(data.title);
        mouseClick(index, index.width / 2, index.titlesTop + (position + 0.5) * index.entryHeight);
        const target = data.row < 0 ? lastRow(screen) - 1 : data.row;
        tryCompare(screen.collection, "scrollTarget", target);
        tryVerify(() => {
            const row = screen.itemAtIndex(target);
            return row !== null && row.y >= screen.contentY - 1 && row.y + row.height <= screen.contentY + screen.height + 1;
        }, 5000, "the section's header is on screen");
        // At the top, unless the list has too little below it to scroll that far.
        if (data.row >= 0)
            tryVerify(() => Math.abs(screen.itemAtIndex(target).y - screen.contentY) < 1 || screen.atYEnd,
                      5000, "the section starts at the top");
    }

    // The first row drawn by `component` ("list" for list rows).
    function rowOf(screen, component) {
        for (let row = 0; row < screen.count; ++row) {
            const item = rowAt(screen, row);
            if (component === "list" ? item.kind === "list"
                                     : item.kind === "header" && item.content.details.component === component)
                return item;
        }
        fail("no row drawn by " + component);
    }

    // What sits at a row's trailing edge: a list row's duration, a screen header's Options
    // button, a section header's title, a one-button header's summary.
    function test_sideIndexLeavesTrailingContentUncovered_data() {
        const accessory = row => row.content.listRow.accessoryItem;
        const options = row => row.content.view.secondaryButton;
        const title = row => row.content.view.titleItem;
        const summary = row => row.content.view.textItem;
        return [
            {tag: "list row, with an index", content: "mixed", component: "list", part: accessory, text: "3:00", indexed: true},
            {tag: "list row, without one", content: "long", component: "list", part: accessory, text: "3:00", indexed: false},
            {tag: "Options, with an index", content: "sparse indexed", component: "SecondaryActionSupplementaryView", part: options, indexed: true},
            {tag: "Options, without one", content: "sparse", component: "SecondaryActionSupplementaryView", part: options, indexed: false},
            {tag: "section header", content: "mixed", component: "SectionHeader", part: title, text: "Songs", indexed: true},
            {tag: "one-button header", content: "mixed", component: "SingleActionHeaderView", part: summary, text: "7 albums", indexed: true}
        ];
    }

    function test_sideIndexLeavesTrailingContentUncovered(data) {
        const screen = open(data.content, 390, 844);
        const index = screen.sideIndex;
        compare(index.visible, data.indexed);
        const part = data.part(rowOf(screen, data.component));
        verify(part.visible && part.width > 0);
        if (data.text)
            compare(part.text, data.text);
        const right = part.mapToItem(screen, part.width, 0).x;
        if (data.indexed) {
            verify(index.width > 0);
            verify(right <= index.mapToItem(screen, 0, 0).x,
                   data.tag + " ends at " + right + ", left of the index at " + index.x);
        } else {
            // Nothing to keep clear of: the row's own 16-point margin.
            fuzzyCompare(right, screen.width - 16, 0.5);
        }
    }

    function swipe(row, from, to) {
        const y = row.height / 2;
        mousePress(row, from, y);
        const steps = 8;
        for (let i = 1; i <= steps; ++i)
            mouseMove(row, from + (to - from) * i / steps, y);
        mouseRelease(row, to, y);
    }

    function actionButton(swipeRow, index) {
        return findChild(swipeRow, "swipeAction" + index);
    }

    function test_trailingSwipeRevealsActionsThatRun() {
        const screen = open("mixed", 390, 844);
        const row = rowAt(screen, 3).content;
        swipe(row, 340, 190);
        tryVerify(() => row.open, 2000, "the row stays open");
        compare(row.leading, false);
        compare(row.actions.map(a => a.title), ["Delete", "Flag"]);
        compare(row.actions[0].destructive, true);
        compare(row.actions[1].destructive, false);
        verify(Qt.colorEqual(row.actions[1].color, "#ff9500"));
        // Nothing ran by revealing the actions.
        compare(probe.events(), []);
        // Delete is the outermost: at the trailing edge.
        const remove = actionButton(row, 0);
        tryVerify(() => remove.mapToItem(row, 0, 0).x > actionButton(row, 1).mapToItem(row, 0, 0).x);
        mouseClick(remove);
        compare(probe.events(), ["swipe Delete Songs/2"]);
        tryCompare(row, "offset", 0);
    }

    function test_actionAnsweringFalseKeepsTheRowOpen() {
        const screen = open("mixed", 390, 844);
        probe.setSwipeAnswer(false);
        const row = rowAt(screen, 5).content;
        swipe(row, 340, 190);
        tryVerify(() => row.open, 2000);
        mouseClick(actionButton(row, 1));
        compare(probe.events(), ["swipe Flag Songs/4"]);
        wait(0);
        verify(row.offset !== 0, "the row is still open");
        // A tap on the row closes it without selecting.
        mouseClick(row, 60, row.height / 2);
        tryCompare(row, "offset", 0);
        compare(probe.events(), ["swipe Flag Songs/4"]);
    }

    function test_fullLeadingSwipeRunsTheFirstAction() {
        const screen = open("mixed", 390, 844);
        const row = rowAt(screen, 2).content;
        swipe(row, 20, 330);
        compare(probe.events(), ["swipe Pin Songs/1"]);
        tryCompare(row, "offset", 0);
    }

    function test_touchSwipeRevealsActions() {
        const screen = open("mixed", 390, 844);
        const row = rowAt(screen, 4).content;
        const y = row.height / 2;
        const touch = touchEvent(row);
        touch.press(0, row, 30, y).commit();
        for (let i = 1; i <= 8; ++i)
            touch.move(0, row, 30 + 120 * i / 8, y).commit();
        touch.release(0, row, 150, y).commit();
        tryVerify(() => row.open, 2000, "the leading action shows");
        compare(row.leading, true);
        compare(row.actions.map(a => a.title), ["Pin"]);
        compare(row.actions[0].symbol, "pin");
        mouseClick(actionButton(row, 0));
        compare(probe.events(), ["swipe Pin Songs/3"]);
    }

    function test_swipingAnotherRowClosesTheOpenOne() {
        const screen = open("mixed", 390, 844);
        const first = rowAt(screen, 3).content;
        const second = rowAt(screen, 5).content;
        swipe(first, 340, 190);
        tryVerify(() => first.open, 2000);
        swipe(second, 30, 150);
        tryVerify(() => second.open, 2000);
        tryCompare(first, "offset", 0);
        // The first row's actions are gone from the model too.
        screen.collection.performSwipeAction(3, 0);
        compare(probe.events(), []);
        mouseClick(actionButton(second, 0));
        compare(probe.events(), ["swipe Pin Songs/4"]);
    }

    function test_shortSwipeClosesAgain() {
        const screen = open("mixed", 390, 844);
        const row = rowAt(screen, 2).content;
        swipe(row, 340, 310);
        tryCompare(row, "offset", 0);
        compare(probe.events(), []);
    }

    function test_rightClickOpensTheContextMenu() {
        const screen = open("mixed", 390, 844);
        const row = rowAt(screen, 3);
        mouseClick(row.content.listRow, 100, 20, Qt.RightButton);
        const overlay = screen.contextMenu;
        tryVerify(() => overlay.opened, 2000, "the menu opens");
        compare(overlay.previewTitle, "Preview of Songs/2");
        tryVerify(() => overlay.menu.rowItem(0) !== null);
        compare(overlay.menu.menu.count, 2);
        mouseClick(overlay.menu.rowItem(0));
        tryVerify(() => !overlay.opened, 2000, "the menu closes");
        compare(probe.events(), ["menu Play Next Songs/2"]);
    }

    function test_touchHoldOpensTheContextMenuAndATapSelects_data() {
        return [
            {tag: "held past the long-press interval", held: true},
            {tag: "a short tap", held: false}
        ];
    }

    function test_touchHoldOpensTheContextMenuAndATapSelects(data) {
        const screen = open("mixed", 390, 844);
        const listRow = rowAt(screen, 3).content.listRow;
        const overlay = screen.contextMenu;
        const y = listRow.height / 2;
        const touch = touchEvent(listRow);
        touch.press(0, listRow, 100, y).commit();
        if (data.held) {
            wait(Qt.styleHints.mousePressAndHoldInterval + 200);
            verify(overlay.opened, "the menu opens while the finger is still down");
        }
        touch.release(0, listRow, 100, y).commit();
        if (data.held) {
            compare(overlay.previewTitle, "Preview of Songs/2");
            verify(overlay.preview.visible);
            tryVerify(() => overlay.menu.rowItem(0) !== null, 2000, "the menu's entries show");
            compare(overlay.menu.menu.count, 2);
            // Lifting the finger after the hold does not also select the row.
            wait(50);
            verify(overlay.opened);
            compare(probe.events(), []);
            overlay.close();
            tryVerify(() => !overlay.opened, 2000);
        } else {
            compare(probe.events(), ["select Songs/2"]);
            wait(Qt.styleHints.mousePressAndHoldInterval + 200);
            verify(!overlay.opened, "a tap opens no menu");
            compare(probe.events(), ["select Songs/2"]);
        }
    }

    function test_tappingThePreviewRunsThePreviewAction() {
        const screen = open("mixed", 390, 844);
        const row = rowAt(screen, firstGridRow);
        mouseClick(row.content.cellAt(1), 40, 40, Qt.RightButton);
        const overlay = screen.contextMenu;
        tryVerify(() => overlay.opened, 2000);
        compare(overlay.previewTitle, "Preview of Albums/1");
        mouseClick(overlay.preview);
        tryVerify(() => !overlay.opened, 2000);
        compare(probe.events(), ["preview Preview of Albums/1"]);
    }

    function test_headerButtonsRestWhileAMenuShows() {
        const screen = open("sparse", 390, 844);
        const top = rowAt(screen, 0).content;
        compare(top.view.primaryEnabled, true);
        mouseClick(rowAt(screen, 3).content.cellAt(0), 40, 40, Qt.RightButton);
        const overlay = screen.contextMenu;
        tryVerify(() => overlay.opened, 2000);
        tryCompare(top.view, "primaryEnabled", false);
        compare(top.view.secondaryEnabled, false);
        overlay.close();
        tryCompare(top.view, "primaryEnabled", true);
        compare(top.view.secondaryEnabled, true);
    }

    function test_noMenuOpensWhenTheModelHasNone() {
        const screen = open("mixed", 390, 844);
        const picks = rowAt(screen, lastRow(screen)).content;
        tryVerify(() => picks.itemAtIndex(0) !== null);
        mouseClick(findChild(picks, "item1"), 60, 20, Qt.RightButton);
        wait(0);
        verify(!screen.contextMenu.opened);
        compare(probe.events(), []);
    }

    function test_keyboardMovesThroughRowsAndGridItems() {
        const screen = open("mixed", 390, 844);
        screen.forceActiveFocus();
        // The first row with items, past the header.
        keyClick(Qt.Key_Down);
        compare(screen.currentIndex, 1);
        keyClick(Qt.Key_Return);
        compare(probe.events(), ["select Songs/0"]);

        // The last row: the sideways picks; up from there skips the header into the grid.
        keyClick(Qt.Key_End);
        compare(screen.currentIndex, lastRow(screen));
        keyClick(Qt.Key_Return);
        keyClick(Qt.Key_Up);
        compare(screen.currentIndex, firstGridRow + 3);
        keyClick(Qt.Key_Return);
        // Left from the first item of a grid row goes to the end of the row above.
        keyClick(Qt.Key_Left);
        compare(screen.currentIndex, firstGridRow + 2);
        compare(screen.currentColumn, 1);
        keyClick(Qt.Key_Enter);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Space);
        compare(probe.events(), ["select Songs/0", "select Picks/0", "select Albums/6", "select Albums/5",
                                 "select Albums/4"]);

        probe.clearEvents();
        keyClick(Qt.Key_Home);
        compare(screen.currentIndex, 1);
        keyClick(Qt.Key_PageDown);
        verify(screen.currentIndex > 6, "a page is several rows");
        const paged = screen.currentIndex;
        keyClick(Qt.Key_Return);
        compare(probe.events(), ["select Songs/" + (paged - 1)]);
        keyClick(Qt.Key_PageUp);
        verify(screen.currentIndex >= 1 && screen.currentIndex < paged, "a page back up");
    }

    function test_longListMakesOnlyTheRowsShown() {
        const screen = open("long", 390, 844);
        compare(screen.count, 100000);
        tryVerify(() => screen.itemAtIndex(0) !== null && screen.itemAtIndex(0).title === "Row 00");
        // A screenful is about a dozen rows of 70 points, plus the list's margin.
        verify(probe.cellsMade() <= 40, "cells made: " + probe.cellsMade());
        const before = probe.cellsMade();
        screen.positionViewAtIndex(50000, ListView.Beginning);
        tryVerify(() => screen.itemAtIndex(50000) !== null);
        compare(screen.itemAtIndex(50000).title, "Row 50000");
        verify(probe.cellsMade() - before <= 40, "cells made: " + (probe.cellsMade() - before));
        tryVerify(() => probe.firstVisible().startsWith("0/500"), 5000, "the model knows what shows");
    }
}
