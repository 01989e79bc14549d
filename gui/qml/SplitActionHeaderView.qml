import QtQuick
import Orvane 1.0

// Two actions side by side ("Play", "Shuffle") over a summary of the list.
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
    readonly property alias secondaryButton: secondary
    readonly property alias textItem: summary
    signal primaryClicked()
    signal secondaryClicked()

    readonly property real buttonWidth: (width - leftMargin - rightMargin - 16) / 2

    implicitWidth: 390
    // The summary's line is always counted: it fills in after the header has been sized.
    implicitHeight: 8 + primary.implicitHeight + 8 + summaryMetrics.height + 8

    ActionSupplementaryView.ActionButton {
        id: primary
        textScale: view.textScale
        x: view.leftMargin
        y: 8
        width: view.buttonWidth
        title: view.primaryTitle
        symbol: view.primarySymbol
        enabled: view.primaryEnabled && !view.dimmed
        tintColor: view.dimmed ? view.dimmedColor : view.tintColor
        fillColor: view.buttonFillColor
        onClicked: view.primaryClicked()
    }

    ActionSupplementaryView.ActionButton {
        id: secondary
        textScale: view.textScale
        x: primary.x + primary.width + 16
        y: 8
        width: view.buttonWidth
        title: view.secondaryTitle
        symbol: view.secondarySymbol
        enabled: view.secondaryEnabled && !view.dimmed
        tintColor: view.dimmed ? view.dimmedColor : view.tintColor
        fillColor: view.buttonFillColor
        onClicked: view.secondaryClicked()
    }

    Text {
        id: summary
        x: view.leftMargin
        y: primary.y + primary.height + 8
        width: view.width - view.leftMargin - view.rightMargin
        text: view.textRuns.length > 0 ? Symbols.richText(view.textRuns) : view.text
        textFormat: view.textRuns.length > 0 ? Text.RichText : Text.PlainText
        color: view.secondaryLabelColor
        font.pixelSize: Math.round(15 * view.textScale)
        elide: Text.ElideRight
        maximumLineCount: 1
        clip: true
    }

    FontMetrics {
        id: summaryMetrics
        font: summary.font
    }
}
