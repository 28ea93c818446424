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
        model: columns.sets
        Rectangle {
            id: cell
            readonly property bool strong: modelData.won || modelData.current
            width: columns.columnWidth
            height: games.implicitHeight + 2
            radius: 3
            color: modelData.current ? Theme.tint(0.10) : "transparent"
            Row {
                anchors.centerIn: parent
                Text {
                    id: games
                    text: modelData.games
                    font.pixelSize: columns.fontSize
                    font.weight: cell.strong ? Font.DemiBold : Font.Normal
                    color: cell.strong ? Theme.primary : Theme.secondary
                }
                Text {
                    visible: modelData.tiebreak !== undefined && modelData.tiebreak !== null
                    text: visible ? modelData.tiebreak : ""
                    font.pixelSize: 8
                    color: games.color
                }
            }
        }
    }
}
