import QtQuick
import QtTest
import Orvane 1.0
import "../../../gui/qml"

Item {
    id: root
    width: 400
    height: 900

    Component { id: symbolIcon; SymbolIcon {} }
    Component { id: gridCell; GridCell { width: 175 } }
    Component { id: sectionHeader; SectionHeader { width: 390 } }
    Component { id: entityHeader; EntityHeaderView { width: 390 } }
    Component { id: actionView; ActionSupplementaryView { width: 390 } }
    Component { id: singleActionHeader; SingleActionHeaderView { width: 390 } }
    Component { id: splitActionHeader; SplitActionHeaderView { width: 390 } }
    Component { id: secondaryActionView; SecondaryActionSupplementaryView { width: 390 } }
    Component { id: nowPlayingBar; NowPlayingBarView { width: 370 } }
    Component { id: signalSpy; SignalSpy {} }

    TestCase {
        name: "InterfaceFiles"
        when: windowShown

        function make(component, properties) {
            const view = createTemporaryObject(component, root, properties || {});
            verify(view, "the component instantiates");
            return view;
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(signalSpy, root, { target: target, signalName: signalName });
        }

        // The visible Text below `item` that shows `text`, or null.
        function findText(item, text) {
            if (item.text === text && item.visible && item.width > 0 && item.height > 0)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findText(item.children[i], text);
                if (found)
                    return found;
            }
            return null;
        }

        function verifyShows(view, texts) {
            for (const text of texts)
                verify(findText(view, text) !== null, "shows \"" + text + "\"");
        }

        // Every symbol drawn below `item`.
        function glyphsIn(item) {
            let glyphs = item.glyph !== undefined && item.visible ? [item.glyph] : [];
            for (let i = 0; i < item.children.length; ++i)
                glyphs = glyphs.concat(glyphsIn(item.children[i]));
            return glyphs;
        }

        function activateByKeys(item, spy) {
            item.forceActiveFocus();
            verify(item.activeFocus, "the button takes keyboard focus");
            const before = spy.count;
            keyClick(Qt.Key_Space);
            compare(spy.count, before + 1, "Space activates");
            keyClick(Qt.Key_Return);
            compare(spy.count, before + 2, "Return activates");
        }

        function test_symbol_icon_draws_the_glyph_or_a_placeholder() {
            const known = make(symbolIcon, { name: "play.fill", size: 24 });
            compare(known.glyph, "\ue037");
            compare(known.width, 24);
            compare(known.height, 24);

            const unknown = make(symbolIcon, { name: "no.such.symbol" });
            compare(unknown.glyph, Symbols.placeholder);
            verify(unknown.glyph.length > 0);

            compare(make(symbolIcon, { name: "" }).glyph, "");
            compare(Symbols.fontFamily, "Material Icons");
            verify(Symbols.contains("star.slash"));
            verify(!Symbols.contains("Star.Slash"));
        }

        function test_unknown_symbols_are_logged_once_each() {
            const before = logProbe.lines().filter(line => line.indexOf("never.mapped.twice") >= 0);
            compare(before.length, 0);
            Symbols.glyph("never.mapped.twice");
            Symbols.glyph("never.mapped.twice");
            make(symbolIcon, { name: "never.mapped.twice" });
            const after = logProbe.lines().filter(line => line.indexOf("never.mapped.twice") >= 0);
            compare(after.length, 1);
            verify(after[0].indexOf("symbols") === 0, after[0]);
            Symbols.glyph("play.fill");
            compare(logProbe.lines().filter(line => line.indexOf("play.fill") >= 0).length, 0);
        }

        function test_rich_text_escapes_text_and_keeps_spacing() {
            const html = Symbols.richText([
                { symbol: "music.note.list" }, { text: " 3 songs <b>&" }, "   ",
                { symbol: "stopwatch", color: "#ff0000" }, { text: " 9 min", color: "red\" onload=\"x" }]);
            verify(html.indexOf("\ue03d") >= 0, "the first symbol's glyph");
            verify(html.indexOf("\ue425") >= 0, "the second symbol's glyph");
            verify(html.indexOf("Material Icons") >= 0, "symbols in the icon font");
            verify(html.indexOf("&lt;b&gt;&amp;") >= 0, "text is escaped: " + html);
            verify(html.indexOf("<b>") < 0);
            verify(html.indexOf(" &nbsp;&nbsp;") >= 0, "runs of spaces survive: " + html);
            verify(html.indexOf("color:#ff0000") >= 0, "a plain colour is kept");
            verify(html.indexOf("onload") < 0, "a colour that could break out is dropped");
            compare(Symbols.richText([]), "");
        }

        function test_grid_cell_shows_its_texts_and_pin() {
            const cell = make(gridCell, { title: "Abbey Road", subtitle: "The Beatles", pinned: true });
            verifyShows(cell, ["Abbey Road", "The Beatles"]);
            verify(glyphsIn(cell).indexOf(Symbols.glyph("pin.fill")) >= 0, "a pinned cell shows the pin");
            verify(glyphsIn(cell).indexOf(Symbols.glyph("music.note")) >= 0, "placeholder artwork without an image");
            compare(cell.artworkItem.width, 175);
            compare(cell.artworkItem.height, 175);
            compare(cell.artworkItem.radius, 8);
            verify(cell.height >= 175 + 8 + 4 + 2 * 15, "room for the artwork and two lines");
            verify(cell.subtitleItem.y + cell.subtitleItem.height <= cell.height + 1, "both lines fit the cell");
            verify(cell.subtitleItem.y >= cell.titleItem.y + cell.titleItem.height, "the lines do not overlap");

            cell.pinned = false;
            verify(glyphsIn(cell).indexOf(Symbols.glyph("pin.fill")) < 0);

            const longTitle = make(gridCell, { title: "A title far too long to fit in one grid cell line" });
            verify(longTitle.titleItem.width <= longTitle.width, "a long title is elided inside the cell");

            cell.subtitleRuns = [{ text: "The Beatles" }];
            compare(cell.subtitleItem.textFormat, Text.RichText);
        }

        function test_artwork_replaces_the_placeholder_once_loaded() {
            const image = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEUlEQVR42mM4EaCBFTEMLQkAaplQAbIh774AAAAASUVORK5CYII=";
            const note = Symbols.glyph("music.note");
            const cell = make(gridCell, { title: "Rubber Soul", artworkSource: image });
            tryCompare(cell.artworkItem, "loaded", true);
            verify(glyphsIn(cell).indexOf(note) < 0, "no placeholder over the artwork");

            cell.artworkSource = "";
            verify(!cell.artworkItem.loaded);
            verify(glyphsIn(cell).indexOf(note) >= 0, "the placeholder is back without artwork");

            const broken = make(gridCell, { title: "Broken", artworkSource: "data:image/png;base64,AAAA" });
            tryCompare(broken.artworkItem, "status", Image.Error);
            verify(glyphsIn(broken).indexOf(note) >= 0, "undecodable artwork shows the placeholder");
        }

        function test_grid_cell_highlight_and_dim() {
            const cell = make(gridCell, { title: "Help!" });
            const clicked = spyOn(cell, "clicked");
            mousePress(cell, 80, 80);
            verify(cell.highlighted);
            tryCompare(cell.artworkItem, "opacity", 0.5);
            tryCompare(cell.artworkItem, "scale", 0.92);
            mouseRelease(cell, 80, 80);
            verify(!cell.highlighted);
            tryCompare(cell.artworkItem, "opacity", 1);
            tryCompare(cell.artworkItem, "scale", 1);
            compare(clicked.count, 1);

            cell.highlighted = true;
            tryCompare(cell.artworkItem, "opacity", 0.5);

            cell.highlighted = false;
            cell.dimmed = true;
            verify(cell.opacity < 1, "a dimmed cell is faded");
            mouseClick(cell, 80, 80);
            compare(clicked.count, 1, "a dimmed cell ignores clicks");
            cell.dimmed = false;
            compare(cell.opacity, 1);
        }

        function test_grid_cell_mouse_and_keyboard() {
            const cell = make(gridCell, { title: "Revolver" });
            const clicked = spyOn(cell, "clicked");
            const menu = spyOn(cell, "contextMenuRequested");
            mouseClick(cell, 50, 50);
            compare(clicked.count, 1);
            mouseClick(cell, 60, 40, Qt.RightButton);
            compare(clicked.count, 1, "a right click is not a click");
            compare(menu.count, 1);
            compare(menu.signalArguments[0][0], 60);
            compare(menu.signalArguments[0][1], 40);
            activateByKeys(cell, clicked);
            keyClick(Qt.Key_Menu);
            compare(menu.count, 2);
        }

        function test_section_header() {
            const header = make(sectionHeader, { title: "Pinned" });
            verifyShows(header, ["Pinned"]);
            verify(header.titleItem.font.bold);
            compare(header.titleItem.x, 16);
            verify(header.height >= 44);
        }

        function test_entity_header() {
            const header = make(entityHeader, {
                title: "Abbey Road", secondaryTitle: "The Beatles", dateText: "1969", dateSymbol: "calendar" });
            verifyShows(header, ["Abbey Road", "The Beatles", "1969"]);
            verify(glyphsIn(header).indexOf(Symbols.glyph("calendar")) >= 0, "the date line has its symbol");
            verify(header.titleItem.font.bold);

            const artworkClicked = spyOn(header, "artworkClicked");
            const secondaryClicked = spyOn(header, "secondaryClicked");
            mouseClick(header.artworkButton);
            compare(artworkClicked.count, 1);
            activateByKeys(header.artworkButton, artworkClicked);
            mouseClick(header.secondaryButton);
            compare(secondaryClicked.count, 1);
            activateByKeys(header.secondaryButton, secondaryClicked);
            compare(artworkClicked.count, 3, "the secondary button does not open the artwork menu");

            header.secondaryEnabled = false;
            mouseClick(header.secondaryButton);
            compare(secondaryClicked.count, 3, "an album outside the library takes no touches");
            verify(findText(header, "The Beatles") !== null, "but still shows its artist");

            header.dimmed = true;
            mouseClick(header.artworkButton);
            compare(artworkClicked.count, 3, "dimmed, the artwork button is disabled");

            const playlist = make(entityHeader, { title: "Road Trip", secondaryVisible: false, dateText: "" });
            verify(!playlist.secondaryButton.visible);
            verify(findText(playlist, "Road Trip") !== null);
            verify(glyphsIn(playlist).indexOf(Symbols.glyph("calendar")) < 0, "no date line without a date");
        }

        // Each header view: its buttons show their titles and symbols, emit their signal on a
        // click and on Space or Return, and are disabled when dimmed.
        function test_header_buttons_data() {
            return [
                { tag: "action", component: actionView,
                  properties: { primaryTitle: "New Playlist...", primarySymbol: "plus" },
                  buttons: [["primaryButton", "primaryClicked", "New Playlist...", "plus"]] },
                { tag: "single", component: singleActionHeader,
                  properties: { primaryTitle: "Shuffle All", primarySymbol: "shuffle", text: "12 songs" },
                  buttons: [["primaryButton", "primaryClicked", "Shuffle All", "shuffle"]],
                  texts: ["12 songs"] },
                { tag: "split", component: splitActionHeader,
                  properties: { primaryTitle: "Play", primarySymbol: "play.fill",
                                secondaryTitle: "Shuffle", secondarySymbol: "shuffle", text: "9 songs" },
                  buttons: [["primaryButton", "primaryClicked", "Play", "play.fill"],
                            ["secondaryButton", "secondaryClicked", "Shuffle", "shuffle"]],
                  texts: ["9 songs"] },
                { tag: "secondary", component: secondaryActionView,
                  properties: { primaryTitle: "Grid", primarySymbol: "square.grid.2x2",
                                secondaryTitle: "View Options", secondarySymbol: "arrow.up.arrow.down" },
                  buttons: [["primaryButton", "primaryClicked", "Grid", "square.grid.2x2"],
                            ["secondaryButton", "secondaryClicked", "View Options", "arrow.up.arrow.down"]] },
            ];
        }

        function test_header_buttons(data) {
            const view = make(data.component, data.properties);
            verifyShows(view, data.texts || []);
            const spies = data.buttons.map(button => spyOn(view, button[1]));
            for (let i = 0; i < data.buttons.length; ++i) {
                const [buttonName, signalName, title, symbol] = data.buttons[i];
                const button = view[buttonName];
                verify(button.height >= 44, buttonName + " is large enough to touch");
                verify(findText(button, title) !== null, buttonName + " shows " + title);
                verify(glyphsIn(button).indexOf(Symbols.glyph(symbol)) >= 0, buttonName + " shows " + symbol);
                mouseClick(button);
                compare(spies[i].count, 1, signalName + " on a click");
                activateByKeys(button, spies[i]);
                for (let j = 0; j < spies.length; ++j) {
                    if (j !== i)
                        compare(spies[j].count, 0, "only " + signalName);
                }
                spies[i].clear();
            }

            view.dimmed = true;
            for (let i = 0; i < data.buttons.length; ++i) {
                const button = view[data.buttons[i][0]];
                verify(!button.enabled, "dimmed, " + data.buttons[i][0] + " is disabled");
                mouseClick(button);
                button.forceActiveFocus();
                keyClick(Qt.Key_Space);
                compare(spies[i].count, 0, "a dimmed button does nothing");
            }
            view.dimmed = false;
            verify(view[data.buttons[0][0]].enabled);
        }

        function test_header_button_can_be_disabled_alone() {
            const view = make(splitActionHeader, { primaryTitle: "Play", secondaryTitle: "Shuffle",
                                                   primaryEnabled: false });
            const primary = spyOn(view, "primaryClicked");
            const secondary = spyOn(view, "secondaryClicked");
            mouseClick(view.primaryButton);
            mouseClick(view.secondaryButton);
            compare(primary.count, 0);
            compare(secondary.count, 1);
        }

        function test_header_layouts() {
            const split = make(splitActionHeader, { primaryTitle: "Play", secondaryTitle: "Shuffle", text: "3 songs" });
            compare(split.primaryButton.width, split.secondaryButton.width);
            compare(split.primaryButton.x, 16);
            compare(split.secondaryButton.x + split.secondaryButton.width, split.width - 16);
            verify(split.textItem.y >= split.primaryButton.y + split.primaryButton.height,
                   "the summary sits below the buttons");
            const empty = make(splitActionHeader, { primaryTitle: "Play", secondaryTitle: "Shuffle" });
            compare(empty.implicitHeight, split.implicitHeight, "sized the same before the summary arrives");

            const secondary = make(secondaryActionView, { primaryTitle: "List", secondaryTitle: "View Options" });
            compare(secondary.primaryButton.x, 16);
            compare(secondary.secondaryButton.x + secondary.secondaryButton.width, secondary.width - 16);

            const single = make(singleActionHeader, {
                primaryTitle: "Shuffle All",
                textRuns: [{ symbol: "music.note.list" }, { text: " 12 songs" }, "   ",
                           { symbol: "stopwatch" }, { text: " 40 min" }] });
            compare(single.textItem.textFormat, Text.RichText);
            verify(single.textItem.text.indexOf("12 songs") >= 0);
            verify(single.textItem.x >= single.primaryButton.x + single.primaryButton.width,
                   "the summary sits beside the button");
        }

        function test_now_playing_bar_shows_the_song() {
            const bar = make(nowPlayingBar, { title: "Come Together", subtitle: "The Beatles" });
            verifyShows(bar, ["Come Together", "The Beatles"]);
            compare(bar.playIcon.glyph, Symbols.glyph("play.fill"));
            bar.playing = true;
            compare(bar.playIcon.glyph, Symbols.glyph("pause.fill"));
            verify(bar.height >= 44 && bar.playButton.height >= 44);
            // The lines are laid out at the next polish.
            tryVerify(() => bar.titleItem.y + bar.titleItem.height <= bar.subtitleItem.y, 1000,
                      "two lines, one above the other");
            const top = bar.titleItem.mapToItem(bar, 0, 0).y;
            const bottom = bar.subtitleItem.mapToItem(bar, 0, bar.subtitleItem.height).y;
            verify(top >= 0 && bottom <= bar.height, "both lines fit the bar");
        }

        function test_now_playing_bar_tap_hold_and_play() {
            const bar = make(nowPlayingBar, { title: "Something", subtitle: "The Beatles" });
            const tapped = spyOn(bar, "tapped");
            const started = spyOn(bar, "pressStarted");
            const ended = spyOn(bar, "pressEnded");
            const playPause = spyOn(bar, "playPauseClicked");

            mouseClick(bar, 100, 30);
            compare(tapped.count, 1);
            compare(started.count, 1);
            compare(ended.count, 1);

            mousePress(bar, 100, 30);
            verify(bar.highlighted, "pressed look while held");
            tryCompare(bar.cardItem, "scale", 0.97);
            bar.cancelTracking();
            verify(!bar.highlighted, "a hold ends the pressed look");
            mouseRelease(bar, 100, 30);
            compare(tapped.count, 1, "the release after a hold is not a tap");
            compare(ended.count, 2);

            mouseClick(bar, 100, 30);
            compare(tapped.count, 2, "the next press taps again");

            mouseClick(bar.playButton);
            compare(playPause.count, 1);
            compare(tapped.count, 2, "the play button does not open the player");

            activateByKeys(bar.playButton, playPause);
            activateByKeys(bar, tapped);
            compare(playPause.count, 3);
        }
    }
}
