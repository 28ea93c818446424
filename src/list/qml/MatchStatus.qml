import QtQuick
import QtQuick.Layouts

// A match's state in words: live in red after its dot (and a big point's badge), else the
// finish detail or the start.
RowLayout {
    property var row
    readonly property bool live: row !== undefined && row !== null && row.state === "live"
    spacing: 4
    BigPointBadge {
        objectName: "bigPointBadge"
        visible: live && row.bigPoint !== ""
        text: visible ? row.bigPoint : ""
    }
    LiveDot { visible: live }
    Text {
        objectName: "statusText"
        text: row ? row.status : ""
        font.pixelSize: Theme.caption2
        color: live ? Theme.red : Theme.secondary
    }
}
