import QtQuick
import QtQuick.Layouts

// A finished match on one line: check mark, winner, sets from the winner's side, loser, round.
Rectangle {
    id: finishedRow
    property var row
    readonly property var result: row.finished !== undefined && row.finished !== null ? row.finished : null
    implicitHeight: line.implicitHeight + 10
    radius: 6
    color: row.highlighted ? Theme.accentTint(0.10) : Theme.tint(0.03)
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessible || ""
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 8; anchors.rightMargin: 8
        anchors.topMargin: 5; anchors.bottomMargin: 5
        spacing: 5
        Icon { visible: finishedRow.row.pinned; symbol: "pin-fill"; size: 9; color: Theme.accent }
        Icon { visible: finishedRow.result !== null && !finishedRow.result.cancelled; symbol: "checkmark"; size: 9; color: Theme.green }
        PlayerLabel {
            visible: finishedRow.result !== null
            side: finishedRow.row.sides[finishedRow.result ? finishedRow.result.winner : 0]
            weight: finishedRow.result && finishedRow.result.cancelled ? Font.Normal : Font.DemiBold
        }
        Text {
            objectName: "finishedScore"
            text: finishedRow.result ? finishedRow.result.text : finishedRow.row.score
            font.pixelSize: Theme.caption
            color: Theme.secondary
        }
        PlayerLabel {
            visible: finishedRow.result !== null
            side: finishedRow.row.sides[finishedRow.result ? 1 - finishedRow.result.winner : 0]
            color: Theme.secondary
        }
        Text {
            visible: finishedRow.result !== null && finishedRow.result.cancelled
            text: qsTr("cancelled")
            font.pixelSize: Theme.caption
            color: Theme.secondary
        }
        Item { Layout.fillWidth: true }
        Text {
            text: finishedRow.row.round
            font.pixelSize: Theme.caption2
            color: Theme.tertiary
            elide: Text.ElideRight
            Layout.maximumWidth: 110
        }
    }
}
