import QtQuick

// A menu of the model (a MenuModel from the bridge) drawn as a popup card over the window.
//
// Use: AppView.showMenu(menuModel, x, y, onClosed) opens one with its corner at (x, y) in
// AppView's coordinates (moved inside the window when it would not fit); there is one menu
// at a time, so opening another closes the first. onClosed (optional) runs once when the
// menu closes, whether an entry was chosen or not (after the action ran).
// Check marks lead the entries, symbols trail them, destructive entries are red, disabled
// ones grey and inert; inline groups sit between separators; a submenu entry opens its
// submenu in place (with a back row). Closes on Escape (a submenu goes back first), on a
// press outside, and once a chosen action ran. Arrow keys move, Return or Space chooses,
// Right opens a submenu, Left goes back.
Item {
    id: popup
    property Theme theme
    // The menu shown now: the root menu or a submenu of it.
    property QtObject menu: null
    // The menus above the shown submenu, root first.
    property var parents: []
    property int currentRow: -1
    readonly property bool opened: visible
    // Where focus goes back to when the menu closes.
    property Item returnFocus: null
    // Called once when the menu shown now closes.
    property var whenClosed: null
    signal closed()

    readonly property color destructive: theme.dark ? "#ff453a" : "#ff3b30"
    readonly property color cardColor: theme.dark ? "#2c2c2e" : "#f9f9f9"

    visible: false
    z: 1000

    function open(model, px, py, onClosed) {
        close();
        whenClosed = onClosed || null;
        parents = [];
        menu = model;
        currentRow = -1;
        card.requestedX = px;
        card.requestedY = py;
        returnFocus = popup.Window.activeFocusItem;
        visible = true;
        placeRows();
        card.forceActiveFocus();
    }

    // Lays the entries out now, so that the card has its size (and takes clicks) at once.
    function placeRows() {
        entries.forceLayout();
        scroller.contentY = 0;
    }

    function close() {
        if (!visible)
            return;
        visible = false;
        menu = null;
        parents = [];
        if (returnFocus)
            returnFocus.forceActiveFocus();
        let callback = whenClosed;
        whenClosed = null;
        if (callback)
            callback();
        closed();
    }

    // The delegate drawing `row` of the shown menu, for gestures of tests and tools.
    function rowItem(row) {
        return rows.itemAt(row);
    }

    function choose(row) {
        if (!menu || row < 0 || row >= rows.count)
            return;
        if (!menu.selectable(row))
            return;
        let sub = menu.submenu(row);
        if (sub) {
            parents = parents.concat([menu]);
            menu = sub;
            currentRow = -1;
            placeRows();
            return;
        }
        if (menu.trigger(row))
            close();
    }

    function back() {
        if (parents.length === 0) {
            close();
            return;
        }
        let above = parents.slice(0, parents.length - 1);
        menu = parents[parents.length - 1];
        parents = above;
        currentRow = -1;
        placeRows();
    }

    function move(step) {
        if (!menu)
            return;
        let row = currentRow;
        for (let i = 0; i < rows.count; ++i) {
            row = row + step;
            if (row < 0)
                row = rows.count - 1;
            if (row >= rows.count)
                row = 0;
            if (menu.selectable(row)) {
                currentRow = row;
                let item = rows.itemAt(row);
                if (item.y < scroller.contentY)
                    scroller.contentY = item.y;
                else if (item.y + item.height > scroller.contentY + scroller.height)
                    scroller.contentY = item.y + item.height - scroller.height;
                return;
            }
        }
    }

    // A press anywhere outside the card closes the menu without choosing.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: popup.close()
        onWheel: wheel => wheel.accepted = true
    }

    FocusScope {
        id: card
        property real requestedX: 0
        property real requestedY: 0
        width: Math.min(250, popup.width - 16)
        height: Math.min(entries.height + backRow.height, popup.height - 16)
        x: Math.max(8, Math.min(requestedX, popup.width - width - 8))
        y: Math.max(8, Math.min(requestedY, popup.height - height - 8))

        Keys.onUpPressed: popup.move(-1)
        Keys.onDownPressed: popup.move(1)
        Keys.onTabPressed: popup.move(1)
        Keys.onBacktabPressed: popup.move(-1)
        Keys.onReturnPressed: popup.choose(popup.currentRow)
        Keys.onEnterPressed: popup.choose(popup.currentRow)
        Keys.onSpacePressed: popup.choose(popup.currentRow)
        Keys.onRightPressed: {
            if (popup.menu && popup.currentRow >= 0
                    && popup.menu.submenu(popup.currentRow))
                popup.choose(popup.currentRow);
        }
        Keys.onLeftPressed: if (popup.parents.length > 0) popup.back()
        Keys.onEscapePressed: popup.back()

        // Presses on the card (a group header, a disabled entry) are not presses outside.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -1
            radius: 13
            color: popup.theme.separator
        }
        Rectangle {
            id: background
            anchors.fill: parent
            radius: 12
            color: popup.cardColor
            clip: true

            // Back to the menu above, while a submenu is shown.
            Item {
                id: backRow
                width: parent.width
                height: popup.parents.length > 0 ? popup.theme.grown(44, 15) : 0
                visible: height > 0
                SymbolIcon {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.left"
                    size: 18
                    color: popup.theme.tint
                }
                Text {
                    x: 36
                    width: parent.width - 48
                    anchors.verticalCenter: parent.verticalCenter
                    text: popup.menu ? popup.menu.title : ""
                    elide: Text.ElideRight
                    font.pixelSize: popup.theme.fontSize(15)
                    font.weight: Font.DemiBold
                    color: popup.theme.label
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: popup.theme.separator
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: popup.back()
                }
            }

            // Menus are short: every entry exists at once, scrolled when the window is small.
            Flickable {
                id: scroller
                anchors.top: backRow.bottom
                width: parent.width
                height: parent.height - backRow.height
                contentHeight: entries.height
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: entries
                    width: scroller.width
                    Repeater {
                        id: rows
                        model: popup.menu
                        delegate: Item {
                            id: entry
                            required property int index
                            required property string kind
                            required property string title
                            required property string subtitle
                            required property string symbol
                            required property string check
                            required property bool destructive
                            required property bool disabled
                            required property bool separatorAbove
                            readonly property bool header: kind === "header"
                            readonly property real gap: separatorAbove ? 8 : 0
                            readonly property color ink: disabled ? popup.theme.tertiaryLabel
                                                                  : destructive ? popup.destructive
                                                                                : popup.theme.label

                            width: entries.width
                            height: gap + (header ? popup.theme.grown(30, 13)
                                           : subtitle.length > 0 ? popup.theme.grown(56, 17 + 13)
                                                                 : popup.theme.grown(44, 17))
                            Accessible.role: header ? Accessible.StaticText : Accessible.MenuItem
                            Accessible.name: title
                            Accessible.checkable: check.length > 0
                            Accessible.checked: check === "on"

                            Rectangle {
                                width: parent.width
                                height: entry.gap
                                visible: entry.separatorAbove
                                color: popup.theme.separator
                                opacity: 0.5
                            }
                            Rectangle {
                                y: entry.gap
                                width: parent.width
                                height: parent.height - entry.gap
                                color: popup.theme.pressed
                                visible: !entry.header && !entry.disabled
                                         && (popup.currentRow === entry.index || hover.pressed)
                            }
                            Text {
                                x: 12
                                y: entry.gap
                                height: parent.height - entry.gap
                                width: 20
                                verticalAlignment: Text.AlignVCenter
                                visible: entry.check === "mixed"
                                text: "\u2013"
                                font.pixelSize: popup.theme.fontSize(17)
                                color: entry.ink
                            }
                            SymbolIcon {
                                x: 12
                                y: entry.gap + (parent.height - entry.gap - height) / 2
                                visible: entry.check === "on"
                                name: "checkmark"
                                size: 17
                                color: entry.ink
                            }
                            Column {
                                x: 38
                                y: entry.gap + (parent.height - entry.gap - height) / 2
                                width: parent.width - x - (trailing.visible ? 40 : 12)
                                Text {
                                    width: parent.width
                                    text: entry.title
                                    elide: Text.ElideRight
                                    font.pixelSize: popup.theme.fontSize(entry.header ? 13 : 17)
                                    color: entry.header ? popup.theme.secondaryLabel : entry.ink
                                }
                                Text {
                                    width: parent.width
                                    visible: text.length > 0 && !entry.header
                                    text: entry.subtitle
                                    elide: Text.ElideRight
                                    font.pixelSize: popup.theme.fontSize(13)
                                    color: popup.theme.secondaryLabel
                                }
                            }
                            SymbolIcon {
                                id: trailing
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                y: entry.gap + (parent.height - entry.gap - height) / 2
                                visible: !entry.header && name.length > 0
                                name: entry.kind === "submenu" ? "chevron.right" : entry.symbol
                                size: 20
                                color: entry.ink
                            }
                            MouseArea {
                                id: hover
                                y: entry.gap
                                width: parent.width
                                height: parent.height - entry.gap
                                enabled: !entry.header
                                hoverEnabled: true
                                acceptedButtons: Qt.LeftButton | Qt.RightButton
                                onEntered: if (!entry.disabled) popup.currentRow = entry.index
                                onClicked: popup.choose(entry.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
