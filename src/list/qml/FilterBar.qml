import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The filter chips and the player search.
RowLayout {
    id: bar
    property string filter: "all"
    property string search: ""
    signal filterChosen(string filter)
    signal searchEdited(string text)
    spacing: 6
    function focusSearch() { field.forceActiveFocus() }

    Row {
        id: chips
        spacing: 4
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTr("Show")
        readonly property var filters: ["all", "following", "atp", "wta"]
        // One stop for Tab: the chosen filter; the arrows choose another.
        // The focus moves first: the chip that had it may then leave the Tab chain.
        function choose(i) {
            const next = (i + filters.length) % filters.length
            chipRepeater.itemAt(next).forceActiveFocus()
            if (filters[next] !== bar.filter)
                bar.filterChosen(filters[next])
        }
        Repeater {
            id: chipRepeater
            model: [["all", qsTr("All")], ["following", qsTr("Following")], ["atp", "ATP"], ["wta", "WTA"]]
            Rectangle {
                readonly property bool selected: bar.filter === modelData[0]
                objectName: "chip-" + modelData[0]
                implicitWidth: chip.implicitWidth + 16
                implicitHeight: chip.implicitHeight + 6
                radius: height / 2
                color: selected ? Theme.accent : Theme.tint(0.07)
                border.width: activeFocus ? 2 : 0
                border.color: selected ? Theme.primary : Theme.accent
                activeFocusOnTab: selected
                Keys.onLeftPressed: chips.choose(index - 1)
                Keys.onRightPressed: chips.choose(index + 1)
                Keys.onSpacePressed: chips.choose(index)
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData[1]
                Accessible.checked: selected
                Accessible.checkable: true
                Accessible.focusable: true
                Accessible.onPressAction: chips.choose(index)
                Text {
                    id: chip
                    anchors.centerIn: parent
                    text: modelData[1]
                    font.pixelSize: Theme.caption
                    font.weight: parent.selected ? Font.DemiBold : Font.Normal
                    color: parent.selected ? "white" : Theme.secondary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (!parent.selected) bar.filterChosen(modelData[0])
                }
            }
        }
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
    Rectangle {
        implicitWidth: 120
        implicitHeight: field.implicitHeight + 6
        radius: 6
        color: Theme.tint(0.07)
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 7; anchors.rightMargin: 7
            spacing: 4
            Icon { symbol: "search"; size: 11 }
            TextField {
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                padding: 0
                background: null
                placeholderText: qsTr("Player")
                Accessible.name: qsTr("Search players")
                placeholderTextColor: Theme.tertiary
                color: Theme.primary
                font.pixelSize: Theme.caption
                text: bar.search
                onTextEdited: bar.searchEdited(text)
            }
            ToolButton {
                objectName: "clearSearch"
                visible: bar.search !== ""
                flat: true
                padding: 0
                implicitWidth: 14; implicitHeight: 14
                icon.source: Qt.resolvedUrl("icons/clear.svg")
                icon.cache: false
                icon.color: Theme.secondary
                icon.width: 11; icon.height: 11
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Clear search")
                Accessible.name: qsTr("Clear search")
                onClicked: { bar.searchEdited(""); field.forceActiveFocus() }
            }
        }
    }
}
