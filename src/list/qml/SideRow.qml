import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One side of a full row: serve, rank, name, flags and star, then its sets and points.
RowLayout {
    id: sideRow
    property var row
    property int index
    readonly property var side: row.sides[index]
    spacing: 5
    Item {
        objectName: "serveColumn"
        visible: sideRow.row.serveInfo
        implicitWidth: 8; implicitHeight: 8
        ServeIndicator { anchors.centerIn: parent; size: 7; visible: sideRow.side.serving }
    }
    Text {
        objectName: "rankColumn"
        visible: sideRow.row.hasRank
        text: sideRow.side.rank !== undefined && sideRow.side.rank !== null ? sideRow.side.rank : ""
        Layout.minimumWidth: 12
        horizontalAlignment: Text.AlignRight
        font.pixelSize: Theme.caption2
        color: Theme.secondary
    }
    Text {
        text: sideRow.side.name
        font.pixelSize: Theme.callout
        font.weight: sideRow.side.winner ? Font.DemiBold : Font.Normal
        color: Theme.primary
        elide: Text.ElideRight
        Layout.minimumWidth: 24
    }
    Text { visible: sideRow.side.flags !== ""; text: sideRow.side.flags; font.pixelSize: 12 }
    Icon {
        visible: sideRow.side.followed
        symbol: "star-fill"; size: 8; color: Theme.yellow
        HoverHandler { id: starHover }
        ToolTip.visible: starHover.hovered
        ToolTip.text: qsTr("Following")
    }
    Item { Layout.fillWidth: true }
    SetColumns { sets: sideRow.side.sets; columnWidth: 18; fontSize: Theme.callout }
    PointsTile {
        objectName: "pointsTile"
        visible: sideRow.side.points !== undefined && sideRow.side.points !== null
        points: visible ? sideRow.side.points : ""
        stale: sideRow.row.stale
        fontSize: 12
        isBigPoint: sideRow.side.bigPoint
    }
}
