import QtQuick

// The system colours of the light and dark appearance, and text sizes at the user's text size.
QtObject {
    property bool dark: false
    // How much larger than at the default text size text draws (ui.textScale).
    property real textScale: 1
    // A font size given in points at the default text size, at the user's.
    function fontSize(points) {
        return Math.round(points * textScale);
    }
    // A bar or row laid out `height` tall around `points` points of stacked text, grown by as
    // much as that text grows at the user's text size (never below `height`, for touch).
    function grown(height, points) {
        return height + Math.max(0, Math.ceil((fontSize(points) - points) * 1.25));
    }
    property color tint: dark ? "#0a84ff" : "#007aff"
    readonly property color background: dark ? "#000000" : "#ffffff"
    readonly property color label: dark ? "#ffffff" : "#000000"
    readonly property color secondaryLabel: dark ? Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6)
                                                 : Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.6)
    readonly property color tertiaryLabel: dark ? Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.3)
                                                : Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
    readonly property color separator: dark ? Qt.rgba(84 / 255, 84 / 255, 88 / 255, 0.65)
                                            : Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.29)
    readonly property color fill: dark ? Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.24)
                                       : Qt.rgba(118 / 255, 118 / 255, 128 / 255, 0.12)
    readonly property color bar: dark ? Qt.rgba(0.09, 0.09, 0.09, 0.96) : Qt.rgba(0.98, 0.98, 0.98, 0.96)
    readonly property color pressed: dark ? "#2c2c2e" : "#e5e5ea"
}
