import QtQuick
import QtQuick.Layouts

// A scheduled match on one line: start, players, then tournament or round.
Rectangle {
    id: compactRow
    property var row
    implicitHeight: line.implicitHeight + 8
    radius: 6
    color: row.highlighted ? Theme.accentTint(0.10) : Theme.tint(0.03)
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessible || ""
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 8; anchors.rightMargin: 8
        anchors.topMargin: 4; anchors.bottomMargin: 4
        spacing: 6
        Icon { visible: compactRow.row.pinned; symbol: "pin-fill"; size: 9; color: Theme.accent }
        Text {
            text: compactRow.row.startColumn
            font.pixelSize: Theme.caption
            color: Theme.secondary
            elide: Text.ElideRight
            Layout.preferredWidth: compactRow.row.showsTournament ? 56 : 108
        }
        PlayerLabel {
            visible: compactRow.row.sides.length === 2
            side: compactRow.row.sides[0]; showsRank: true; weight: Font.Medium
        }
        Text {
            visible: compactRow.row.sides.length === 2
            text: qsTr("v"); font.pixelSize: Theme.caption; color: Theme.tertiary
        }
        PlayerLabel {
            visible: compactRow.row.sides.length === 2
            side: compactRow.row.sides[compactRow.row.sides.length === 2 ? 1 : 0]
            showsRank: true; weight: Font.Medium
        }
        Text {
            text: compactRow.row.trailing
            font.pixelSize: Theme.caption
            color: Theme.tertiary
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            Layout.fillWidth: true
        }
    }
}
