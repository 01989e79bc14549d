import QtQuick
import QtQuick.Window

// The program's window; everything inside is AppView, which the window tests load alone.
Window {
    id: window
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Orvane"
    color: appView.theme.background

    AppView {
        id: appView
        anchors.fill: parent
        focus: true
    }
}
