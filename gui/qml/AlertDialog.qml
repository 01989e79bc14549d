import QtQuick

// A presented alert or action sheet (an AlertModel) over a dimmed window. An alert is a
// centred card: title, message, text fields, then its buttons (two side by side, more
// stacked). An action sheet is a popover: beside what presented it, with an arrow, when
// that is on screen, else a centred card; where the model adapts it to a sheet (a
// phone-width window) it rises from the bottom, its cancel button apart below. Buttons,
// text fields, Escape, Return and a tap beside an action sheet all go to the model, which
// dismisses the alert.
FocusScope {
    id: dialog
    property QtObject alert
    // Its step of the presentation chain (a PresentationModel): its style and source.
    property QtObject presentation
    property Theme theme
    readonly property bool sheet: alert !== null && alert.actionSheet
    // The model keeps an action sheet a popover only where the window is wide enough.
    readonly property bool bottomSheet: sheet && (!presentation || presentation.style !== "popover")
    // Drawn beside its source; a tap beside it cancels, so it shows no cancel button.
    readonly property bool anchored: sheet && !bottomSheet && presentation !== null && presentation.hasSource
    // Where the popover goes (PresentationModel.placeBeside); null when not anchored.
    readonly property var placement: anchored
                                     ? presentation.placeBeside(mapFromItem(null, presentation.sourceRect),
                                                                stackOfCards.width, stackOfCards.height,
                                                                width, height)
                                     : null
    readonly property alias arrow: arrow
    readonly property var actions: alert ? alert.actions : []
    readonly property var fields: alert ? alert.textFields : []
    readonly property color destructive: theme.dark ? "#ff453a" : "#ff3b30"
    readonly property color cardColor: theme.dark ? "#2c2c2e" : "#f2f2f2"

    // The indexes of the buttons in the order drawn: an action sheet's cancel button is
    // last and apart; an alert's two buttons put cancel first.
    readonly property var mainButtons: {
        let list = [];
        for (let i = 0; i < actions.length; ++i)
            if (!(sheet && actions[i].style === "cancel"))
                list.push(i);
        if (!sheet && list.length === 2 && actions[list[1]].style === "cancel")
            list = [list[1], list[0]];
        return list;
    }
    readonly property int cancelButton: {
        if (!sheet)
            return -1;
        for (let i = 0; i < actions.length; ++i)
            if (actions[i].style === "cancel")
                return i;
        return -1;
    }
    readonly property bool sideBySide: !sheet && mainButtons.length === 2
    readonly property bool hasPreferred: actions.some(action => action.preferred)

    // The button drawn for action `index`, and the editor of text field `index`, for
    // gestures of tests and tools.
    function buttonItem(index) {
        if (index === cancelButton)
            return cancelCard.children[0];
        for (let i = 0; i < buttons.count; ++i)
            if (buttons.itemAt(i).actionIndex === index)
                return buttons.itemAt(i);
        return null;
    }
    function fieldItem(index) {
        let holder = fieldRepeater.itemAt(index);
        return holder ? holder.editor : null;
    }

    focus: true
    Keys.onEscapePressed: {
        if (dialog.sheet)
            dialog.alert.tapOutside();
        else
            dialog.alert.cancel();
    }
    Keys.onReturnPressed: dialog.alert.returnKeyPressed()
    Keys.onEnterPressed: dialog.alert.returnKeyPressed()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, dialog.theme.dark ? 0.48 : 0.2)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: dialog.alert.tapOutside()
        onWheel: wheel => wheel.accepted = true
    }

    Column {
        id: stackOfCards
        spacing: 8
        width: dialog.sheet ? Math.min(dialog.width - 16, dialog.bottomSheet ? 500 : 320) : 270
        x: dialog.placement ? dialog.placement.x : (dialog.width - width) / 2
        y: dialog.placement ? dialog.placement.y
                            : dialog.bottomSheet ? dialog.height - height - 8 : (dialog.height - height) / 2

        Rectangle {
            id: card
            width: parent.width
            height: content.height
            radius: 14
            color: dialog.cardColor
            clip: true
            // Presses on the card are not presses beside it.
            MouseArea { anchors.fill: parent }

            Column {
                id: content
                width: parent.width

                Item {
                    width: parent.width
                    height: texts.height + 32
                    visible: titleText.text.length > 0 || messageText.text.length > 0
                    Column {
                        id: texts
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 4
                        Text {
                            id: titleText
                            width: parent.width
                            visible: text.length > 0
                            text: dialog.alert ? dialog.alert.title : ""
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: dialog.theme.fontSize(dialog.sheet ? 13 : 17)
                            font.weight: Font.DemiBold
                            color: dialog.sheet ? dialog.theme.secondaryLabel : dialog.theme.label
                        }
                        Text {
                            id: messageText
                            width: parent.width
                            visible: text.length > 0
                            text: dialog.alert ? dialog.alert.message : ""
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: dialog.theme.fontSize(13)
                            color: dialog.sheet ? dialog.theme.secondaryLabel : dialog.theme.label
                        }
                    }
                }

                Repeater {
                    id: fieldRepeater
                    // By count, so the editors (and their focus) live while the text changes.
                    model: dialog.fields.length
                    delegate: Item {
                        required property int index
                        readonly property var field: dialog.fields[index] || {}
                        property alias editor: input
                        width: content.width
                        height: 40

                        Rectangle {
                            x: 16
                            width: parent.width - 32
                            height: 30
                            radius: 6
                            color: dialog.theme.background
                            border.color: input.activeFocus ? dialog.theme.tint : dialog.theme.separator

                            TextInput {
                                id: input
                                x: 8
                                width: parent.width - 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: field.text || ""
                                echoMode: field.secure ? TextInput.Password : TextInput.Normal
                                font.pixelSize: dialog.theme.fontSize(15)
                                color: dialog.theme.label
                                selectionColor: dialog.theme.tint
                                clip: true
                                activeFocusOnTab: true
                                Accessible.role: Accessible.EditableText
                                Accessible.name: field.placeholder || ""
                                Component.onCompleted: if (index === 0) forceActiveFocus()
                                onActiveFocusChanged: {
                                    if (activeFocus)
                                        dialog.alert.beginEditing(index);
                                    else if (dialog.alert)
                                        dialog.alert.endEditing(index);
                                }
                                onTextEdited: {
                                    // A refused edit shows the field's own text again.
                                    if (!dialog.alert.editText(index, text))
                                        text = dialog.alert.fieldText(index);
                                }
                                onAccepted: dialog.alert.fieldReturnPressed(index)
                                Keys.onEscapePressed: event => {
                                    event.accepted = false;
                                }

                                Text {
                                    anchors.fill: parent
                                    visible: input.text.length === 0
                                    text: field.placeholder || ""
                                    font.pixelSize: dialog.theme.fontSize(15)
                                    color: dialog.theme.tertiaryLabel
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }

                Flow {
                    width: parent.width
                    Repeater {
                        id: buttons
                        model: dialog.mainButtons.length
                        delegate: AlertButton {
                            required property int index
                            actionIndex: dialog.mainButtons[index]
                            action: dialog.actions[actionIndex] || {}
                            width: dialog.sideBySide ? content.width / 2 : content.width
                            theme: dialog.theme
                            destructiveColor: dialog.destructive
                            otherPreferred: dialog.hasPreferred
                            divider: dialog.sideBySide && index === 1
                            onTapped: dialog.alert.tapAction(actionIndex)
                        }
                    }
                }
            }
        }

        Rectangle {
            id: cancelCard
            width: parent.width
            height: dialog.theme.grown(56, 17)
            radius: 14
            visible: dialog.cancelButton >= 0 && !dialog.anchored
            color: dialog.cardColor
            clip: true
            AlertButton {
                width: parent.width
                height: parent.height
                actionIndex: dialog.cancelButton
                action: dialog.actions[dialog.cancelButton] || {}
                theme: dialog.theme
                destructiveColor: dialog.destructive
                otherPreferred: dialog.hasPreferred
                topLine: false
                onTapped: dialog.alert.tapAction(actionIndex)
            }
        }
    }

    PopoverArrow {
        id: arrow
        placement: dialog.placement
        card: stackOfCards
        color: dialog.cardColor
    }
}
