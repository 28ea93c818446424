import QtQuick
import QtQuick.Controls

// The point score of the game in play; orange on a big point, faded when it may be out of date.
Rectangle {
    id: tile
    property string points
    property bool stale: false
    property real fontSize: 12
    property bool isBigPoint: false
    implicitWidth: Math.max(2 * fontSize, label.implicitWidth + 6)
    implicitHeight: label.implicitHeight + 4
    radius: 4
    color: isBigPoint ? Theme.orange : Qt.rgba(0, 0, 0, 0.78)
    opacity: stale ? 0.4 : 1
    // Not in a hidden popover (see RollingText).
    Behavior on color {
        enabled: tile.Window.window !== null && tile.Window.window.visible
        ColorAnimation { duration: 250; easing.type: Easing.OutCubic }
    }
    RollingText {
        id: label
        anchors.centerIn: parent
        text: tile.points
        font.pixelSize: tile.fontSize
        font.bold: true
        color: "white"
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: stale ? qsTr("Points may be out of date") : qsTr("Current game")
}
