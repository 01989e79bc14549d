import QtQuick

// The display button ("Grid") at the leading edge and the view options button
// ("View Options") at the trailing edge; each usually opens a menu anchored on itself.
Item {
    id: view
    // How much larger than at the default text size its text draws.
    property real textScale: 1
    property string primaryTitle
    property string primarySymbol
    property bool primaryEnabled: true
    property string secondaryTitle
    property string secondarySymbol
    property bool secondaryEnabled: true
    property bool dimmed: false
    property real leftMargin: 16
    property real rightMargin: 16
    property color tintColor: "#3a6fd8"
    property color dimmedColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    readonly property alias primaryButton: primary
    readonly property alias secondaryButton: secondary
    signal primaryClicked()
    signal secondaryClicked()

    readonly property real available: width - leftMargin - rightMargin - 16

    implicitWidth: 390
    implicitHeight: primary.implicitHeight

    ActionSupplementaryView.ActionButton {
        id: primary
        textScale: view.textScale
        x: view.leftMargin
        width: Math.min(implicitWidth, view.available / 2)
        filled: false
        fontPixelSize: 15
        title: view.primaryTitle
        symbol: view.primarySymbol
        enabled: view.primaryEnabled && !view.dimmed
        tintColor: view.dimmed ? view.dimmedColor : view.tintColor
        onClicked: view.primaryClicked()
    }

    ActionSupplementaryView.ActionButton {
        id: secondary
        textScale: view.textScale
        x: view.width - view.rightMargin - width
        width: Math.min(implicitWidth, view.available / 2)
        filled: false
        fontPixelSize: 15
        title: view.secondaryTitle
        symbol: view.secondarySymbol
        enabled: view.secondaryEnabled && !view.dimmed
        tintColor: view.dimmed ? view.dimmedColor : view.tintColor
        onClicked: view.secondaryClicked()
    }
}
