import QtQuick
import QtTest
import "qrc:/qml"

// Screens the model presents in sheets: drawn with their own bar and list, and dismissed by
// the user only where the model allows it.
TestCase {
    id: test
    name: "Sheets"
    width: 1000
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

    function present(style, modal) {
        model.presentSheet(style, modal);
        tryCompare(app, "presentationCount", 1);
        tryVerify(() => !model.transitioning());
        let sheet = app.presentationItem(0);
        tryCompare(sheet, "dragOffset", 0);
        return sheet;
    }

    function dragDown(sheet, distance) {
        // From the grabber, down.
        mouseDrag(sheet, sheet.width / 2, 18, 0, distance);
    }

    function test_sheetShowsThePresentedScreen() {
        let sheet = present("pageSheet", false);
        compare(sheet.presentation.title, "Add Songs");
        tryCompare(sheet.screen, "count", 2);
        tryVerify(() => sheet.screen.itemAtIndex(1) !== null);
        // A row tap pushes inside the sheet; its back button pops.
        mouseClick(sheet.screen.itemAtIndex(1));
        tryVerify(() => model.sheetDepth() === 2);
        tryVerify(() => !model.transitioning());
        tryCompare(sheet.presentation, "title", "Second");
        verify(sheet.presentation.canGoBack);
        mouseClick(sheet.navigationBar, 20, sheet.navigationBar.height / 2);
        tryVerify(() => model.sheetDepth() === 1);
        compare(model.presented(), "Add Songs");
    }

    function test_userDismissal_data() {
        return [
            { tag: "escape", gesture: "escape" },
            { tag: "drag down", gesture: "drag" },
        ];
    }

    function test_userDismissal(data) {
        let sheet = present("pageSheet", false);
        if (data.gesture === "escape")
            keyClick(Qt.Key_Escape);
        else
            dragDown(sheet, 300);
        tryVerify(() => model.presented() === "");
        tryCompare(app, "presentationCount", 0);
    }

    function test_shortDragSpringsBack() {
        let sheet = present("pageSheet", false);
        dragDown(sheet, 40);
        tryCompare(sheet, "dragOffset", 0);
        compare(model.presented(), "Add Songs");
    }

    function test_modelRefusesDismissal_data() {
        return [
            { tag: "modal sheet, escape", style: "pageSheet", modal: true, gesture: "escape" },
            { tag: "modal sheet, drag", style: "pageSheet", modal: true, gesture: "drag" },
            { tag: "full screen, escape", style: "fullScreen", modal: false, gesture: "escape" },
        ];
    }

    function test_modelRefusesDismissal(data) {
        let sheet = present(data.style, data.modal);
        if (data.gesture === "escape")
            keyClick(Qt.Key_Escape);
        else
            dragDown(sheet, 300);
        tryCompare(sheet, "dragOffset", 0);
        compare(model.presented(), "Add Songs");
        // Code can still dismiss it.
        model.dismissFromCode();
        tryVerify(() => model.presented() === "");
    }

    function test_tapBesideAFormSheetOnAWideWindow() {
        app.width = 1000;
        let sheet = present("formSheet", false);
        verify(sheet.card);
        mouseClick(app, 10, 10);
        tryVerify(() => model.presented() === "");
    }

    function test_alertOverASheetTakesTheKeys() {
        present("pageSheet", false);
        model.presentAlert();
        tryCompare(app, "presentationCount", 2);
        tryVerify(() => !model.transitioning());
        compare(app.presentationItem(1).alert.title, "Rename Playlist");
        // Escape cancels the alert on top; the sheet below stays until the next one.
        keyClick(Qt.Key_Escape);
        tryCompare(app, "presentationCount", 1);
        compare(model.log().slice(-1), ["Cancel"]);
        compare(model.presented(), "Add Songs");
        tryVerify(() => !model.transitioning());
        keyClick(Qt.Key_Escape);
        tryVerify(() => model.presented() === "");
    }
}
