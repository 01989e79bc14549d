import QtQuick

// The title of a list or grid section ("A", "Pinned", "Disc 2"), in the bold title size.
Rectangle {
    id: header
    // How much larger than at the default text size its text draws.
    property real textScale: 1
    property string title
    property real leftMargin: 16
    property real rightMargin: 16
    property color labelColor: "#000000"
    readonly property alias titleItem: label

    implicitWidth: 390
    implicitHeight: Math.max(44, label.implicitHeight + 16)
    color: "#ffffff"
    Accessible.role: Accessible.Heading
    Accessible.name: title

    Text {
        id: label
        x: header.leftMargin
        width: header.width - header.leftMargin - header.rightMargin
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        color: header.labelColor
        font.pixelSize: Math.round(20 * header.textScale)
        font.bold: true
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
    }
}
