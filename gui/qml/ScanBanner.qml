import QtQuick
import QtQuick.Controls.Basic

// Shown while the library is read, when that takes more than a moment.
Rectangle {
    id: banner
    property string text
    // 0…1, or negative while the amount of work is unknown.
    property real fraction: -1
    property Theme theme

    height: theme.grown(52, 13)
    color: theme.bar

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        anchors.topMargin: 8
        text: banner.text
        font.pixelSize: banner.theme.fontSize(13)
        color: banner.theme.secondaryLabel
        elide: Text.ElideRight
    }
    ProgressBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: label.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        indeterminate: banner.fraction < 0
        value: Math.max(0, banner.fraction)
    }
}
