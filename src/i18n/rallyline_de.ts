<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: rallyline [--print | --watch | --bar] [--json]
       rallyline --toggle
       rallyline --snapshot DIR

Follows ATP and WTA matches from ESPN&apos;s scoreboard in the system tray.

  (no option)     the tray app; a second launch opens or closes the running one&apos;s popover
  --toggle        open or close the running app&apos;s popover (for a desktop keyboard shortcut)
  --print         fetch once, print every match, exit (exit code 1 when nothing could be fetched)
  --watch         keep polling; print the tray label after every update and every alert
  --bar           keep polling; print the tray label&apos;s text whenever it changes (polybar,
                  i3blocks); with --json one waybar object per line
  --json          machine-readable output: one document (--print) or one object per line
  --snapshot DIR  render the tray icon and label to PNG files in DIR, then exit

An unknown or misused option prints this text to standard error and exits with 2.

Settings: RALLYLINE_ESPN_BASE and RALLYLINE_LIVE_TENNIS_BASE replace the service addresses.
</source>
        <translation>Aufruf: rallyline [--print | --watch | --bar] [--json]
        rallyline --toggle
        rallyline --snapshot DIR

Verfolgt ATP- und WTA-Matches mit den Ergebnissen von ESPN in der Systemleiste.

  (ohne Option)   die App in der Systemleiste; ein zweiter Start öffnet oder schließt
                  das Popup der laufenden App
  --toggle        das Popup der laufenden App öffnen oder schließen (für ein Tastenkürzel
                  der Arbeitsumgebung)
  --print         einmal abrufen, alle Matches ausgeben, beenden (Exit-Code 1, wenn
                  nichts abgerufen werden konnte)
  --watch         fortlaufend abfragen; nach jeder Aktualisierung und jeder
                  Benachrichtigung den Text der Systemleiste ausgeben
  --bar           fortlaufend abfragen; den Text der Systemleiste ausgeben, sobald er
                  sich ändert (polybar, i3blocks); mit --json ein waybar-Objekt pro Zeile
  --json          maschinenlesbare Ausgabe: ein Dokument (--print) oder ein Objekt pro Zeile
  --snapshot DIR  Symbol und Text der Systemleiste als PNG-Dateien in DIR speichern,
                  dann beenden

Eine unbekannte oder falsch verwendete Option gibt diesen Text auf der
Standardfehlerausgabe aus und beendet das Programm mit 2.

Einstellungen: RALLYLINE_ESPN_BASE und RALLYLINE_LIVE_TENNIS_BASE ersetzen die
Adressen der Dienste.
</translation>
    </message>
    <message>
        <source>%1 is not running.</source>
        <translation>%1 läuft nicht.</translation>
    </message>
    <message>
        <source>No display: following the matches in the terminal instead.</source>
        <translation>Keine Anzeige: Die Matches werden stattdessen im Terminal verfolgt.</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 doppelt angegeben</translation>
    </message>
    <message>
        <source>--snapshot needs a directory</source>
        <translation>--snapshot braucht ein Verzeichnis</translation>
    </message>
    <message>
        <source>%1 and %2 do not go together</source>
        <translation>%1 und %2 passen nicht zusammen</translation>
    </message>
    <message>
        <source>--json goes with --print, --watch or --bar</source>
        <translation>--json geht nur mit --print, --watch oder --bar</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could not write the pictures to %1</source>
        <translation>Die Bilder konnten nicht in %1 gespeichert werden</translation>
    </message>
    <message>
        <source>%1 is already running but does not answer.</source>
        <translation>%1 läuft bereits, antwortet aber nicht.</translation>
    </message>
</context>
<context>
    <name>CompactUpcomingRow</name>
    <message>
        <source>v</source>
        <translation>–</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>STARTS IN</source>
        <translation>BEGINN IN</translation>
    </message>
    <message>
        <source>STARTING</source>
        <translation>BEGINNT</translation>
    </message>
</context>
<context>
    <name>CourtSurface</name>
    <message>
        <source>Indoor hard</source>
        <translation>Hartplatz (Halle)</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hartplatz</translation>
    </message>
    <message>
        <source>Indoor clay</source>
        <translation>Sand (Halle)</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>Indoor grass</source>
        <translation>Rasen (Halle)</translation>
    </message>
    <message>
        <source>Grass</source>
        <translation>Rasen</translation>
    </message>
