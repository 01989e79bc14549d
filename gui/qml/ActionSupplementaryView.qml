import QtQuick

// A bar with one action button, such as the playlists' "New Playlist...". It also defines
// ActionButton, the button of every header view (ActionSupplementaryView.ActionButton).
Item {
    id: view
    // How much larger than at the default text size its text draws.
    property real textScale: 1
    property string primaryTitle
    property string primarySymbol
    property bool primaryEnabled: true
    // While something is presented over the list the buttons are shown dimmed and disabled.
    property bool dimmed: false
    property real leftMargin: 16
    property real rightMargin: 16
    property color tintColor: "#3a6fd8"
    property color buttonFillColor: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
    property color dimmedColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    readonly property alias primaryButton: primary
    signal primaryClicked()

    implicitWidth: 390
    implicitHeight: primary.implicitHeight + 16

    ActionButton {
        id: primary
        textScale: view.textScale
        x: view.leftMargin
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, view.width - view.leftMargin - view.rightMargin)
        title: view.primaryTitle
        symbol: view.primarySymbol
        enabled: view.primaryEnabled && !view.dimmed
        tintColor: view.dimmed ? view.dimmedColor : view.tintColor
        fillColor: view.buttonFillColor
        onClicked: view.primaryClicked()
    }

    // A button with a symbol and a title: filled (a primary action) or plain (a secondary
    // one). Mouse, touch, Space and Return activate it.
    component ActionButton: Rectangle {
        id: button
        property string title
        property string symbol
        property bool filled: true
        property real fontPixelSize: 17
        property real textScale: 1
        property color tintColor: "#3a6fd8"
        property color fillColor: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
        property color disabledColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
        readonly property bool down: area.pressed
        signal clicked()

        function activate() {
            if (button.enabled)
                button.clicked();
        }

        readonly property real padding: filled ? 16 : 4
        readonly property real iconSpace: symbol.length > 0 ? icon.width + (title.length > 0 ? 6 : 0) : 0

        implicitWidth: iconSpace + label.implicitWidth + 2 * padding
        implicitHeight: Math.max(filled ? 50 : 44, label.implicitHeight + 20)
        radius: 10
        color: filled ? fillColor : "transparent"
        opacity: down ? 0.55 : 1
        border.width: activeFocus ? 2 : 0
        border.color: tintColor
        activeFocusOnTab: enabled
        Accessible.role: Accessible.Button
        Accessible.name: title
        Accessible.onPressAction: activate()
        Keys.onSpacePressed: event => {
            if (!event.isAutoRepeat)
                button.activate();
        }
        Keys.onReturnPressed: button.activate()
        Keys.onEnterPressed: button.activate()

        Behavior on opacity {
            NumberAnimation { duration: 100 }
        }

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6

            SymbolIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                name: button.symbol
                size: Math.round((button.fontPixelSize + 2) * button.textScale)
                color: button.enabled ? button.tintColor : button.disabledColor
                visible: button.symbol.length > 0
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 2 * button.padding - button.iconSpace)
                text: button.title
                color: button.enabled ? button.tintColor : button.disabledColor
                font.pixelSize: Math.round(button.fontPixelSize * button.textScale)
                font.weight: button.filled ? Font.DemiBold : Font.Normal
                elide: Text.ElideRight
                visible: text.length > 0
            }
        }

        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: button.activate()
        }
    }
}
