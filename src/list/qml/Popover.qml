import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// The popover: header, the featured headline match, tabs, filters, the list and the footer.
DesktopSurface {
    id: root
    width: 400
    implicitHeight: content.implicitHeight
    border.color: Qt.rgba(0, 0, 0, 0.2)
    radius: 8

    // Keyboard: Ctrl+1-3 pick a tab, Ctrl+F searches, arrows walk the rows, Return pins,
    // the Menu key or Shift+F10 opens the row's menu.
    Shortcut { sequences: ["Ctrl+1"]; onActivated: list.tab = 0 }
    Shortcut { sequences: ["Ctrl+2"]; onActivated: list.tab = 1 }
    Shortcut { sequences: ["Ctrl+3"]; onActivated: list.tab = 2 }
    Shortcut { sequences: ["Ctrl+Tab"]; onActivated: list.tab = (list.tab + 1) % 3 }
    Shortcut { sequences: ["Ctrl+F"]; onActivated: filterBar.focusSearch() }

    // Every item of a match menu carries an icon so that their texts line up.
    function menuIcon(item) {
        if (item.icon)
            return item.icon.replace(".", "-")
        switch (item.action) {
        case "pin": return "pin-fill"
        case "livePoints": return item.text.startsWith("Turn On") ? "bolt-fill" : "bolt-slash"
        case "mute": return "bell-slash"
        }
        return "blank"
    }

    // The match's right-click menu, rebuilt with every change of the list.
    component MatchMenu: Menu {
        id: menu
        property string matchID
        Instantiator {
            model: { list.tabLabels; list.featured; return list.menu(menu.matchID) }
            delegate: MenuItem {
                readonly property bool separator: modelData.action === "separator"
                text: separator ? "" : modelData.text
                enabled: !separator
                height: separator ? 7 : implicitHeight
                icon.source: "icons/" + root.menuIcon(modelData) + ".svg"
                icon.cache: false
                icon.color: Theme.primary
                onTriggered: list.trigger(menu.matchID, modelData.action, modelData.player)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.topMargin: 8; Layout.bottomMargin: 8
            spacing: 6
            Label { text: "Tennis"; font.pixelSize: Theme.headline; font.weight: Font.Bold; color: Theme.primary }
            Label {
                visible: tray.isDemo
                text: "DEMO"
                font.pixelSize: 9; font.weight: Font.Bold; color: "white"
                leftPadding: 5; rightPadding: 5; topPadding: 1; bottomPadding: 1
                background: Rectangle { radius: height / 2; color: Theme.purple }
                ToolTip.visible: demoHover.hovered
                ToolTip.text: "Simulated matches. Nothing here is real."
                HoverHandler { id: demoHover }
            }
            Item { Layout.fillWidth: true }
            Icon {
                objectName: "errorIcon"
                visible: tray.errorMessage !== ""
                symbol: "warning"; size: 14; color: Theme.orange
                ToolTip.visible: errorHover.hovered
                ToolTip.text: tray.errorMessage
                HoverHandler { id: errorHover }
            }
            ToolButton {
                icon.source: "icons/refresh.svg"; icon.color: Theme.secondary
                icon.cache: false
                icon.width: 14; icon.height: 14
                ToolTip.text: "Refresh"; ToolTip.visible: hovered
                Accessible.name: "Refresh"
                onClicked: tray.refresh()
            }
            ToolButton {
                icon.source: "icons/gear.svg"; icon.color: Theme.secondary
                icon.cache: false
                icon.width: 14; icon.height: 14
                ToolTip.text: "Settings"; ToolTip.visible: hovered
                Accessible.name: "Settings"
                onClicked: tray.showSettings()
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.tint(0.12) }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            // Only while there is a headline match.
            Loader {
                Layout.fillWidth: true
                active: list.featured.id !== undefined
                visible: active
                sourceComponent: FeaturedMatchCard {
                    objectName: "featuredCard"
                    row: list.featured
                    remaining: (from, to) => list.remaining(from, to)
                    onLivePointsToggled: list.trigger(list.featured.id, "livePoints", "")
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        onClicked: { featuredMenu.matchID = list.featured.id; featuredMenu.popup() }
                    }
                    MatchMenu { id: featuredMenu }
                }
            }

            // Tabs
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tabs.implicitHeight + 4
                radius: 8
                color: Theme.tint(0.06)
                RowLayout {
                    id: tabs
                    anchors.fill: parent
                    anchors.margins: 2
                    spacing: 2
                    Repeater {
                        model: list.tabLabels
                        Rectangle {
                            objectName: "tab" + index
                            Layout.fillWidth: true
                            implicitHeight: tabText.implicitHeight + 10
                            radius: 6
                            color: list.tab === index ? Theme.tint(0.14) : "transparent"
                            Accessible.role: Accessible.PageTab
                            Accessible.name: modelData
                            Accessible.selected: list.tab === index
                            Label {
                                id: tabText
                                anchors.centerIn: parent
                                text: modelData
                                font.pixelSize: Theme.callout
                                font.weight: list.tab === index ? Font.DemiBold : Font.Normal
                                color: list.tab === index ? Theme.primary : Theme.secondary
                            }
                            MouseArea { anchors.fill: parent; onClicked: list.tab = index }
                        }
                    }
                }
            }

            FilterBar {
                id: filterBar
                Layout.fillWidth: true
                filter: list.filter
                search: list.search
                onFilterChosen: f => list.filter = f
                onSearchEdited: t => list.search = t
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.tint(0.12) }

        // Next up (Live tab)
        Rectangle {
            visible: list.tab === 0 && list.nextUp.length > 0
            Layout.fillWidth: true
            Layout.margins: 8
            implicitHeight: nextUpColumn.implicitHeight + 16
            radius: 6
            color: Theme.accentTint(0.08)
            ColumnLayout {
                id: nextUpColumn
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4
                Label { text: "NEXT UP"; font.pixelSize: Theme.caption2; font.weight: Font.DemiBold; color: Theme.secondary }
                Repeater {
                    model: list.nextUp
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Label { text: modelData.day; font.pixelSize: Theme.caption; font.weight: Font.DemiBold; Layout.preferredWidth: 56; color: Theme.primary }
                        Label { text: modelData.time; font.pixelSize: Theme.caption; Layout.preferredWidth: 58; color: Theme.primary }
                        Label { text: modelData.score; font.pixelSize: Theme.caption; font.weight: Font.Medium; color: Theme.primary }
                        Label { text: modelData.tournament; font.pixelSize: Theme.caption; color: Theme.tertiary; elide: Text.ElideRight; Layout.fillWidth: true }
                        ToolTip.text: "Click to show in tray. Right-click for more."
                        ToolTip.visible: nextHover.hovered
                        ToolTip.delay: 800
                        HoverHandler { id: nextHover }
                        TapHandler {
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onTapped: (point, button) => {
                                if (button === Qt.RightButton) { rowMenu.matchID = modelData.id; rowMenu.popup() }
                                else list.click(modelData.id)
                            }
                        }
                    }
                }
            }
        }

        // The list
        ListView {
            id: listView
            objectName: "matchList"
            Layout.fillWidth: true
            Layout.topMargin: list.isEmpty ? 0 : 4
            Layout.preferredHeight: list.isEmpty ? 0 : Math.min(contentHeight, list.maxListHeight)
            clip: true
            focus: true
            currentIndex: -1
            highlightFollowsCurrentItem: false
            model: list.rows
            spacing: list.compact ? 4 : 8
            boundsBehavior: Flickable.StopAtBounds
            // Another tab starts at its top, not where the last one was left.
            readonly property int shownTab: list.tab
            onShownTabChanged: Qt.callLater(() => { currentIndex = -1; positionViewAtBeginning() })
            ScrollBar.vertical: ScrollBar { policy: listView.contentHeight > listView.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

            // Collapsed sections stand in the model as empty rows: the arrows skip them.
            function step(delta) {
                let i = currentIndex
                do { i += delta } while (i >= 0 && i < count && itemAtIndex(i) && itemAtIndex(i).placeholder)
                if (i < 0 || i >= count) return
                currentIndex = i
                positionViewAtIndex(i, ListView.Contain)
            }
            function openMenu(item) {
                rowMenu.matchID = item.key
                const p = item.mapToItem(root, 24, item.height / 2)
                rowMenu.popup(root, p.x, p.y)
            }
            Keys.onDownPressed: step(1)
            Keys.onUpPressed: step(-1)
            Keys.onReturnPressed: if (currentItem && !currentItem.placeholder) list.click(currentItem.key)
            Keys.onEnterPressed: if (currentItem && !currentItem.placeholder) list.click(currentItem.key)
            Keys.onMenuPressed: if (currentItem && !currentItem.placeholder) openMenu(currentItem)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier) && currentItem && !currentItem.placeholder) {
                    openMenu(currentItem)
                    event.accepted = true
                }
            }

            section.property: "section"
            section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
            section.delegate: Rectangle {
                id: sectionHeader
                required property string section
                readonly property var info: list.sectionInfo(section)
                width: listView.width
                implicitHeight: header.implicitHeight + 12
                color: Theme.palette.window
                z: 2
                // A tournament on the Live and Past tabs, a day on the Upcoming tab.
                Loader {
                    id: header
                    anchors.left: parent.left; anchors.right: parent.right
                    anchors.leftMargin: 10; anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: sectionHeader.info.kind === "day" ? dayHeader : tournamentHeader
                }
                Component {
                    id: tournamentHeader
                    TournamentHeader {
                        info: sectionHeader.info
                        onToggled: list.toggleSection(sectionHeader.info.id)
                    }
                }
                Component {
                    id: dayHeader
                    RowLayout {
                        spacing: 6
                        Label { text: sectionHeader.info.title; font.pixelSize: Theme.callout; font.weight: Font.DemiBold; color: Theme.primary }
                        Label { text: sectionHeader.info.date; font.pixelSize: Theme.caption; color: Theme.secondary }
                        Item { Layout.fillWidth: true }
                        Label { text: sectionHeader.info.countText; font.pixelSize: Theme.caption2; color: Theme.secondary }
                    }
                }
            }
            delegate: Item {
                id: delegateItem
                objectName: "row:" + key
                required property string key
                required property string section
                required property var row
                required property int index
                readonly property bool placeholder: row.placeholder === true
                readonly property string stripe: placeholder ? "" : (list.sectionInfo(section).stripe || "")
                width: listView.width
                implicitHeight: placeholder ? 0 : loader.implicitHeight
                visible: !placeholder

                // The section's court colour runs down its rows' leading edge.
                Rectangle {
                    visible: delegateItem.stripe !== ""
                    x: 10; width: 3; radius: 1.5
                    y: -listView.spacing / 2; height: parent.height + listView.spacing
                    color: visible ? delegateItem.stripe : "transparent"
                    opacity: 0.8
                }
                Loader {
                    id: loader
                    active: !delegateItem.placeholder
                    x: 21; width: parent.width - x - 14
                    sourceComponent: delegateItem.row.view === "finished" ? finishedRow
                                   : delegateItem.row.view === "compact" ? compactRow : fullRow
                }
                Component {
                    id: fullRow
                    MatchRow {
                        row: delegateItem.row
                        onLivePointsToggled: list.trigger(delegateItem.key, "livePoints", "")
                    }
                }
                Component { id: compactRow; CompactUpcomingRow { row: delegateItem.row } }
                Component { id: finishedRow; FinishedMatchRow { row: delegateItem.row } }

                Rectangle {
                    anchors.fill: loader
                    visible: listView.activeFocus && listView.currentIndex === delegateItem.index
                    color: "transparent"
                    radius: 8
                    border.width: 2
                    border.color: Theme.accent
                }
                HoverHandler { id: hover }
                ToolTip.delay: 800
                ToolTip.visible: hover.hovered && !placeholder
                ToolTip.text: row.tooltip !== undefined ? row.tooltip : ""
                MouseArea {
                    anchors.fill: loader
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: mouse => {
                        listView.currentIndex = delegateItem.index
                        if (mouse.button === Qt.RightButton) { rowMenu.matchID = delegateItem.key; rowMenu.popup() }
                        else list.click(delegateItem.key)
                    }
                }
            }
        }
        MatchMenu { id: rowMenu; objectName: "rowMenu" }

        // Empty state
        ColumnLayout {
            visible: list.isEmpty
            Layout.fillWidth: true
            Layout.topMargin: 28
            Layout.bottomMargin: 28
            spacing: 8
            Icon { Layout.alignment: Qt.AlignHCenter; symbol: "racket"; size: 28; color: Theme.tertiary }
            Label { Layout.alignment: Qt.AlignHCenter; text: list.emptyTitle; font.pixelSize: Theme.body; font.weight: Font.Medium; color: Theme.secondary }
            Label {
                visible: list.emptyDetail !== ""
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 340
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: list.emptyDetail
                font.pixelSize: Theme.caption
                color: Theme.tertiary
            }
        }

        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.tint(0.12) }

        // Footer
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.topMargin: 8; Layout.bottomMargin: 8
            spacing: 8
            Label { visible: list.followsNobody; text: "Right-click a player to follow them."; font.pixelSize: Theme.caption; color: Theme.secondary }
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 2
                    RowLayout {
                        visible: list.usageText !== ""
                        spacing: 4
                        Icon {
                            symbol: list.usageWarning ? "warning" : "bolt-fill"; size: 10
                            color: list.usageLow ? Theme.orange : Theme.secondary
                        }
                        Label {
                            text: list.usageText
                            font.pixelSize: Theme.caption2
                            color: list.usageLow ? Theme.orange : Theme.secondary
                        }
                        HoverHandler { id: usageHover }
                        ToolTip.visible: usageHover.hovered
                        ToolTip.text: list.usageTooltip
                    }
                    Label { visible: list.footerStatus !== ""; text: list.footerStatus; font.pixelSize: Theme.caption2; color: Theme.tertiary }
                }
                Item { Layout.fillWidth: true }
                Button { text: "Quit"; onClicked: tray.quit() }
            }
        }
    }
}
