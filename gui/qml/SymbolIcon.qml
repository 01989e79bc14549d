import QtQuick
import Orvane 1.0

// A symbol of the UI model ("play.fill") drawn as a glyph of the icon font, in a square of
// `size` pixels. An unknown name draws a visible placeholder; an empty name draws nothing.
Item {
    id: icon
    property string name
    property real size: 17
    property color color: "#000000"
    readonly property alias glyph: label.text

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Text {
        id: label
        anchors.centerIn: parent
        text: Symbols.glyph(icon.name)
        color: icon.color
        font.family: Symbols.fontFamily
        font.pixelSize: icon.size
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
