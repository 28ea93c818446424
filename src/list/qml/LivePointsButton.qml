import QtQuick
import QtQuick.Controls

// The per-match switch for point-level scores.
ToolButton {
    property bool isOn: true
    flat: true
    padding: 2
    implicitWidth: 20; implicitHeight: 20
    icon.source: Qt.resolvedUrl(isOn ? "icons/bolt-fill.svg" : "icons/bolt-slash.svg")
    icon.cache: false
    icon.color: isOn ? Theme.accent : Theme.secondary
    icon.width: 12; icon.height: 12
    ToolTip.visible: hovered
    ToolTip.text: isOn ? qsTr("Live points on. Click to turn off for this match.")
                       : qsTr("Live points off. Click to turn on for this match.")
    Accessible.name: qsTr("Live points")
    Accessible.checkable: true
    Accessible.checked: isOn
}
