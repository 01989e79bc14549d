import QtQuick
import QtTest
import "qrc:/qml"

// Popovers presented from a header's buttons (Options: an action sheet; Display: a screen):
// beside the button with the arrow at it on a wide window, on the side the model allows
// and that has room; a sheet where the model adapts them on a narrow one; a centred card
// when the button has scrolled away.
TestCase {
    id: test
    name: "Popovers"
    width: 1000
    height: 800
    visible: true
    when: windowShown

    Component {
        id: appComponent
        AppView {
            focus: true
        }
    }

    property var app

    function init() {
        model.reset();
    }

    function cleanup() {
        tryVerify(() => !model.transitioning());
    }

    // The Artists tab (an OptionsScreen) in a window `width` wide; its header row.
    function openArtists(width) {
        app = createTemporaryObject(appComponent, test, {width: width, height: 800});
        app.forceActiveFocus();
        waitForRendering(app);
        const tab = ui.tabTitles.indexOf("Artists");
        const strip = app.tabStrip;
        const step = strip.width / ui.tabTitles.length;
        mouseClick(strip, step * tab + step / 2, strip.height / 2);
        tryCompare(ui, "title", "Artists");
        tryVerify(() => app.screen.itemAtIndex(0) !== null && app.screen.itemAtIndex(0).content !== null
                        && app.screen.itemAtIndex(0).content.view !== null);
        return app.screen.itemAtIndex(0).content.view;
    }

    function presented() {
        tryCompare(app, "presentationCount", 1);
        tryVerify(() => !model.transitioning());
        return app.presentationItem(0);
    }

    function dismiss() {
        keyClick(Qt.Key_Escape);
        tryCompare(app, "presentationCount", 0);
        tryVerify(() => !model.transitioning());
    }

    function test_popoverBesideItsButton_data() {
        return [
            { tag: "action sheet, any side", button: "secondary", arrows: "any", arrow: "up" },
            { tag: "action sheet, sideways only: flips to the left", button: "secondary", arrows: "left|right", arrow: "right" },
            { tag: "screen in a popover", button: "primary", arrows: "any", arrow: "up" },
        ];
    }

    function test_popoverBesideItsButton(data) {
        model.setOptionsArrows(data.arrows);
        const header = openArtists(1000);
        const button = data.button === "primary" ? header.primaryButton : header.secondaryButton;
        mouseClick(button);
        const shown = presented();
        verify(shown.placement !== null, "drawn beside its source");
        const arrow = shown.arrow;
        verify(arrow.visible);
        compare(arrow.direction, data.arrow);

        const tip = shown.mapToItem(app, arrow.tip.x, arrow.tip.y);
        const at = button.mapToItem(app, 0, 0);
        if (data.arrow === "up") {
            fuzzyCompare(tip.y, at.y + button.height, 1);
            verify(tip.x >= at.x && tip.x <= at.x + button.width, "the arrow points at the button");
        } else {
            fuzzyCompare(tip.x, at.x, 1);
            verify(tip.y >= at.y && tip.y <= at.y + button.height, "the arrow points at the button");
        }
        // The card touches the arrow's base and stays in the window.
        const card = arrow.card.mapToItem(app, 0, 0, arrow.card.width, arrow.card.height);
        if (data.arrow === "up")
            fuzzyCompare(card.y, tip.y + arrow.depth, 1);
        else
            fuzzyCompare(card.x + card.width, tip.x - arrow.depth, 1);
        verify(card.x >= 0 && card.y >= 0 && card.x + card.width <= app.width && card.y + card.height <= app.height,
               "inside the window: " + JSON.stringify(card));
        dismiss();
    }

    function test_narrowWindowShowsASheet_data() {
        return [
            { tag: "action sheet", button: "secondary" },
            { tag: "screen", button: "primary" },
        ];
    }

    function test_narrowWindowShowsASheet(data) {
        const header = openArtists(390);
        mouseClick(data.button === "primary" ? header.primaryButton : header.secondaryButton);
        const shown = presented();
        compare(shown.placement, null);
        verify(!shown.arrow.visible);
        if (data.button === "primary") {
            verify(!shown.card, "a page sheet, not a card");
        } else {
            verify(shown.bottomSheet, "rises from the bottom");
            const button = shown.buttonItem(0);
            verify(button.mapToItem(app, 0, 0).y > app.height / 2);
        }
        dismiss();
    }

    function test_sourceScrolledAwayShowsACentredCard() {
        const header = openArtists(1000);
        mouseClick(header.secondaryButton);
        verify(presented().placement !== null);
        dismiss();
        app.screen.positionViewAtEnd();
        tryVerify(() => !app.screen.itemAtIndex(0) || app.screen.itemAtIndex(0).y + app.screen.itemAtIndex(0).height
                                                     < app.screen.contentY, 2000, "the header scrolled away");
        verify(model.presentOptionsAgain());
        const shown = presented();
        compare(shown.placement, null);
        verify(!shown.arrow.visible);
        const card = shown.arrow.card;
        fuzzyCompare(card.x + card.width / 2, app.width / 2, 1);
        dismiss();
    }
}
