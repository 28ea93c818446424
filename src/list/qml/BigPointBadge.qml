import QtQuick

// "Break point Sinner" on an orange capsule.
Rectangle {
    property alias text: label.text
    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 2
    radius: height / 2
    color: Theme.orange
    Text {
        id: label
        anchors.centerIn: parent
        font.pixelSize: Theme.caption2
        font.weight: Font.DemiBold
        color: "white"
    }
}
