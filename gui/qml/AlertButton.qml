import QtQuick

// One button of an alert or action sheet: its title (bold when preferred or cancel, red when
// destructive, dimmed and inert when disabled), with a line above it.
Item {
    id: button
    property int actionIndex: -1
    // The action's map from AlertModel.actions.
    property var action: ({})
    property Theme theme
    property color destructiveColor
    property bool divider: false
    property bool topLine: true
    // Another button is preferred: the cancel button is then drawn plain.
    property bool otherPreferred: false
    readonly property bool enabled_: action.enabled !== false
    signal tapped()

    height: theme.grown(44, 17)
    activeFocusOnTab: enabled_
    Accessible.role: Accessible.Button
    Accessible.name: action.title || ""

    Rectangle {
        anchors.fill: parent
        color: button.theme.pressed
        visible: mouse.pressed && button.enabled_
    }
    Rectangle {
        width: parent.width
        height: 1
        visible: button.topLine
        color: button.theme.separator
    }
    Rectangle {
        width: 1
        height: parent.height
        visible: button.divider
        color: button.theme.separator
    }
    Row {
        anchors.centerIn: parent
        spacing: 6
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: name.length > 0
            name: button.action.symbol || ""
            size: 20
            color: label.color
        }
        Text {
            id: label
            text: button.action.title || ""
            font.pixelSize: button.theme.fontSize(17)
            font.weight: button.action.preferred
                         || (button.action.style === "cancel" && !button.otherPreferred)
                         ? Font.DemiBold : Font.Normal
            color: !button.enabled_ ? button.theme.tertiaryLabel
                                    : button.action.style === "destructive" ? button.destructiveColor
                                                                            : button.theme.tint
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: button.theme.tint
        visible: button.activeFocus
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: if (button.enabled_) button.tapped()
    }
    Keys.onReturnPressed: if (enabled_) tapped()
    Keys.onSpacePressed: if (enabled_) tapped()
}
