import QtQuick
import QtQuick.Controls

// The server's ball: a dot that swells and fades with the pulse clock.
Item {
    property real size: 7
    width: size; height: size
    Rectangle {
        readonly property real phase: typeof pulse !== "undefined" ? pulse.phaseAt(pulse.seconds, 1.6) : 1
        anchors.centerIn: parent
        width: parent.size * (0.75 + 0.25 * phase); height: width; radius: width / 2
        color: Theme.serve
        opacity: 0.3 + 0.7 * phase
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: qsTr("Serving")
}
