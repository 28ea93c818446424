import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The settings window's frame; its sections are built inside it.
Rectangle {
    color: palette.window
    SystemPalette { id: palette; colorGroup: SystemPalette.Active }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        Label {
            text: "Rallyline Settings"
            font.pixelSize: 15
            font.weight: Font.Bold
            color: palette.windowText
        }
        Item { Layout.fillHeight: true }
    }
}