</context>
<context>
    <name>FeedError</name>
    <message>
        <source>The scoreboard could not be read: %1</source>
        <translation>Die Ergebnisdaten konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Server error %1</source>
        <translation>Serverfehler %1</translation>
    </message>
    <message>
        <source>Relay rejected the token</source>
        <translation>Das Relay hat das Token abgelehnt</translation>
    </message>
    <message>
        <source>Live Tennis API limit reached</source>
        <translation>Limit der Live Tennis API erreicht</translation>
    </message>
    <message>
        <source>Live Tennis API error %1</source>
        <translation>Fehler %1 der Live Tennis API</translation>
    </message>
    <message>
        <source>Live Tennis API key was rejected</source>
        <translation>Der Schlüssel für die Live Tennis API wurde abgelehnt</translation>
    </message>
    <message>
        <source>Relay has no Live Tennis API key</source>
        <translation>Das Relay hat keinen Schlüssel für die Live Tennis API</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>Die Antwort des Servers ist zu groß.</translation>
    </message>
    <message>
        <source>Invalid address: %1</source>
        <translation>Ungültige Adresse: %1</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Zeitüberschreitung bei der Anfrage.</translation>
    </message>
    <message>
        <source>The Live Tennis API&apos;s answer could not be read: %1</source>
        <translation>Die Antwort der Live Tennis API konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The relay&apos;s answer could not be read: %1</source>
        <translation>Die Antwort des Relays konnte nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Following</source>
        <translation>Gefolgt</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche löschen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Search players</source>
        <translation>Spieler suchen</translation>
    </message>
</context>
<context>
    <name>FinishedMatchRow</name>
    <message>
        <source>cancelled</source>
        <translation>abgesagt</translation>
    </message>
</context>
<context>
    <name>ListController</name>
    <message>
        <source>TBD</source>
        <comment>a start time to be decided</comment>
        <translation>offen</translation>
    </message>
    <message>
        <source>Live</source>
        <comment>a tab</comment>
        <translation>Live</translation>
    </message>
    <message numerus="yes">
        <source>Live %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Live %n</numerusform>
            <numerusform>Live %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Upcoming</source>
        <comment>a tab</comment>
        <translation>Demnächst</translation>
    </message>
    <message numerus="yes">
        <source>Upcoming %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Demnächst %n</numerusform>
            <numerusform>Demnächst %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Past</source>
        <comment>a tab</comment>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Updated %1 · %2</source>
        <comment>a time, then where scores come from</comment>
        <translation>Stand %1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n live-point call(s) left</source>
        <translation>
            <numerusform>Noch %1 von %n Abfrage für Live-Punkte</numerusform>
            <numerusform>Noch %1 von %n Abfragen für Live-Punkte</numerusform>
        </translation>
    </message>
    <message>
        <source>Live Tennis API calls remaining today</source>
        <translation>Heute verbleibende Abfragen bei der Live Tennis API</translation>
    </message>
