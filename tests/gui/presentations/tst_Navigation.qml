import QtQuick
import QtTest
import "qrc:/qml"

// Pushes and pops with the back button and the edge swipe (a popped screen slides out over
// the one below, unless the user asked for less motion; the one below shows where it was
// left), and the tab bar's More list on a phone-width window with seven tabs.
TestCase {
    id: test
    name: "Navigation"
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

    SignalSpy {
        id: slides
        target: ui
        signalName: "navigated"
    }

    // Where the popped screen was drawn while it showed ({ x, title }), and where the shown
    // screen moved.
    property var leavingPlaces: []
    property var screenPlaces: []
    Connections {
        target: test.app ? test.app.leavingScreen : null
        function onXChanged() {
            const leaving = test.app.leavingScreen;
            if (leaving.visible)
                test.leavingPlaces.push({x: leaving.x, title: leaving.title});
        }
    }
    Connections {
        target: test.app ? test.app.screen : null
        function onXChanged() {
            test.screenPlaces.push(test.app.screen.x);
        }
    }

    function init() {
        model.reset();
        app = createTemporaryObject(appComponent, test);
        app.forceActiveFocus();
        // The tab bar's buttons are placed by the first layout.
        waitForRendering(app);
    }

    function cleanup() {
        tryVerify(() => !model.transitioning());
    }

    function pushFirstRow() {
        tryCompare(app.screen, "count", 2);
        tryVerify(() => app.screen.itemAtIndex(0) !== null);
        mouseClick(app.screen.itemAtIndex(0));
        tryVerify(() => model.stack().join("/") === "Library/Library 1");
        // The bar and the edge swipe follow once the window has read the model.
        tryVerify(() => ui.canGoBack);
    }

    function clickTab(index) {
        let strip = app.tabStrip;
        let width = strip.width / ui.tabTitles.length;
        mouseClick(strip, width * index + width / 2, strip.height / 2);
    }

    function test_pushThenBackButton() {
        pushFirstRow();
        tryVerify(() => !model.transitioning());
        tryCompare(ui, "title", "Library 1");
        verify(ui.canGoBack);
        mouseClick(app.navigationBar, 20, app.navigationBar.height / 2);
        tryVerify(() => model.stack().length === 1);
        tryCompare(ui, "title", "Library");
    }

    function test_slidesFollowPushesAndPopsNotTabs() {
        slides.clear();
        pushFirstRow();
        tryVerify(() => !model.transitioning());
        compare(slides.count, 1);
        compare(slides.signalArguments[0][0], "push");
        // Coming back to a tab whose last change was a push shows it without a slide.
        clickTab(1);
        tryCompare(ui, "title", "Playlists");
        clickTab(0);
        tryCompare(ui, "title", "Library 1");
        compare(slides.count, 1);
        mouseClick(app.navigationBar, 20, app.navigationBar.height / 2);
        tryCompare(slides, "count", 2);
        compare(slides.signalArguments[1][0], "pop");
    }

    function test_edgeSwipe_data() {
        return [
            { tag: "mouse, far", touch: false, distance: 200, pops: true },
            { tag: "mouse, short", touch: false, distance: 30, pops: false },
            { tag: "touch, far", touch: true, distance: 200, pops: true },
        ];
    }

    function test_edgeSwipe(data) {
        pushFirstRow();
        tryVerify(() => !model.transitioning());
        let y = app.height / 2;
        if (data.touch) {
            let touch = touchEvent(app);
            touch.press(0, app, 2, y).commit();
            for (let x = 20; x <= 2 + data.distance; x += 20)
                touch.move(0, app, x, y).commit();
            touch.release(0, app, 2 + data.distance, y).commit();
        } else {
            mouseDrag(app, 2, y, data.distance, 0);
        }
        tryVerify(() => !model.transitioning());
        if (data.pops)
            tryVerify(() => model.stack().length === 1);
        else
            compare(model.stack().length, 2);
    }

    function test_popSlidesThePoppedScreenOut_data() {
        return [
            { tag: "back button", swipe: false },
            { tag: "back swipe", swipe: true },
        ];
    }

    function test_popSlidesThePoppedScreenOut(data) {
        pushFirstRow();
        tryVerify(() => !model.transitioning());
        tryVerify(() => !app.leavingScreen.visible, 2000, "a push leaves no screen behind");
        // The pushed screen has slid in: a pop starts from where it rests.
        tryCompare(app.screen, "x", 0, 2000);
        leavingPlaces = [];
        if (data.swipe)
            mouseDrag(app, 2, app.height / 2, 200, 0);
        else
            mouseClick(app.navigationBar, 20, app.navigationBar.height / 2);
        tryCompare(ui, "title", "Library");
        tryVerify(() => leavingPlaces.length >= 2 && !app.leavingScreen.visible, 3000,
                  "the popped screen slides out, then goes");
        // Drawn as it was, moving right until it is past the window's edge.
        for (let i = 0; i < leavingPlaces.length; ++i) {
            compare(leavingPlaces[i].title, "Library 1");
            if (i > 0)
                verify(leavingPlaces[i].x >= leavingPlaces[i - 1].x, "moves right only");
        }
        fuzzyCompare(leavingPlaces[leavingPlaces.length - 1].x, app.width, 1);
        compare(ui.leavingCollection, null);
        // The screen below is in place and takes clicks.
        tryCompare(app.screen, "x", 0);
        verify(app.screen.visible);
        tryVerify(() => app.screen.itemAtIndex(1) !== null);
        mouseClick(app.screen.itemAtIndex(1));
        tryVerify(() => model.stack().join("/") === "Library/Library 2");
    }

    // The first row on screen and how far the list is scrolled past that row's top.
    function firstVisible(list) {
        const row = list.indexAt(list.width / 2, list.contentY + 1);
        const item = row >= 0 ? list.itemAtIndex(row) : null;
        return {row: row, offset: item ? list.contentY - item.y : -1};
    }

    function test_screenShowsAgainWhereItWasLeft_data() {
        return [
            { tag: "back button", back: "button", reduceMotion: false },
            { tag: "back swipe", back: "swipe", reduceMotion: false },
            { tag: "back button, less motion", back: "button", reduceMotion: true },
            { tag: "another tab and back", back: "tab", reduceMotion: false },
        ];
    }

    function test_screenShowsAgainWhereItWasLeft(data) {
        model.setReduceMotion(data.reduceMotion);
        clickTab(1);
        tryCompare(ui, "title", "Playlists");
        const list = app.screen;
        tryCompare(list, "count", 40);
        list.positionViewAtBeginning();
        for (let i = 0; i < 20 && firstVisible(list).row < 12; ++i) {
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120);
            tryVerify(() => !list.moving);
        }
        const before = firstVisible(list);
        verify(before.row >= 12, "the list scrolled down");
        // Part way into a row, so that the offset within it is kept too.
        if (before.offset < 1) {
            list.contentY += 7;
            before.offset += 7;
        }

        if (data.back === "tab") {
            clickTab(0);
            tryCompare(ui, "title", "Library");
            tryVerify(() => firstVisible(list).row === -1);
        } else {
            const pushed = list.itemAtIndex(before.row + 1);
            mouseClick(pushed);
            tryCompare(ui, "title", "Playlists " + (before.row + 2));
            tryVerify(() => !model.transitioning());
            // The pushed screen starts at its top.
            tryVerify(() => firstVisible(list).row === -1);
            if (data.back === "swipe")
                mouseDrag(app, 2, app.height / 2, 200, 0);
            else
                mouseClick(app.navigationBar, 20, app.navigationBar.height / 2);
        }
        if (data.back === "tab")
            clickTab(1);
        tryCompare(ui, "title", "Playlists");
        tryVerify(() => !model.transitioning() && !app.leavingScreen.visible, 3000);
        const after = firstVisible(list);
        compare(after.row, before.row);
        fuzzyCompare(after.offset, before.offset, 1);
    }

    function test_reduceMotionChangesScreensWithoutSliding() {
        model.setReduceMotion(true);
        verify(ui.reduceMotion);
        leavingPlaces = [];
        screenPlaces = [];
        pushFirstRow();
        tryVerify(() => !model.transitioning());
        mouseClick(app.navigationBar, 20, app.navigationBar.height / 2);
        tryCompare(ui, "title", "Library");
        tryVerify(() => !model.transitioning());
        compare(screenPlaces, []);
        compare(leavingPlaces, []);
        verify(!app.leavingScreen.visible);
        compare(ui.leavingCollection, null);
        tryVerify(() => app.screen.itemAtIndex(0) !== null);
        mouseClick(app.screen.itemAtIndex(0));
        tryVerify(() => model.stack().join("/") === "Library/Library 1");
    }

    function test_swipeRefusedByTheModel() {
        pushFirstRow();
        tryVerify(() => !model.transitioning());
        model.disableBackGesture(true);
        mouseDrag(app, 2, app.height / 2, 200, 0);
        wait(50);
        compare(model.stack().length, 2);
        model.disableBackGesture(false);
    }

    function test_moreListOpensAnOverflowTab() {
        // Four tabs and More fit a phone's bar.
        compare(ui.tabTitles, ["Library", "Playlists", "Artists", "Albums", "More"]);
        clickTab(4);
        tryVerify(() => model.selectedTab() === "More");
        tryVerify(() => app.moreScreen.visible);
        compare(ui.moreTitles, ["Songs", "Genres", "Composers"]);
        tryVerify(() => app.moreScreen.rowItem(1) !== null);
        mouseClick(app.moreScreen.rowItem(1));
        tryVerify(() => model.selectedTab() === "Genres");
        tryVerify(() => !model.transitioning());
        tryCompare(ui, "title", "Genres");
        compare(ui.selectedTab, 4);
        // Back returns to the More list.
        mouseClick(app.navigationBar, 20, app.navigationBar.height / 2);
        tryVerify(() => model.selectedTab() === "More");
        tryVerify(() => app.moreScreen.visible);
    }

    function test_editRearrangesTheTabs() {
        clickTab(4);
        tryVerify(() => app.moreScreen.visible);
        let bar = app.navigationBar;
        mouseClick(bar, bar.width - 20, bar.height / 2);
        verify(model.customizing());
        tryVerify(() => app.moreScreen.rowItem(4) !== null);
        // Songs (the fifth tab) moves up into the bar.
        let row = app.moreScreen.rowItem(4);
        mouseClick(row, row.width - 68, row.height / 2);
        compare(model.tabOrder(), ["Library", "Playlists", "Artists", "Songs", "Albums", "Genres", "Composers"]);
        mouseClick(bar, bar.width - 20, bar.height / 2);
        verify(!model.customizing());
        compare(ui.tabTitles, ["Library", "Playlists", "Artists", "Songs", "More"]);
    }
}
