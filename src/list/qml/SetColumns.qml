import QtQuick

// One cell per set of a side: the games, a tiebreak count raised after them, the set in play
// on a light fill.
Row {
    id: columns
    property var sets: []
    property real columnWidth: 18
    property real fontSize: 12
    spacing: 2
    Repeater {
        // A count, not the list: the cells stay while their numbers change, so they can roll.
        model: columns.sets.length
        Rectangle {
            id: cell
            readonly property var set: columns.sets[index] || ({ games: 0, won: false, current: false })
            readonly property bool strong: cell.set.won || cell.set.current
            width: columns.columnWidth
            height: games.implicitHeight + 2
            radius: 3
            color: cell.set.current ? Theme.tint(0.10) : "transparent"
            Row {
                anchors.centerIn: parent
                RollingText {
                    id: games
                    text: cell.set.games
                    font.pixelSize: columns.fontSize
                    font.weight: cell.strong ? Font.DemiBold : Font.Normal
                    color: cell.strong ? Theme.primary : Theme.secondary
                }
                Text {
                    visible: cell.set.tiebreak !== undefined && cell.set.tiebreak !== null
                    text: visible ? cell.set.tiebreak : ""
                    font.pixelSize: 8
                    color: games.color
                }
            }
        }
    }
}
