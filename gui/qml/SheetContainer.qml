import QtQuick

// A presented screen (a PresentationModel of kind "sheet"): a card with a grabber, its own
// navigation bar and the screen's list. A page sheet covers the window but a strip at the
// top (a centred tall card on wide windows); a form sheet is a centred card on wide windows
// and a page sheet on narrow ones, and so is a popover, except that it is drawn beside its
// source, with an arrow, while that is on screen; full screen covers everything and has no
// grabber. Dragging the card down, Escape and a tap beside it ask the model to dismiss the
// sheet; when it refuses (modal in presentation, full screen) the card springs back.
FocusScope {
    id: container
    property QtObject presentation
    property Theme theme
    // The list of the presented screen, for tests and keyboard focus.
    readonly property alias screen: screen
    readonly property alias navigationBar: bar
    readonly property bool wide: width >= 700
    readonly property string style: presentation ? presentation.style : "pageSheet"
    readonly property bool fullScreen: style === "fullScreen"
    // A popover the model keeps on a narrow window is a card too.
    readonly property bool card: (wide || style === "popover") && !fullScreen
    // How far the user has dragged the card down.
    property real dragOffset: 0
    // Where a popover goes beside its source (PresentationModel.placeBeside); null when this
    // is no popover card or its source is not on screen.
    readonly property var placement: card && style === "popover" && presentation && presentation.hasSource
                                     ? presentation.placeBeside(mapFromItem(null, presentation.sourceRect),
                                                                sheet.width, sheet.height, width, height)
                                     : null
    readonly property alias arrow: arrow

    function dismissGesture() {
        if (!presentation.dismissGesture())
            springBack.start();
    }

    focus: true
    Keys.onEscapePressed: dismissGesture()
    Keys.onBackPressed: dismissGesture()

    Rectangle {
        anchors.fill: parent
        visible: !container.fullScreen
        color: Qt.rgba(0, 0, 0, container.theme.dark ? 0.48 : 0.2)
        opacity: Math.max(0, 1 - container.dragOffset / Math.max(1, sheet.height))
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: container.dismissGesture()
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: sheet
        readonly property real restY: {
            if (container.fullScreen)
                return 0;
            if (container.placement)
                return container.placement.y;
            if (container.card)
                return (container.height - height) / 2;
            return 10;
        }
        width: {
            if (!container.card)
                return container.width;
            if (container.presentation && container.presentation.preferredWidth > 0)
                return Math.min(container.presentation.preferredWidth, container.width - 40);
            if (container.style === "pageSheet")
                return Math.min(700, container.width - 80);
            return Math.min(container.style === "popover" ? 320 : 540, container.width - 40);
        }
        height: {
            if (container.fullScreen)
                return container.height;
            if (!container.card)
                return container.height - 10;
            if (container.presentation && container.presentation.preferredHeight > 0)
                return Math.min(container.presentation.preferredHeight, container.height - 40);
            if (container.style === "pageSheet")
                return container.height - 40;
            return Math.min(container.style === "popover" ? 420 : 620, container.height - 40);
        }
        x: container.placement ? container.placement.x : (container.width - width) / 2
        y: restY + container.dragOffset
        radius: container.fullScreen ? 0 : 12
        color: container.theme.background
        clip: true
        // Presses on the sheet are not presses beside it.
        MouseArea { anchors.fill: parent }

        Item {
            id: grabberArea
            width: parent.width
            height: container.fullScreen ? 0 : 14
            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 5
                radius: 2.5
                color: container.theme.tertiaryLabel
                visible: !container.fullScreen
            }
        }

        NavigationBar {
            id: bar
            anchors.top: grabberArea.bottom
            width: parent.width
            title: container.presentation ? container.presentation.title : ""
            showsTitle: true
            canGoBack: container.presentation ? container.presentation.canGoBack : false
            theme: container.theme
            onBack: container.presentation.goBack()
        }

        // The grabber and the bar drag the sheet; far enough down asks to dismiss it.
        MouseArea {
            id: dragArea
            property real startY: 0
            anchors.top: parent.top
            anchors.bottom: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: bar.canGoBack ? 88 : 0
            enabled: !container.fullScreen
            onPressed: mouse => {
                springBack.stop();
                startY = mapToItem(container, mouse.x, mouse.y).y;
            }
            onPositionChanged: mouse => {
                container.dragOffset = Math.max(0, mapToItem(container, mouse.x, mouse.y).y - startY);
            }
            onReleased: {
                if (container.dragOffset > Math.min(120, sheet.height / 4))
                    container.dismissGesture();
                else
                    springBack.start();
            }
        }

        CollectionScreen {
            id: screen
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            collection: container.presentation ? container.presentation.collection : null
            title: ""
            theme: container.theme
            focus: true
            Keys.onEscapePressed: container.dismissGesture()
        }
    }

    PopoverArrow {
        id: arrow
        placement: container.placement
        card: sheet
        color: container.theme.background
    }

    NumberAnimation {
        id: springBack
        target: container
        property: "dragOffset"
        to: 0
        duration: 200
        easing.type: Easing.OutCubic
    }

    // Rises from the bottom when it appears.
    Component.onCompleted: {
        // A popover appears in place, beside its source.
        if (!fullScreen && !placement) {
            dragOffset = height;
            springBack.start();
        }
    }
}
