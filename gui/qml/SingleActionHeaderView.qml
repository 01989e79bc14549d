import QtQuick
import Orvane 1.0

// One primary action ("Shuffle All") beside a summary of the list ("12 songs   40 min").
Item {
    id: view
    // How much larger than at the default text size its text draws.
    property real textScale: 1
    property string primaryTitle
    property string primarySymbol
    property bool primaryEnabled: true
    property string text
    // Styled summary as runs ({ text } or { symbol }); used instead of `text`.
    property var textRuns: []
    property bool dimmed: false
    property real leftMargin: 16
    property real rightMargin: 16
    property color tintColor: "#3a6fd8"
    property color buttonFillColor: Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
    property color secondaryLabelColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.6)
    property color dimmedColor: Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    readonly property alias primaryButton: primary
    readonly property alias textItem: summary
    signal primaryClicked()

    implicitWidth: 390
    implicitHeight: primary.implicitHeight + 16

    ActionSupplementaryView.ActionButton {
        id: primary
        textScale: view.textScale
        x: view.leftMargin
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, (view.width - view.leftMargin - view.rightMargin) * 0.6)
        title: view.primaryTitle
        symbol: view.primarySymbol
        enabled: view.primaryEnabled && !view.dimmed
        tintColor: view.dimmed ? view.dimmedColor : view.tintColor
        fillColor: view.buttonFillColor
        onClicked: view.primaryClicked()
    }

    Text {
        id: summary
        anchors.left: primary.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: view.rightMargin
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: view.textRuns.length > 0 ? Symbols.richText(view.textRuns) : view.text
        textFormat: view.textRuns.length > 0 ? Text.RichText : Text.PlainText
        color: view.secondaryLabelColor
        font.pixelSize: Math.round(15 * view.textScale)
        elide: Text.ElideRight
        maximumLineCount: 1
        clip: true
    }
}
