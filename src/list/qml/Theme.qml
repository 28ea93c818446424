pragma Singleton
import QtQuick

// Colours and text sizes shared by the list's views, from the desktop's palette.
QtObject {
    readonly property SystemPalette palette: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property bool isDark: palette.window.hslLightness < 0.5
    readonly property color primary: palette.windowText
    readonly property color secondary: tint(0.6)
    readonly property color tertiary: tint(0.4)
    readonly property color accent: palette.highlight
    readonly property color red: isDark ? "#ff5a52" : "#e0322b"
    readonly property color orange: "#ff9500"
    readonly property color yellow: "#f5c400"
    readonly property color green: isDark ? "#32d74b" : "#28a745"
    readonly property color purple: "#8e44ad"
    readonly property color serve: isDark ? Qt.rgba(0.85, 0.95, 0.2, 1) : Qt.rgba(0.45, 0.6, 0, 1)

    readonly property int caption2: 10
    readonly property int caption: 11
    readonly property int callout: 12
    readonly property int body: 13
    readonly property int headline: 14

    // The text colour at an opacity, for fills behind rows, chips and cells.
    function tint(opacity) { return Qt.rgba(primary.r, primary.g, primary.b, opacity) }
    function accentTint(opacity) { return Qt.rgba(accent.r, accent.g, accent.b, opacity) }
}
