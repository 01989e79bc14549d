import QtQuick
import QtTest
import "qrc:/qml"

// Alerts and action sheets the model presents: buttons, text fields, keys and taps beside.
TestCase {
    id: test
    name: "Alerts"
    width: 900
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

    function cleanup() {
        tryVerify(() => !model.transitioning());
    }

    function present(what) {
        if (what === "alert")
            model.presentAlert();
        else
            model.presentActionSheet();
        tryCompare(app, "presentationCount", 1);
        tryVerify(() => !model.transitioning());
        return app.presentationItem(0);
    }

    function typeText(text) {
        for (let c of text)
            keyClick(c);
    }

    function test_typingReachesTheTextField() {
        let dialog = present("alert");
        compare(dialog.alert.title, "Rename Playlist");
        // The first field takes the keys at once.
        tryVerify(() => model.fieldEditing());
        typeText("Mix");
        compare(model.fieldText(), "Mix");
        compare(model.log(), ["editing began", "edited", "edited", "edited"]);
        mouseClick(dialog.buttonItem(1));
        tryVerify(() => model.presented() === "", 5000, "the alert stays");
        tryCompare(app, "presentationCount", 0);
        compare(model.log().slice(-1), ["Save Mix"]);
        verify(!model.fieldEditing());
    }

    function test_returnTapsThePreferredButton() {
        present("alert");
        tryVerify(() => model.fieldEditing());
        typeText("A");
        keyClick(Qt.Key_Return);
        tryVerify(() => model.presented() === "");
        compare(model.log().slice(-1), ["Save A"]);
    }

    function test_cancelDismisses_data() {
        return [{ tag: "button" }, { tag: "escape" }];
    }

    function test_cancelDismisses(data) {
        let dialog = present("alert");
        if (data.tag === "button")
            mouseClick(dialog.buttonItem(0));
        else
            keyClick(Qt.Key_Escape);
        tryVerify(() => model.presented() === "");
        compare(model.log().slice(-1), ["Cancel"]);
        tryCompare(app, "presentationCount", 0);
    }

    function test_alertStaysOnATapBeside() {
        present("alert");
        mouseClick(app, 10, 10);
        wait(0);
        compare(model.presented(), "Rename Playlist");
        verify(model.log().indexOf("Cancel") < 0);
        keyClick(Qt.Key_Escape);
        tryVerify(() => model.presented() === "");
    }

    function test_actionSheetButton() {
        let sheet = present("sheet");
        verify(sheet.bottomSheet);
        mouseClick(sheet.buttonItem(0));
        tryVerify(() => model.presented() === "");
        compare(model.log(), ["Delete"]);
    }

    function test_actionSheetCancelsOnATapBeside_data() {
        return [{ tag: "tap", escape: false }, { tag: "escape", escape: true }];
    }

    function test_actionSheetCancelsOnATapBeside(data) {
        present("sheet");
        if (data.escape)
            keyClick(Qt.Key_Escape);
        else
            mouseClick(app, 10, 10);
        tryVerify(() => model.presented() === "");
        compare(model.log(), ["Cancel"]);
    }

    function test_actionSheetPlacement_data() {
        return [{ tag: "phone", width: 390, bottom: true }, { tag: "wide", width: 900, bottom: false }];
    }

    function test_actionSheetPlacement(data) {
        app.width = data.width;
        let sheet = present("sheet");
        compare(sheet.bottomSheet, data.bottom);
        let button = sheet.buttonItem(0);
        let centre = button.mapToItem(app, button.width / 2, button.height / 2);
        if (data.bottom)
            verify(centre.y > app.height / 2, "the sheet rises from the bottom");
        else
            verify(Math.abs(centre.x - app.width / 2) < 2 && centre.y < app.height * 0.75);
        keyClick(Qt.Key_Escape);
        tryVerify(() => model.presented() === "");
    }
}
