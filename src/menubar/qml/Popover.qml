import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// The popover's frame: header, the matches the tray is about, footer. The full match list
// grows inside it.
Rectangle {
    id: root
    width: 400
    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: system.window
    border.color: Qt.rgba(0, 0, 0, 0.18)

    SystemPalette { id: system; colorGroup: SystemPalette.Active }
    // The controls take the desktop's colours as they are now, light or dark.
    palette.window: system.window
    palette.windowText: system.windowText
    palette.base: system.base
    palette.text: system.text
    palette.button: system.button
    palette.buttonText: system.buttonText
    palette.highlight: system.highlight
    palette.highlightedText: system.highlightedText
    palette.mid: system.mid
    palette.dark: system.dark
    palette.light: system.light

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "Rallyline"
                font.pixelSize: 15
                font.weight: Font.Bold
                color: system.windowText
            }
            Label {
                visible: tray.isDemo
                text: "DEMO"
                font.pixelSize: 9
                font.weight: Font.Bold
                color: "white"
                padding: 3
                background: Rectangle { radius: 3; color: "#ff9500" }
            }
            Item { Layout.fillWidth: true }
        }

        Label {
            Layout.fillWidth: true
            text: tray.summary
            wrapMode: Text.Wrap
            color: system.windowText
            font.pixelSize: 12
        }

        Repeater {
            model: tray.liveLines
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                // The live dot breathes while the popover is open (1.8 s, down to 35%).
                Rectangle {
                    width: 6
                    height: 6
                    radius: 3
                    color: "#e62d2d"
                    opacity: 0.35 + 0.65 * pulse.phaseAt(pulse.seconds, 1.8)
                }
                Label {
                    Layout.fillWidth: true
                    text: modelData
                    elide: Text.ElideRight
                    color: system.windowText
                    font.pixelSize: 12
                }
            }
        }

        Rectangle { Layout.fillWidth: true; height: 1; color: Qt.rgba(0, 0, 0, 0.12) }

        RowLayout {
            Layout.fillWidth: true
            Button { text: "Refresh"; flat: true; onClicked: tray.refresh() }
            Button { text: "Settings…"; flat: true; onClicked: tray.showSettings() }
            Item { Layout.fillWidth: true }
            Button { text: "Quit"; flat: true; onClicked: tray.quit() }
        }
    }
}
