import QtQuick
import QtQuick.Layouts

// A player in a one-line row: rank (compact rows), short name, flags, star.
RowLayout {
    id: player
    property var side
    property bool showsRank: false
    property int weight: Font.Normal
    property color color: Theme.primary
    spacing: 3
    Text {
        visible: showsRank && side.rank !== undefined && side.rank !== null
        text: visible ? side.rank : ""
        font.pixelSize: Theme.caption
        color: Theme.secondary
    }
    Text { text: side.shortName; font.pixelSize: Theme.caption; font.weight: weight; color: player.color }
    Text { visible: side.flags !== ""; text: side.flags; font.pixelSize: 10 }
    Icon { visible: side.followed; symbol: "star-fill"; size: 7; color: Theme.yellow }
}