</context>
<context>
    <name>ListRules</name>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Earlier</source>
        <translation>Früher</translation>
    </message>
    <message>
        <source>Next %1</source>
        <comment>a weekday a week or more ahead</comment>
        <translation>Nächster %1</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n Match</numerusform>
            <numerusform>%n Matches</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn’t load matches</source>
        <translation>Matches konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Loading matches…</source>
        <translation>Matches werden geladen…</translation>
    </message>
    <message>
        <source>No live matches match</source>
        <translation>Keine passenden Live-Matches</translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>Keine Live-Matches</translation>
    </message>
    <message>
        <source>Followed players&apos; next matches show above.</source>
        <translation>Die nächsten Matches der Spieler, denen du folgst, stehen oben.</translation>
    </message>
    <message>
        <source>Right-click a player to follow them and get alerts.</source>
        <translation>Rechtsklick auf einen Spieler, um ihm zu folgen und Benachrichtigungen zu erhalten.</translation>
    </message>
    <message>
        <source>No upcoming matches match</source>
        <translation>Keine passenden anstehenden Matches</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Nichts angesetzt</translation>
    </message>
    <message>
        <source>Try All, or clear the search.</source>
        <translation>Wähle „Alle“ oder lösche die Suche.</translation>
    </message>
    <message>
        <source>No matches in the next 7 days.</source>
        <translation>Keine Matches in den nächsten 7 Tagen.</translation>
    </message>
    <message>
        <source>No results match</source>
        <translation>Keine passenden Ergebnisse</translation>
    </message>
    <message>
        <source>No results yet</source>
        <translation>Noch keine Ergebnisse</translation>
    </message>
    <message>
        <source>Finished matches from the last 7 days show here.</source>
        <translation>Hier erscheinen die beendeten Matches der letzten 7 Tage.</translation>
    </message>
    <message>
        <source>Unfollow %1</source>
        <translation>%1 nicht mehr folgen</translation>
    </message>
    <message>
        <source>Follow %1</source>
        <translation>%1 folgen</translation>
    </message>
    <message>
        <source>Unpin from Tray</source>
        <translation>Aus Systemleiste lösen</translation>
    </message>
    <message>
        <source>Show in Tray</source>
        <translation>In Systemleiste zeigen</translation>
    </message>
    <message>
        <source>Turn On Live Points</source>
        <translation>Live-Punkte einschalten</translation>
    </message>
    <message>
        <source>Turn Off Live Points</source>
        <translation>Live-Punkte ausschalten</translation>
    </message>
    <message>
        <source>Unmute Alerts</source>
        <translation>Benachrichtigungen wieder an</translation>
    </message>
    <message>
        <source>Mute Alerts</source>
        <translation>Benachrichtigungen stumm</translation>
    </message>
    <message>
        <source>Add to Calendar</source>
        <translation>Zum Kalender hinzufügen</translation>
    </message>
    <message>
        <source>v</source>
        <comment>between the players of a cancelled match</comment>
        <translation>–</translation>
    </message>
    <message>
        <source>soon</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>%1m</source>
        <comment>minutes</comment>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <comment>hours and minutes</comment>
        <translation>%1 Std. %2 Min.</translation>
    </message>
    <message>
        <source>%1d %2h</source>
        <comment>days and hours</comment>
        <translation>%1 Tg. %2 Std.</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click for more.</source>
        <translation>Klicken, um es in der Systemleiste zu zeigen. Rechtsklick für mehr.</translation>
    </message>
    <message>
        <source>Click to unpin from tray. Right-click to follow.</source>
        <translation>Klicken, um es aus der Systemleiste zu lösen. Rechtsklick zum Folgen.</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click to follow.</source>
        <translation>Klicken, um es in der Systemleiste zu zeigen. Rechtsklick zum Folgen.</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>LIVE · Set %1 TB</source>
        <comment>TB: tiebreak</comment>
        <translation>LIVE · Satz %1 TB</translation>
    </message>
    <message>
        <source>LIVE · Set %1</source>
        <translation>LIVE · Satz %1</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Matchball %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Satzball %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Breakball %1</translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n live</numerusform>
            <numerusform>%n live</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n today</source>
        <translation>
            <numerusform>%n heute</numerusform>
            <numerusform>%n heute</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LivePointsButton</name>
    <message>
        <source>Live points on. Click to turn off for this match.</source>
        <translation>Live-Punkte an. Klicken, um sie für dieses Match auszuschalten.</translation>
    </message>
    <message>
        <source>Live points off. Click to turn on for this match.</source>
        <translation>Live-Punkte aus. Klicken, um sie für dieses Match einzuschalten.</translation>
    </message>
    <message>
        <source>Live points</source>
        <translation>Live-Punkte</translation>
    </message>
</context>
<context>
    <name>MatchTexts</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a day, then a time of day</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 v %2</source>
        <comment>one player or team against another</comment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>%1 versus %2, %3, %4</source>
        <comment>players, start, tournament</comment>
        <translation>%1 gegen %2, %3, %4</translation>
    </message>
    <message>
        <source>time to be announced</source>
        <translation>Zeit noch offen</translation>
    </message>
    <message>
        <source>%1 defeated %2, %3, %4</source>
        <comment>winner, loser, sets, tournament</comment>
        <translation>%1 hat %2 besiegt, %3, %4</translation>
    </message>
    <message>
        <source>%1 versus %2, live, set %3</source>
        <translation>%1 gegen %2, live, Satz %3</translation>
    </message>
    <message>
        <source>Sets %1</source>
        <translation>Sätze %1</translation>
    </message>
    <message>
        <source>Game %1-%2</source>
        <comment>the points in the current game</comment>
        <translation>Spiel %1:%2</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Matchball %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Satzball %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Breakball %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>Aufschlag %1</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator and KStatusNotifierItem Support extension: install it to keep %1 in the top bar.</source>
        <translation>GNOME zeigt Symbole der Systemleiste nur mit der Erweiterung „AppIndicator and KStatusNotifierItem Support“ an: Installiere sie, um %1 in der oberen Leiste zu behalten.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: add a system tray to your panel to keep %1 there.</source>
        <translation>Diese Arbeitsumgebung zeigt keine Symbole der Systemleiste an: Füge deiner Kontrollleiste eine Systemleiste hinzu, um %1 dort zu behalten.</translation>
    </message>
    <message>
        <source>Press Ctrl+Alt+T or launch %1 again to see the matches.</source>
        <translation>Drücke Ctrl+Alt+T oder starte %1 erneut, um die Matches zu sehen.</translation>
    </message>
    <message>
        <source>Launch %1 again to see the matches.</source>
        <translation>Starte %1 erneut, um die Matches zu sehen.</translation>
    </message>
    <message>
        <source>%1 has no tray icon</source>
        <translation>%1 hat kein Symbol in der Systemleiste</translation>
    </message>
