import QtQuick
import QtTest
import "qrc:/qml"

// The real interface on a generated library: the Songs tab lists the songs by title, a click
// or the keyboard plays the whole list from the chosen song, and the user's text size sets
// the rows' heights and the text's size.
TestCase {
    id: test
    name: "SongsWindow"
    when: windowShown
    visible: true
    width: 390
    height: 844

    Component {
        id: appComponent
        AppView {
            width: 390
            height: 844
        }
    }

    function openSongs() {
        const app = createTemporaryObject(appComponent, test);
        verify(app);
        tryVerify(() => ui.collection !== null && ui.collection.count === 5, 30000,
                  "the five songs are listed");
        return app;
    }

    function rowAt(app, index) {
        tryVerify(() => app.screen.itemAtIndex(index) !== null, 5000);
        return app.screen.itemAtIndex(index);
    }

    // The text size is the device's: the next test starts at the default.
    function cleanup() {
        device.setTextSize("large");
    }

    function test_songsAreListedByTitle() {
        const app = openSongs();
        compare(ui.title, "Songs");
        compare(ui.tabTitles, ["Songs"]);
        const titles = [];
        for (let i = 0; i < 5; ++i)
            titles.push(rowAt(app, i).title);
        compare(titles, ["Alpha", "Bravo", "Charlie", "Delta", "Echo"]);
        compare(rowAt(app, 0).subtitle, "Ann");
        verify(rowAt(app, 0).imageSource.startsWith("image://artwork/"));
    }

    function test_clickingTheThirdRowPlaysThatSong() {
        const app = openSongs();
        const row = rowAt(app, 2);
        compare(row.title, "Charlie");
        mouseClick(row);
        tryVerify(() => player.nowPlayingTitle() === "Charlie", 10000, "the player plays Charlie");
        tryCompare(ui, "nowPlayingTitle", "Charlie", 5000);
        // The whole list is queued, from the chosen song.
        compare(player.queueLength(), 5);
        compare(player.nowPlayingIndex(), 2);
    }

    function test_keyboardPlaysTheCurrentRow() {
        const app = openSongs();
        app.screen.forceActiveFocus();
        for (let i = 0; i < 4; ++i)
            keyClick(Qt.Key_Down);
        compare(app.screen.currentIndex, 3);
        keyClick(Qt.Key_Return);
        tryVerify(() => player.nowPlayingTitle() === "Delta", 10000, "the player plays Delta");
    }

    // A Songs row names callout over subheadline: drawn in those fonts at the user's text
    // size, its texts fit between the 11-point margins of the height the model measured.
    function test_rowTextsFitTheMeasuredHeight_data() {
        return [
            { tag: "default", size: "large" },
            { tag: "accessibility large", size: "accessibilityLarge" },
        ];
    }

    function test_rowTextsFitTheMeasuredHeight(data) {
        const app = openSongs();
        verify(device.setTextSize(data.size));
        tryVerify(() => findChild(rowAt(app, 0), "rowTitle").font.pixelSize === Math.round(16 * ui.textScale),
                  5000, "the rows follow the text size");
        const row = rowAt(app, 0);
        compare(row.height, row.model.rowHeight);
        const title = findChild(row, "rowTitle");
        const subtitle = findChild(row, "rowSubtitle");
        compare(subtitle.text, "Ann");
        compare(subtitle.font.pixelSize, Math.round(15 * ui.textScale));
        const top = title.mapToItem(row, 0, 0).y;
        const bottom = subtitle.mapToItem(row, 0, subtitle.height).y;
        verify(top >= 11 - 0.01, "the title starts below the top margin: " + top);
        verify(bottom <= row.height - 11 + 0.01,
               "the subtitle ends above the bottom margin: " + bottom + " in " + row.height);
    }

    function test_largerTextMakesTallerRowsAndLargerText() {
        const app = openSongs();
        verify(device.setTextSize("large"));
        tryCompare(ui, "textScale", 1);
        const row = rowAt(app, 0);
        const height = row.height;
        const title = findChild(row, "rowTitle");
        const size = title.font.pixelSize;
        const barTitle = findChild(app.navigationBar, "barTitle");
        const barSize = barTitle.font.pixelSize;

        verify(device.setTextSize("accessibilityLarge"));
        tryVerify(() => ui.textScale > 1.9, 5000, "the window reads the new text size");
        tryVerify(() => rowAt(app, 0).height > height + 20, 5000, "the rows grow");
        const grown = rowAt(app, 0);
        // The model's measured height, not a guess of the renderer's.
        compare(grown.height, grown.model.rowHeight);
        const grownTitle = findChild(grown, "rowTitle");
        compare(grownTitle.text, "Alpha");
        fuzzyCompare(grownTitle.font.pixelSize, size * ui.textScale, 1);
        verify(grownTitle.font.pixelSize > size);
        verify(barTitle.font.pixelSize > barSize);
        verify(app.navigationBar.height >= barTitle.implicitHeight);
    }
}
