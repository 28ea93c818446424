import QtQuick
import QtQuick.Layouts

// A tournament section's title: chevron, tour, name, tier badge and count; surface and venue
// under it. A click folds or unfolds the section.
Item {
    id: header
    property var info
    signal toggled()
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: [info.title, info.countText, info.collapsed ? qsTr("collapsed", "a section") : qsTr("expanded", "a section")].join(", ")
    Accessible.onPressAction: header.toggled()
    ColumnLayout {
        id: column
        anchors.left: parent.left; anchors.right: parent.right
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Icon {
                objectName: "chevron"
                symbol: "chevron-right"; size: 9
                rotation: header.info.collapsed ? 0 : 90
            }
            Text { text: header.info.tour; font.pixelSize: Theme.caption2; font.bold: true; color: Theme.secondary }
            Text {
                text: header.info.title
                font.pixelSize: Theme.callout; font.weight: Font.DemiBold
                color: Theme.primary
                elide: Text.ElideRight
                Layout.minimumWidth: 24
            }
            Rectangle {
                visible: header.info.badge !== ""
                implicitWidth: badge.implicitWidth + 8
                implicitHeight: badge.implicitHeight + 2
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(Theme.secondary.r, Theme.secondary.g, Theme.secondary.b, 0.6 * Theme.secondary.a)
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: header.info.badge
                    font.pixelSize: 9; font.bold: true
                    color: Theme.secondary
                }
            }
            Item { Layout.fillWidth: true }
            LiveDot { objectName: "sectionLive"; visible: header.info.live > 0 }
            Text {
                objectName: "sectionCount"
                text: header.info.countText
                font.pixelSize: Theme.caption2
                font.weight: header.info.live > 0 ? Font.Medium : Font.Normal
                color: header.info.live > 0 ? Theme.red : Theme.secondary
            }
        }
        Text {
            objectName: "locationLine"
            visible: header.info.surface !== "" || header.info.venue !== ""
            Layout.leftMargin: 14
            Layout.fillWidth: true
            elide: Text.ElideRight
            textFormat: Text.StyledText
            font.pixelSize: Theme.caption2
            color: Theme.secondary
            // Venue names come from the feed: escaped before they enter the markup.
            text: {
                const esc = s => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                const surface = header.info.surface ? "<b><font color=\"" + header.info.stripe + "\">"
                                                     + esc(header.info.surface) + "</font></b>" : ""
                const venue = header.info.venue ? esc(header.info.venue) : ""
                return surface && venue ? surface + "&nbsp;&nbsp;·&nbsp;&nbsp;" + venue : surface + venue
            }
        }
    }
    MouseArea { anchors.fill: parent; onClicked: header.toggled() }
}