</context>
<context>
    <name>NotificationCenter</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Pin to Tray</source>
        <translation>In Systemleiste anheften</translation>
    </message>
    <message>
        <source>Mute This Match</source>
        <translation>Match stummschalten</translation>
    </message>
    <message>
        <source>Show Matches</source>
        <translation>Matches zeigen</translation>
    </message>
</context>
<context>
    <name>NotificationTexts</name>
    <message>
        <source>Underway: %1 v %2</source>
        <translation>Matchbeginn: %1 – %2</translation>
    </message>
    <message>
        <source>%1 takes set %2</source>
        <translation>%1 gewinnt Satz %2</translation>
    </message>
    <message>
        <source>Break: %1</source>
        <comment>a break of serve by %1</comment>
        <translation>Break: %1</translation>
    </message>
    <message>
        <source>Match point: %1</source>
        <translation>Matchball: %1</translation>
    </message>
    <message>
        <source>%1 v %2 cancelled</source>
        <translation>%1 – %2 abgesagt</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 schlägt %2</translation>
    </message>
</context>
<context>
    <name>PlainOutput</name>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no matches in this list</comment>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>updated %1</source>
        <translation>Stand %1</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>UPCOMING</source>
        <translation>DEMNÄCHST</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Zeit noch offen</translation>
    </message>
    <message>
        <source>TBA</source>
        <comment>time to be announced</comment>
        <translation>offen</translation>
    </message>
    <message>
        <source>PAST</source>
        <translation>BEENDET</translation>
    </message>
</context>
<context>
    <name>PointsTile</name>
    <message>
        <source>Points may be out of date</source>
        <translation>Punktestand evtl. veraltet</translation>
    </message>
    <message>
        <source>Current game</source>
        <translation>Aktuelles Spiel</translation>
    </message>
</context>
<context>
    <name>Popover</name>
    <message>
        <source>Tennis</source>
        <translation>Tennis</translation>
    </message>
    <message>
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message>
        <source>Simulated matches. Nothing here is real.</source>
        <translation>Simulierte Matches. Nichts hiervon ist echt.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>NEXT UP</source>
        <translation>ALS NÄCHSTES</translation>
    </message>
    <message>
        <source>Click to show in tray</source>
        <translation>Klicken, um es in der Systemleiste zu zeigen</translation>
    </message>
    <message>
        <source>Right-click a player to follow them.</source>
        <translation>Rechtsklick auf einen Spieler, um ihm zu folgen.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>eingeklappt</translation>
    </message>
</context>
<context>
    <name>PortalShortcut</name>
    <message>
        <source>Show or hide Rallyline&apos;s matches</source>
        <translation>Matches von Rallyline zeigen oder ausblenden</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Settings could not be saved: %1 is not writable. Changes last until Rallyline quits.</source>
        <translation>Einstellungen konnten nicht gespeichert werden: %1 ist nicht beschreibbar. Änderungen gelten nur, bis Rallyline beendet wird.</translation>
    </message>
    <message>
        <source>Settings could not be saved: %1 is damaged. Changes last until Rallyline quits.</source>
        <translation>Einstellungen konnten nicht gespeichert werden: %1 ist beschädigt. Änderungen gelten nur, bis Rallyline beendet wird.</translation>
    </message>
</context>
<context>
    <name>ScoreGrid</name>
    <message>
        <source>ret.</source>
        <comment>retired</comment>
        <translation>Aufg.</translation>
    </message>
    <message>
        <source>w/o</source>
        <comment>walkover</comment>
        <translation>w.o.</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgesagt</translation>
    </message>
