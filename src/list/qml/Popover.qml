import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// The popover: header, the featured headline match, tabs, filters, the list and the footer.
DesktopSurface {
    id: root
    width: 400
    implicitHeight: content.implicitHeight + 2 * frame
    // Without a compositing manager translucent pixels come out black: square corners, and
    // nothing but opaque colours at the edge. An ordinary titled window needs no frame of ours.
    readonly property bool hosted: typeof popoverHost !== "undefined" && popoverHost !== null
    readonly property bool framed: hosted && popoverHost.framed
    readonly property bool rounded: !framed && (!hosted || popoverHost.composited)
    readonly property int frame: framed ? 0 : 1
    // The list gives way where the screen is too short for it.
    readonly property real listRoom: hosted && popoverHost.listRoom > 0 ? popoverHost.listRoom
                                                                         : Infinity
    border.width: frame
    border.color: Qt.tint(Theme.palette.window, Qt.rgba(0, 0, 0, 0.2))
    radius: rounded ? 8 : 0

    // True while a match menu is open: Escape then closes the menu, not the popover.
    readonly property bool menuOpen: rowMenu.visible
    function closeMenus() { rowMenu.close() }
    // Also where the focus stayed in the list while a menu opened.
    Keys.onEscapePressed: event => {
        if (menuOpen)
            closeMenus()
        else
            event.accepted = false
    }
    // A popover hidden with its menu open comes back without it.
    Connections {
        target: root.Window.window
        function onVisibleChanged() { if (!root.Window.window.visible) root.closeMenus() }
        // Reached with Tab from another control, the list makes a row current, so that the
        // focus shows; as the popover opens it stays without one.
        function onActiveFocusItemChanged() {
            const now = root.Window.activeFocusItem
            if (now === listView && root.focusBefore !== null && root.focusBefore !== listView
                    && (listView.currentIndex < 0 || !listView.currentItem))
                listView.step(1)
            root.focusBefore = now
        }
    }
    property Item focusBefore: null

    // A section without a surface: the secondary colour at 30%.
    function stripeColor(surface) {
        return surface ? surface : Qt.rgba(Theme.secondary.r, Theme.secondary.g, Theme.secondary.b, 0.3 * Theme.secondary.a)
    }
    // What a header shows for a section that is just leaving the list.
    readonly property var noSection: ({ id: "", kind: "", title: "", date: "", tour: "", live: 0, countText: "",
                                        badge: "", surface: "", venue: "", collapsed: false, stripe: "" })
    function section(id) {
        list.sectionsRevision // the binding that calls this follows every change
        const info = list.sectionInfo(id)
        return info.id !== undefined ? info : noSection
    }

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
        case "mute": return "bell-slash"
        }
        return "blank"
    }

    // The match's right-click menu, rebuilt with every change of the list.
    component MatchMenu: Menu {
        id: menu
        property string matchID
        // Kept inside the popover, which is all the room a menu has: moved up rather than cut off.
        margins: 4
        // Closed, it gives the focus back to where it was (a row, the card, a next-up line);
        // a row rebuilt meanwhile hands it to the list.
        property Item focusBefore: null
        onAboutToShow: focusBefore = root.Window.activeFocusItem
        onClosed: {
            if (focusBefore)
                focusBefore.forceActiveFocus()
            else if (listView.activeFocusOnTab)
                listView.forceActiveFocus()
            focusBefore = null
        }
        Instantiator {
            model: { list.tabLabels; list.featured; return list.menu(menu.matchID) }
            delegate: MenuItem {
                id: menuItem
                readonly property bool separator: modelData.action === "separator"
                objectName: separator ? "menuSeparator" : "menuItem"
                text: separator ? "" : modelData.text
                enabled: !separator
                height: separator ? 9 : implicitHeight
                icon.source: separator ? "" : Qt.resolvedUrl("icons/" + root.menuIcon(modelData) + ".svg")
                icon.cache: false
                icon.color: Theme.primary
                onTriggered: list.trigger(menu.matchID, modelData.action, modelData.player)
                Rectangle {
                    visible: menuItem.separator
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8; width: parent.width - 16; height: 1
                    color: Theme.tint(0.15)
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }

    ColumnLayout {
        id: content
        // Inside the frame: nothing paints over it.
        x: root.frame; y: root.frame
        width: parent.width - 2 * root.frame
        spacing: 0

        // Header
        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 6
            Label { text: qsTr("Tennis"); font.pixelSize: Theme.headline; font.weight: Font.Bold; color: Theme.primary }
            Label {
                visible: tray.isDemo
                text: qsTr("DEMO")
                font.pixelSize: 9; font.weight: Font.Bold; color: "white"
                leftPadding: 5; rightPadding: 5; topPadding: 1; bottomPadding: 1
                background: Rectangle { radius: height / 2; color: Theme.purple }
                ToolTip.visible: demoHover.hovered
                ToolTip.text: qsTr("Simulated matches. Nothing here is real.")
                HoverHandler { id: demoHover }
            }
            Item { Layout.fillWidth: true }
            Icon {
                objectName: "errorIcon"
                visible: tray.errorMessage !== ""
                Accessible.role: Accessible.StaticText
                Accessible.name: tray.errorMessage
                symbol: "warning"; size: 14; color: Theme.orange
                ToolTip.visible: errorHover.hovered
                ToolTip.text: tray.errorMessage
                HoverHandler { id: errorHover }
            }
            ToolButton {
                icon.source: Qt.resolvedUrl("icons/refresh.svg"); icon.color: Theme.secondary
                icon.cache: false
                icon.width: 14; icon.height: 14
                ToolTip.text: qsTr("Refresh"); ToolTip.visible: hovered
                Accessible.name: qsTr("Refresh")
                onClicked: tray.refresh()
            }
            ToolButton {
                icon.source: Qt.resolvedUrl("icons/gear.svg"); icon.color: Theme.secondary
                icon.cache: false
                icon.width: 14; icon.height: 14
                ToolTip.text: qsTr("Settings"); ToolTip.visible: hovered
                Accessible.name: qsTr("Settings")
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
                    id: card
                    objectName: "featuredCard"
                    row: list.featured
                    remaining: (from, to) => list.remaining(from, to)
                    onLivePointsToggled: list.trigger(list.featured.id, "livePoints", "")
                    // Reached with Tab: the Menu key or Shift+F10 opens its menu, as a right
                    // click does.
                    activeFocusOnTab: true
                    function openMenu() {
                        rowMenu.matchID = list.featured.id
                        const p = card.mapToItem(root, 24, 24)
                        rowMenu.popup(root, p.x, p.y)
                    }
                    Keys.onMenuPressed: openMenu()
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
                            openMenu()
                            event.accepted = true
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        onClicked: { rowMenu.matchID = list.featured.id; rowMenu.popup() }
                    }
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
                    Accessible.role: Accessible.PageTabList
                    Accessible.name: qsTr("Matches")
                    // One stop for Tab: the chosen tab; the arrows choose another.
                    // The focus moves first: the tab that had it may then leave the Tab chain.
                    function choose(i) {
                        const next = (i + 3) % 3
                        tabRepeater.itemAt(next).forceActiveFocus()
                        list.tab = next
                    }
                    Repeater {
                        id: tabRepeater
                        model: list.tabLabels
                        Rectangle {
                            objectName: "tab" + index
                            Layout.fillWidth: true
                            implicitHeight: tabText.implicitHeight + 10
                            radius: 6
                            color: list.tab === index ? Theme.tint(0.14) : "transparent"
                            border.width: activeFocus ? 2 : 0
                            border.color: Theme.accent
                            activeFocusOnTab: list.tab === index
                            Keys.onLeftPressed: tabs.choose(index - 1)
                            Keys.onRightPressed: tabs.choose(index + 1)
                            Keys.onSpacePressed: tabs.choose(index)
                            Accessible.role: Accessible.PageTab
                            Accessible.name: modelData
                            Accessible.selected: list.tab === index
                            Accessible.focusable: true
                            Accessible.onPressAction: tabs.choose(index)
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

        // The list
        ListView {
            id: listView
            objectName: "matchList"
            Layout.fillWidth: true
            // As tall as what it holds, up to the chosen height; where the window manager would
            // centre the popover again on every resize, that height throughout.
            Layout.preferredHeight: Math.min(root.hosted && popoverHost.steadyHeight
                                             ? list.maxListHeight
                                             : Math.min(contentHeight, list.maxListHeight),
                                             root.listRoom)
            clip: true
            focus: true
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: list.tabLabels[list.tab] || ""
            currentIndex: -1
            highlightFollowsCurrentItem: false
            model: list.rows
            spacing: list.compact ? 4 : 8
            boundsBehavior: Flickable.StopAtBounds
            // Another tab starts at its top, not where the last one was left.
            readonly property int shownTab: list.tab
            onShownTabChanged: Qt.callLater(() => { currentIndex = -1; positionViewAtBeginning() })
            // Shown exactly while there is more to scroll to: no bar that fades in and out by itself.
            ScrollBar.vertical: ScrollBar { policy: listView.contentHeight > listView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

            // A collapsed section stands in the model as one empty row: the arrows stop on it as
            // on its header, and Right or Return unfolds it; Left folds a row's section.
            function step(delta) {
                const i = currentIndex + delta
                if (i < 0 || i >= count) return
                currentIndex = i
                positionViewAtIndex(i, ListView.Contain)
            }
            function fold(item, collapsed) {
                const info = root.section(item.section)
                if (info.kind === "day" || info.collapsed === collapsed) return false
                const key = item.key, id = info.id
                list.toggleSection(id)
                // The rows are rebuilt: stay on what stands for this section now.
                Qt.callLater(() => {
                    for (let i = 0; i < count; ++i) {
                        const it = itemAtIndex(i)
                        if (it && (it.key === key || (collapsed && it.placeholder && root.section(it.section).id === id))) {
                            currentIndex = i
                            break
                        }
                    }
                    positionViewAtIndex(currentIndex, ListView.Contain)
                })
                return true
            }
            function openMenu(item) {
                rowMenu.matchID = item.key
                const p = item.mapToItem(root, 24, item.height / 2)
                rowMenu.popup(root, p.x, p.y)
            }
            Keys.onDownPressed: step(1)
            Keys.onUpPressed: step(-1)
            Keys.onReturnPressed: if (currentItem) { if (currentItem.placeholder) fold(currentItem, false); else list.click(currentItem.key) }
            Keys.onEnterPressed: if (currentItem) { if (currentItem.placeholder) fold(currentItem, false); else list.click(currentItem.key) }
            Keys.onSpacePressed: if (currentItem && currentItem.placeholder) fold(currentItem, false)
            Keys.onRightPressed: event => { event.accepted = currentItem !== null && currentItem.placeholder && fold(currentItem, false) }
            Keys.onLeftPressed: event => { event.accepted = currentItem !== null && !currentItem.placeholder && fold(currentItem, true) }
            Keys.onMenuPressed: if (currentItem && !currentItem.placeholder) openMenu(currentItem)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier) && currentItem && !currentItem.placeholder) {
                    openMenu(currentItem)
                    event.accepted = true
                }
            }

            // The Live tab's next-up block is the first thing of its column and scrolls with it.
            header: Item {
                width: listView.width
                implicitHeight: nextUp.visible ? nextUp.height + 16 : 4
                Rectangle {
                    id: nextUp
                    objectName: "nextUp"
                    visible: list.tab === 0 && list.nextUp.length > 0
                    x: 8; y: 8
                    width: parent.width - 16
                    height: nextUpColumn.implicitHeight + 16
                    radius: 6
                    color: Theme.accentTint(0.08)
                    ColumnLayout {
                        id: nextUpColumn
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 4
                        Label { text: qsTr("NEXT UP"); font.pixelSize: Theme.caption2; font.weight: Font.DemiBold; color: Theme.secondary }
                        Repeater {
                            model: nextUp.visible ? list.nextUp : []
                            Item {
                                id: nextRow
                                objectName: "nextUpRow"
                                Layout.fillWidth: true
                                implicitHeight: nextLine.implicitHeight + 4
                                // Reached with Tab: Return shows it in the tray, the Menu key or
                                // Shift+F10 opens its menu.
                                activeFocusOnTab: true
                                Accessible.role: Accessible.ListItem
                                Accessible.name: modelData.accessible || ""
                                Accessible.focusable: true
                                function openMenu() {
                                    rowMenu.matchID = modelData.id
                                    const p = nextRow.mapToItem(root, 24, nextRow.height / 2)
                                    rowMenu.popup(root, p.x, p.y)
                                }
                                Keys.onReturnPressed: list.click(modelData.id)
                                Keys.onEnterPressed: list.click(modelData.id)
                                Keys.onMenuPressed: openMenu()
                                Keys.onPressed: event => {
                                    if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
                                        openMenu()
                                        event.accepted = true
                                    }
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    anchors.margins: -2
                                    visible: nextRow.activeFocus
                                    color: "transparent"
                                    radius: 4
                                    border.width: 2
                                    border.color: Theme.accent
                                }
                                RowLayout {
                                    id: nextLine
                                    anchors.left: parent.left; anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 6
                                    Label { text: modelData.day; font.pixelSize: Theme.caption; font.weight: Font.DemiBold; Layout.preferredWidth: 56; color: Theme.primary }
                                    Label { text: modelData.time; font.pixelSize: Theme.caption; Layout.preferredWidth: 58; color: Theme.primary }
                                    Label { text: modelData.score; font.pixelSize: Theme.caption; font.weight: Font.Medium; color: Theme.primary }
                                    Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                                    Label {
                                        text: modelData.tournament; font.pixelSize: Theme.caption; color: Theme.tertiary
                                        elide: Text.ElideRight; Layout.fillWidth: true; Layout.maximumWidth: implicitWidth
                                    }
                                }
                                ToolTip.text: qsTr("Click to show in tray")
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
            }
            // An empty tab says why, centred in the column (under the next-up block).
            footer: Item {
                width: listView.width
                implicitHeight: list.isEmpty ? empty.implicitHeight + 56 : 8
                Column {
                    id: empty
                    objectName: "emptyState"
                    visible: list.isEmpty
                    y: 28
                    width: parent.width
                    spacing: 8
                    Icon { anchors.horizontalCenter: parent.horizontalCenter; symbol: "racket"; size: 28; color: Theme.tertiary }
                    Label {
                        objectName: "emptyTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: list.emptyTitle
                        font.pixelSize: Theme.callout; font.weight: Font.Medium
                        color: Theme.secondary
                    }
                    Label {
                        objectName: "emptyDetail"
                        visible: list.emptyDetail !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, parent.width - 40)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: list.emptyDetail
                        font.pixelSize: Theme.caption
                        color: Theme.tertiary
                    }
                    Button {
                        objectName: "emptyRefresh"
                        visible: list.emptyOffersRefresh
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Refresh")
                        onClicked: tray.refresh()
                    }
                }
            }

            section.property: "section"
            section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
            section.delegate: Rectangle {
                id: sectionHeader
                objectName: "section:" + section
                required property string section
                // Follows the sections' revision, not fetched once: ListView keeps a header while
                // its section stays, across publications and tab switches.
                readonly property var info: root.section(section)
                readonly property bool isDay: info.kind === "day"
                width: listView.width
                implicitHeight: header.implicitHeight + 12
                color: Theme.palette.window
                z: 2
                // A folded section has the focus through its stand-in row: ringed here.
                radius: 6
                border.width: listView.activeFocus && listView.currentItem !== null
                              && listView.currentItem.placeholder && listView.currentItem.section === section ? 2 : 0
                border.color: Theme.accent
                // The section's stripe runs beside its header too, down into its rows.
                Rectangle {
                    objectName: "stripe"
                    visible: !sectionHeader.isDay
                    x: 10; y: 6; width: 3; radius: 1.5
                    height: parent.height - (sectionHeader.info.collapsed ? 12 : 6)
                    color: root.stripeColor(sectionHeader.info.stripe)
                }
                // A tournament on the Live and Past tabs, a day on the Upcoming tab.
                Loader {
                    id: header
                    anchors.left: parent.left; anchors.right: parent.right
                    anchors.leftMargin: sectionHeader.isDay ? 10 : 21; anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: sectionHeader.isDay ? dayHeader : tournamentHeader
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
                        Label { objectName: "sectionCount"; text: sectionHeader.info.countText; font.pixelSize: Theme.caption2; color: Theme.secondary }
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
                readonly property var sectionInfo: root.section(section)
                width: listView.width
                implicitHeight: placeholder ? 0 : loader.implicitHeight
                // A collapsed section's stand-in takes no room and draws nothing, but can hold
                // the focus.
                // The current row has the focus inside the list, so that screen readers follow it.
                focus: ListView.isCurrentItem
                Accessible.role: Accessible.ListItem
                Accessible.name: placeholder ? [sectionInfo.title, sectionInfo.countText, qsTr("collapsed", "a section")].join(", ")
                                             : (row.accessible || "")
                Accessible.focusable: true
                Accessible.selected: ListView.isCurrentItem

                // The section's court colour runs down its rows' leading edge.
                Rectangle {
                    visible: delegateItem.sectionInfo.kind !== "day" && !delegateItem.placeholder
                    x: 10; width: 3; radius: 1.5
                    y: -listView.spacing / 2; height: parent.height + listView.spacing
                    color: root.stripeColor(delegateItem.sectionInfo.stripe)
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
                             && !delegateItem.placeholder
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

        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.tint(0.12) }

        // Footer
        ColumnLayout {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            Label { visible: list.followsNobody; text: qsTr("Right-click a player to follow them."); font.pixelSize: Theme.caption; color: Theme.secondary }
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
                Button { text: qsTr("Quit"); onClicked: tray.quit() }
            }
        }
    }
}
