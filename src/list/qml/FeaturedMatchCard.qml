import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The headline match, larger: tour and tournament, status, a line per side, and a countdown
// before the start.
Rectangle {
    id: card
    property var row
    property var remaining: (from, to) => ""
    signal livePointsToggled()

    implicitHeight: content.implicitHeight + 24
    radius: 10
    clip: true
    color: Theme.tint(0.07)
    Accessible.role: Accessible.Grouping
    Accessible.name: row.accessible || ""
    Accessible.focusable: true
    border.width: activeFocus ? 2 : 0
    border.color: Theme.accent

    Rectangle {
        visible: card.row.surfaceColor !== ""
        anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
        height: 3
        color: visible ? card.row.surfaceColor : "transparent"
    }
    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 5
            Text { text: card.row.tour; font.pixelSize: Theme.caption; font.bold: true; color: Theme.secondary }
            Text {
                text: [card.row.tournament, card.row.round].filter(t => t).join(" · ")
                font.pixelSize: Theme.caption
                color: Theme.secondary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            LivePointsButton {
                objectName: "livePointsButton"
                visible: card.row.livePoints !== undefined
                isOn: card.row.livePoints === true
                onClicked: card.livePointsToggled()
            }
            MatchStatus { row: card.row }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: card.row.sides.length
                    RowLayout {
                        id: line
                        readonly property var side: card.row.sides[modelData]
                        Layout.fillWidth: true
                        spacing: 7
                        Item {
                            implicitWidth: 9; implicitHeight: 9
                            ServeIndicator { anchors.centerIn: parent; size: 8; visible: line.side.serving }
                        }
                        Text {
                            visible: card.row.hasRank
                            text: line.side.rank !== undefined && line.side.rank !== null ? line.side.rank : ""
                            Layout.minimumWidth: 14
                            horizontalAlignment: Text.AlignRight
                            font.pixelSize: 12; font.weight: Font.Medium
                            color: Theme.secondary
                        }
                        Text {
                            text: line.side.shortName
                            font.pixelSize: 16
                            font.weight: line.side.winner ? Font.Bold : Font.DemiBold
                            color: Theme.primary
                            elide: Text.ElideRight
                            Layout.minimumWidth: 24
                        }
                        Text { visible: line.side.flags !== ""; text: line.side.flags; font.pixelSize: 15 }
                        Icon { visible: line.side.followed; symbol: "star-fill"; size: 9; color: Theme.yellow }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                        SetColumns { sets: line.side.sets; columnWidth: 22; fontSize: 16 }
                        PointsTile {
                            visible: line.side.points !== undefined && line.side.points !== null
                            points: visible ? line.side.points : ""
                            stale: card.row.stale
                            fontSize: 15
                            isBigPoint: line.side.bigPoint
                        }
                    }
                }
            }
            Countdown {
                visible: card.row.state === "scheduled" && card.row.startDate !== undefined
                start: card.row.startDate
                remaining: card.remaining
            }
        }
    }
}
