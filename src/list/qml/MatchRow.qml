import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The full row of a live match (and of a scheduled one in comfortable density): a header line
// and a line per side.
Rectangle {
    id: matchRow
    property var row
    readonly property bool compact: row.compact && row.state === "live"
    readonly property real padding: compact ? 5 : 8
    signal livePointsToggled()

    implicitHeight: column.implicitHeight + 2 * padding
    radius: 8
    color: row.highlighted ? Theme.accentTint(0.12) : Theme.tint(0.05)
    border.width: row.pinned ? 1.5 : 0
    border.color: Theme.accent
    // Not in a hidden popover (see RollingText).
    Behavior on color {
        enabled: matchRow.Window.window !== null && matchRow.Window.window.visible
        ColorAnimation { duration: 250; easing.type: Easing.OutCubic }
    }
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessible || ""

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: matchRow.padding
        spacing: matchRow.compact ? 2 : 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Icon { visible: matchRow.row.pinned; symbol: "pin-fill"; size: 10; color: Theme.accent }
            Rectangle {
                visible: matchRow.row.showsTournament && matchRow.row.surfaceColor !== ""
                width: 6; height: 6; radius: 3
                color: visible ? matchRow.row.surfaceColor : "transparent"
                HoverHandler { id: surfaceHover }
                ToolTip.visible: surfaceHover.hovered
                ToolTip.text: matchRow.row.surfaceLabel
            }
            Text {
                text: matchRow.row.context
                font.pixelSize: Theme.caption2
                color: Theme.secondary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            LivePointsButton {
                visible: matchRow.row.livePoints !== undefined
                isOn: matchRow.row.livePoints === true
                onClicked: matchRow.livePointsToggled()
            }
            Text {
                visible: matchRow.row.showsTournament && matchRow.row.state === "scheduled"
                text: matchRow.row.time
                font.pixelSize: Theme.caption2
                color: Theme.secondary
            }
            MatchStatus {
                visible: !(matchRow.row.showsTournament && matchRow.row.state === "scheduled")
                row: matchRow.row
            }
        }
        Repeater {
            model: matchRow.row.sides.length
            SideRow { row: matchRow.row; index: modelData; Layout.fillWidth: true }
        }
    }
}