</context>
<context>
    <name>ScoreStore</name>
    <message>
        <source>Simulated</source>
        <comment>where the scores come from</comment>
        <translation>Simuliert</translation>
    </message>
    <message>
        <source>Relay</source>
        <comment>where the scores come from</comment>
        <translation>Relay</translation>
    </message>
    <message>
        <source>Relay not set up</source>
        <translation>Relay nicht eingerichtet</translation>
    </message>
</context>
<context>
    <name>ServeIndicator</name>
    <message>
        <source>Serving</source>
        <translation>Aufschlag</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Live points</source>
        <translation>Live-Punkte</translation>
    </message>
    <message>
        <source>Live Tennis API key (for 15-30 points)</source>
        <translation>Schlüssel für die Live Tennis API (für Punkte wie 15:30)</translation>
    </message>
    <message>
        <source>Update points every</source>
        <translation>Punkte aktualisieren alle</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts for pinned and followed matches</source>
        <translation>Benachrichtigungen für angeheftete und verfolgte Matches</translation>
    </message>
    <message>
        <source>Match starts</source>
        <translation>Matchbeginn</translation>
    </message>
    <message>
        <source>Set won</source>
        <translation>Satzgewinn</translation>
    </message>
    <message>
        <source>Break of serve</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Match point (tray match, live points on)</source>
        <translation>Matchball (Match in der Systemleiste, Live-Punkte an)</translation>
    </message>
    <message>
        <source>Match ends</source>
        <translation>Matchende</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Quiet hours</source>
        <translation>Ruhezeiten</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Send Test Notification</source>
        <translation>Testbenachrichtigung senden</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>Komfortabel</translation>
    </message>
    <message>
        <source>Compact: one line per upcoming match</source>
        <translation>Kompakt: eine Zeile pro anstehendem Match</translation>
    </message>
    <message>
        <source>List height</source>
        <translation>Listenhöhe</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Tall</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Extra tall</source>
        <translation>Extra hoch</translation>
    </message>
    <message>
        <source>Show doubles</source>
        <translation>Doppel anzeigen</translation>
    </message>
    <message>
        <source>Tray</source>
        <translation>Systemleiste</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Spielstand</translation>
    </message>
    <message>
        <source>All sets (6 3 4)</source>
        <translation>Alle Sätze (6 3 4)</translation>
    </message>
    <message>
        <source>Sets won (1 │ 4), narrower</source>
        <translation>Gewonnene Sätze (1 │ 4), schmaler</translation>
    </message>
    <message>
        <source>Show flags</source>
        <translation>Flaggen anzeigen</translation>
    </message>
    <message>
        <source>Open with Ctrl+Alt+T from anywhere</source>
        <translation>Überall mit Ctrl+Alt+T öffnen</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Relay</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Paste your Worker URL</source>
        <translation>Worker-URL einfügen</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Optional. Point this computer at your Rallyline relay (a Cloudflare Worker) so all your computers share one Live Tennis API key and quota. If the relay is unreachable, Rallyline fetches directly.</source>
        <translation>Optional. Verbinde diesen Computer mit deinem Rallyline-Relay (einem Cloudflare Worker), damit alle deine Computer einen Schlüssel und ein Kontingent der Live Tennis API teilen. Ist das Relay nicht erreichbar, ruft Rallyline die Daten direkt ab.</translation>
    </message>
    <message>
        <source>Phone alerts</source>
        <translation>Handy-Benachrichtigungen</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>The relay has no ntfy topic yet. Set NTFY_TOPIC on the Worker (see relay-worker/README.md).</source>
        <translation>Das Relay hat noch kein ntfy-Thema. Setze NTFY_TOPIC im Worker (siehe relay-worker/README.md).</translation>
    </message>
    <message>
        <source>Send alerts to phone</source>
        <translation>Benachrichtigungen aufs Handy senden</translation>
    </message>
    <message>
        <source>In the ntfy app, subscribe to</source>
        <translation>In der ntfy-App abonnieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Send Test to Phone</source>
        <translation>Test ans Handy senden</translation>
    </message>
    <message>
        <source>The relay checks followed players&apos; matches every minute and sends match start, set won and match end to the free ntfy app, even with every computer asleep. Followed players are shared by all your computers.</source>
        <translation>Das Relay prüft jede Minute die Matches der Spieler, denen du folgst, und meldet Matchbeginn, Satzgewinn und Matchende an die kostenlose ntfy-App, selbst wenn alle deine Computer im Ruhezustand sind. Die gefolgten Spieler gelten für alle deine Computer.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>%1, hour</source>
        <comment>quiet hours from or until, the hour</comment>
        <translation>%1, Stunde</translation>
    </message>
    <message>
        <source>%1, minutes</source>
        <comment>quiet hours from or until, the minutes</comment>
        <translation>%1, Minuten</translation>
    </message>
    <message>
        <source>Live Tennis API key</source>
        <translation>Live-Tennis-API-Schlüssel</translation>
    </message>
    <message>
        <source>Relay URL</source>
        <translation>Relay-URL</translation>
    </message>
    <message>
        <source>Relay token</source>
        <translation>Relay-Token</translation>
    </message>
    <message>
        <source>ntfy topic</source>
        <translation>ntfy-Thema</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message>
        <source>Paste the relay token</source>
        <translation>Relay-Token einfügen</translation>
    </message>
    <message>
        <source>In use, not saved (paste to replace)</source>
        <translation>Aktiv, nicht gespeichert (zum Ersetzen einfügen)</translation>
    </message>
    <message>
        <source>Saved (paste to replace)</source>
        <translation>Gespeichert (zum Ersetzen einfügen)</translation>
    </message>
    <message>
        <source>Sent</source>
        <comment>a test phone alert</comment>
        <translation>Gesendet</translation>
    </message>
