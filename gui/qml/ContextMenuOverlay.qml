import QtQuick

// A row's context menu over the whole window: a preview card (the previewed screen's title,
// or the pressed row's title) above the model's menu. Tapping the preview runs the model's
// preview action; choosing an entry runs it; a press elsewhere or Escape closes both.
Item {
    id: overlay
    property QtObject collection
    property Theme theme
    // What CollectionModel.contextMenu answered.
    property var configuration: ({})
    property string previewTitle
    readonly property bool opened: visible
    readonly property alias menu: menuPopup
    readonly property alias preview: previewCard

    visible: false
    z: 1000

    // (x, y) in this item's coordinates: where the press was.
    function open(answer, fallbackTitle, x, y) {
        configuration = answer;
        previewTitle = answer.previewTitle && answer.previewTitle.length > 0 ? answer.previewTitle
                                                                               : fallbackTitle;
        previewCard.x = Math.max(8, Math.min(x - previewCard.width / 2, width - previewCard.width - 8));
        previewCard.y = Math.max(8, y - previewCard.height - 8);
        visible = true;
        if (answer.menu)
            menuPopup.open(answer.menu, previewCard.x, previewCard.y + previewCard.height + 8);
        else
            previewCard.forceActiveFocus();
    }

    function close() {
        if (!visible)
            return;
        visible = false;
        menuPopup.close();
        if (collection)
            collection.closeContextMenu();
        configuration = ({});
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.2)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: overlay.close()
        }
    }

    MenuPopup {
        id: menuPopup
        anchors.fill: parent
        theme: overlay.theme
        onClosed: overlay.close()
    }

    Rectangle {
        id: previewCard
        objectName: "contextMenuPreview"
        // Above the menu's own press-outside area.
        z: 2000
        width: Math.min(300, overlay.width - 16)
        height: overlay.theme.grown(56, 17)
        radius: 12
        color: overlay.theme.background
        border.color: overlay.theme.separator
        Text {
            anchors.fill: parent
            anchors.margins: 16
            verticalAlignment: Text.AlignVCenter
            text: overlay.previewTitle
            font.pixelSize: overlay.theme.fontSize(17)
            font.weight: Font.DemiBold
            color: overlay.theme.label
            elide: Text.ElideRight
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                const model = overlay.collection;
                overlay.visible = false;
                menuPopup.close();
                overlay.configuration = ({});
                if (model)
                    model.performPreviewAction();
            }
        }
        Keys.onEscapePressed: overlay.close()
    }
}
