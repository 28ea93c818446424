import QtQuick

// A number that rolls to its new value: the old one leaves upwards as the new one comes in
// from below. Still under reduced motion, for the first value, and in a hidden window: any
// running animation keeps the threaded render loop drawing every other window of the app.
Item {
    id: roll
    property string text
    property font font
    property color color
    readonly property bool animates: Window.window !== null && Window.window.visible
                                     && (typeof appearance === "undefined" || !appearance.reduceMotion)
    property string shown: text
    implicitWidth: Math.max(current.implicitWidth, 1)
    implicitHeight: current.implicitHeight
    clip: true

    onTextChanged: {
        if (text === shown)
            return
        leaving.text = shown
        shown = text
        if (animates)
            rolling.restart()
    }
    Text {
        id: leaving
        anchors.horizontalCenter: parent.horizontalCenter
        font: roll.font
        color: roll.color
        visible: rolling.running
    }
    Text {
        id: current
        objectName: "rollingCurrent"
        anchors.horizontalCenter: parent.horizontalCenter
        text: roll.shown
        font: roll.font
        color: roll.color
    }
    ParallelAnimation {
        id: rolling
        NumberAnimation { target: leaving; property: "y"; from: 0; to: -roll.height; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { target: current; property: "y"; from: roll.height; to: 0; duration: 250; easing.type: Easing.OutCubic }
        onStopped: current.y = 0
    }
}