</context>
<context>
    <name>SettingsText</name>
    <message>
        <source>Free</source>
        <comment>the Live Tennis API&apos;s plan</comment>
        <translation>Gratis</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>einen ganzen Tag</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message numerus="yes">
        <source>%1 plan: %n call(s)/day ≈ %2 of live points at this rate. Calls are only made while the tray match is live.</source>
        <translation>
            <numerusform>%1-Tarif: %n Abfrage/Tag ≈ %2 Live-Punkte bei diesem Intervall. Abfragen erfolgen nur, solange das Match in der Systemleiste live ist.</numerusform>
            <numerusform>%1-Tarif: %n Abfragen/Tag ≈ %2 Live-Punkte bei diesem Intervall. Abfragen erfolgen nur, solange das Match in der Systemleiste live ist.</numerusform>
        </translation>
    </message>
    <message>
        <source>The relay shares one call between all your computers.</source>
        <translation>Das Relay teilt eine Abfrage zwischen allen deinen Computern.</translation>
    </message>
    <message>
        <source>No relay token. Fetching directly.</source>
        <translation>Kein Relay-Token. Direkter Abruf.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>the relay</comment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbinde…</translation>
    </message>
    <message>
        <source>%1. Fetching directly.</source>
        <comment>%1: why the relay failed</comment>
        <translation>%1. Direkter Abruf.</translation>
    </message>
    <message>
        <source>Connected, updated %1</source>
        <translation>Verbunden, Stand %1</translation>
    </message>
    <message>
        <source>Keyring locked — the key is removed from it when it unlocks</source>
        <translation>Schlüsselbund gesperrt — der Schlüssel wird nach dem Entsperren daraus entfernt</translation>
    </message>
    <message>
        <source>Keyring locked — the token is removed from it when it unlocks</source>
        <translation>Schlüsselbund gesperrt — das Token wird nach dem Entsperren daraus entfernt</translation>
    </message>
    <message>
        <source>Could not remove the key from the keyring</source>
        <translation>Der Schlüssel konnte nicht aus dem Schlüsselbund entfernt werden</translation>
    </message>
    <message>
        <source>Could not remove the token from the keyring</source>
        <translation>Das Token konnte nicht aus dem Schlüsselbund entfernt werden</translation>
    </message>
    <message>
        <source>Keyring locked — the key is saved when it unlocks</source>
        <translation>Schlüsselbund gesperrt — der Schlüssel wird nach dem Entsperren gespeichert</translation>
    </message>
    <message>
        <source>Keyring locked — the token is saved when it unlocks</source>
        <translation>Schlüsselbund gesperrt — das Token wird nach dem Entsperren gespeichert</translation>
    </message>
    <message>
        <source>No keyring — the key lasts until Rallyline quits</source>
        <translation>Kein Schlüsselbund — der Schlüssel gilt nur, bis Rallyline beendet wird</translation>
    </message>
    <message>
        <source>No keyring — the token lasts until Rallyline quits</source>
        <translation>Kein Schlüsselbund — das Token gilt nur, bis Rallyline beendet wird</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the key lasts until Rallyline quits</source>
        <translation>Nicht im Schlüsselbund gespeichert — der Schlüssel gilt nur, bis Rallyline beendet wird</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the token lasts until Rallyline quits</source>
        <translation>Nicht im Schlüsselbund gespeichert — das Token gilt nur, bis Rallyline beendet wird</translation>
    </message>
    <message>
        <source>Keyring locked — the key is read when it unlocks</source>
        <translation>Schlüsselbund gesperrt — der Schlüssel wird nach dem Entsperren gelesen</translation>
    </message>
    <message>
        <source>Keyring locked — the token is read when it unlocks</source>
        <translation>Schlüsselbund gesperrt — das Token wird nach dem Entsperren gelesen</translation>
    </message>
    <message>
        <source>No keyring — a key entered here lasts until Rallyline quits</source>
        <translation>Kein Schlüsselbund — ein hier eingegebener Schlüssel gilt nur, bis Rallyline beendet wird</translation>
    </message>
    <message>
        <source>No keyring — a token entered here lasts until Rallyline quits</source>
        <translation>Kein Schlüsselbund — ein hier eingegebenes Token gilt nur, bis Rallyline beendet wird</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n call(s) left today</source>
        <translation>
            <numerusform>Heute noch %1 von %n Abfrage</numerusform>
            <numerusform>Heute noch %1 von %n Abfragen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 plan · %2 used</source>
        <comment>the plan&apos;s name, the calls made today</comment>
        <translation>%1-Tarif · %2 genutzt</translation>
    </message>
    <message>
        <source>Live points with this computer&apos;s key (the relay has none)</source>
        <translation>Live-Punkte mit dem Schlüssel dieses Computers (das Relay hat keinen)</translation>
    </message>
    <message>
        <source>Live points via relay</source>
        <translation>Live-Punkte über das Relay</translation>
    </message>
    <message>
        <source>Live points on for the tray match</source>
        <translation>Live-Punkte für das Match in der Systemleiste an</translation>
    </message>
    <message>
        <source>Remove key</source>
        <translation>Schlüssel entfernen</translation>
    </message>
    <message>
        <source>Remove backup key</source>
        <translation>Ersatzschlüssel entfernen</translation>
    </message>
    <message>
        <source>This computer&apos;s own key is only used when the relay is unreachable.</source>
        <translation>Der eigene Schlüssel dieses Computers wird nur genutzt, wenn das Relay nicht erreichbar ist.</translation>
    </message>
