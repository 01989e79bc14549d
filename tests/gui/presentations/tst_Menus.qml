import QtQuick
import QtTest
import "qrc:/qml"

// A model menu in the popup: what each entry shows, and that mouse and keyboard choices run
// the right action (or none).
TestCase {
    id: test
    name: "Menus"
    width: 390
    height: 844
    visible: true
    when: windowShown

    Component {
        id: appComponent
        AppView {
            width: 390
            height: 844
            focus: true
        }
    }

    property var app

    function init() {
        model.reset();
        app = createTemporaryObject(appComponent, test);
        app.forceActiveFocus();
    }

    // Counts the times the menu said it closed.
    property int closings: 0

    function openMenu() {
        closings = 0;
        app.showMenu(model.makeMenu(), 40, 100, () => ++test.closings);
        verify(app.menuPopup.opened);
        // The rows are made when the list lays out.
        tryVerify(() => app.menuPopup.rowItem(0) !== null);
    }

    function rows() {
        let titles = [];
        for (let i = 0; i < app.menuPopup.menu.count; ++i)
            titles.push(app.menuPopup.rowItem(i).title);
        return titles;
    }

    function rowTitled(title) {
        let index = rows().indexOf(title);
        verify(index >= 0, "no row " + title + " in " + rows());
        return app.menuPopup.rowItem(index);
    }

    function test_entriesShowWhatTheMenuSays_data() {
        return [
            { tag: "group header", title: "Sort By", kind: "header", check: "", destructive: false, disabled: false, separatorAbove: false },
            { tag: "checked", title: "Title", kind: "action", check: "on", destructive: false, disabled: false, separatorAbove: false },
            { tag: "unchecked", title: "Artist", kind: "action", check: "", destructive: false, disabled: false, separatorAbove: false },
            { tag: "after the group", title: "Shuffle", kind: "action", check: "", destructive: false, disabled: false, separatorAbove: true },
            { tag: "submenu", title: "Add to Playlist", kind: "submenu", check: "", destructive: false, disabled: false, separatorAbove: false },
            { tag: "destructive, new group", title: "Delete", kind: "action", check: "", destructive: true, disabled: false, separatorAbove: true },
            { tag: "disabled", title: "Unavailable", kind: "action", check: "", destructive: false, disabled: true, separatorAbove: false },
        ];
    }

    function test_entriesShowWhatTheMenuSays(data) {
        openMenu();
        compare(rows(), ["Sort By", "Title", "Artist", "Shuffle", "Add to Playlist", "Delete", "Unavailable"]);
        let row = rowTitled(data.title);
        compare(row.kind, data.kind);
        compare(row.check, data.check);
        compare(row.destructive, data.destructive);
        compare(row.disabled, data.disabled);
        compare(row.separatorAbove, data.separatorAbove);
    }

    function test_clickRunsTheActionAndCloses() {
        openMenu();
        mouseClick(rowTitled("Artist"));
        compare(model.log(), ["Artist"]);
        // The group chooses one: the menu moved the check mark.
        compare(model.actionState("Artist"), "on");
        compare(model.actionState("Title"), "off");
        verify(!app.menuPopup.opened);
        compare(closings, 1);
    }

    function test_inertEntriesDoNothing_data() {
        return [{ tag: "disabled", title: "Unavailable" }, { tag: "header", title: "Sort By" }];
    }

    function test_inertEntriesDoNothing(data) {
        openMenu();
        mouseClick(rowTitled(data.title));
        compare(model.log(), []);
        verify(app.menuPopup.opened);
        compare(closings, 0);
    }

    function test_submenuOpensInPlaceAndChooses() {
        openMenu();
        mouseClick(rowTitled("Add to Playlist"));
        tryVerify(() => app.menuPopup.rowItem(0) !== null && app.menuPopup.rowItem(0).title === "Road Trip");
        compare(rows(), ["Road Trip", "Quiet"]);
        mouseClick(rowTitled("Quiet"));
        compare(model.log(), ["Quiet"]);
        verify(!app.menuPopup.opened);
    }

    function test_escapeLeavesTheSubmenuThenCloses() {
        openMenu();
        mouseClick(rowTitled("Add to Playlist"));
        keyClick(Qt.Key_Escape);
        verify(app.menuPopup.opened);
        compare(rows()[1], "Title");
        keyClick(Qt.Key_Escape);
        verify(!app.menuPopup.opened);
        compare(model.log(), []);
    }

    function test_pressOutsideCloses() {
        openMenu();
        mouseClick(app, 380, 800);
        verify(!app.menuPopup.opened);
        compare(model.log(), []);
        compare(closings, 1);
    }

    function test_anotherMenuReplacesTheFirst() {
        openMenu();
        let second = model.makeMenu();
        app.showMenu(second, 100, 200);
        compare(closings, 1);
        verify(app.menuPopup.opened);
        compare(app.menuPopup.menu, second);
        keyClick(Qt.Key_Escape);
        compare(closings, 1);
    }

    function test_keyboardChooses_data() {
        return [
            { tag: "first entry", keys: [Qt.Key_Down, Qt.Key_Return], log: ["Title"] },
            { tag: "second entry", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Return], log: ["Artist"] },
            // Up from nothing wraps to the last choosable entry, over the disabled one.
            { tag: "skips disabled", keys: [Qt.Key_Up, Qt.Key_Space], log: ["Delete"] },
            { tag: "into a submenu", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down,
                                            Qt.Key_Right, Qt.Key_Down, Qt.Key_Return], log: ["Road Trip"] },
            { tag: "back out of a submenu", keys: [Qt.Key_Up, Qt.Key_Up, Qt.Key_Right, Qt.Key_Left,
                                                   Qt.Key_Down, Qt.Key_Return], log: ["Title"] },
        ];
    }

    function test_keyboardChooses(data) {
        openMenu();
        for (let key of data.keys)
            keyClick(key);
        compare(model.log(), data.log);
        verify(!app.menuPopup.opened);
    }
}
