import QtQuick
import QtQuick.Layouts

// How long until a scheduled match starts, redrawn every 30 seconds.
ColumnLayout {
    id: countdown
    property var start
    property var now: new Date()
    // (from, to) => text; the list's rule.
    property var remaining: (from, to) => ""
    property bool ticking: true
    spacing: 1
    Timer {
        interval: 30000; repeat: true; running: countdown.ticking && countdown.visible
        onTriggered: countdown.now = new Date()
    }
    onVisibleChanged: if (visible && ticking) now = new Date()
    Text {
        objectName: "countdownTitle"
        Layout.alignment: Qt.AlignRight
        text: countdown.start !== undefined && new Date(countdown.start) > countdown.now ? qsTr("STARTS IN") : qsTr("STARTING")
        font.pixelSize: 9; font.weight: Font.DemiBold
        color: Theme.secondary
    }
    Text {
        objectName: "countdownText"
        Layout.alignment: Qt.AlignRight
        text: countdown.start !== undefined ? countdown.remaining(countdown.now, new Date(countdown.start)) : ""
        font.pixelSize: 20; font.weight: Font.DemiBold
        color: Theme.primary
    }
}