</context>
<context>
    <name>SideRow</name>
    <message>
        <source>Following</source>
        <translation>Gefolgt</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>Tiebreak %1</source>
        <comment>the tiebreak&apos;s points</comment>
        <translation>Tiebreak %1</translation>
    </message>
    <message>
        <source>Game %1</source>
        <comment>the points in the current game</comment>
        <translation>Spiel %1</translation>
    </message>
    <message>
        <source>Tiebreak</source>
        <translation>Tiebreak</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Matchball %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Satzball %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Breakball %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>Aufschlag %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>the app&apos;s name, then what it shows</comment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n live match(es)</source>
        <translation>
            <numerusform>%n Live-Match</numerusform>
            <numerusform>%n Live-Matches</numerusform>
        </translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>Keine Live-Matches</translation>
    </message>
    <message>
        <source>%1 v %2</source>
        <comment>one player or team against another</comment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Zeit noch offen</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 schlägt %2</translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n live</numerusform>
            <numerusform>%n live</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n live matches</source>
        <comment>the spoken summary; English keeps the plural for 1 too</comment>
        <translation>
            <numerusform>%n Live-Match</numerusform>
            <numerusform>%n Live-Matches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TournamentHeader</name>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>eingeklappt</translation>
    </message>
    <message>
        <source>expanded</source>
        <comment>a section</comment>
        <translation>ausgeklappt</translation>
    </message>
</context>
<context>
    <name>TournamentTier</name>
    <message>
        <source>Slam</source>
        <comment>a Grand Slam tournament&apos;s badge</comment>
        <translation>Slam</translation>
    </message>
    <message>
        <source>Finals</source>
        <comment>the season-ending finals&apos; badge</comment>
        <translation>Finals</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Show Matches</source>
        <translation>Matches zeigen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
</TS>
