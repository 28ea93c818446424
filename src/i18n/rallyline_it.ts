<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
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
        <translation>Uso:   rallyline [--print | --watch | --bar] [--json]
       rallyline --toggle
       rallyline --snapshot DIR

Segue le partite ATP e WTA dal tabellone dei risultati di ESPN nell&apos;area di notifica.

  (senza opzioni) l&apos;app nell&apos;area di notifica; un secondo avvio apre o chiude il pannello
                  dell&apos;istanza già in esecuzione
  --toggle        apre o chiude il pannello dell&apos;app in esecuzione (per una scorciatoia
                  da tastiera del desktop)
  --print         scarica i dati una volta, stampa tutte le partite ed esce (codice di uscita 1
                  se non è stato possibile scaricare nulla)
  --watch         continua ad aggiornare; stampa l&apos;etichetta dell&apos;area di notifica dopo ogni
                  aggiornamento e ogni avviso
  --bar           continua ad aggiornare; stampa il testo dell&apos;etichetta ogni volta che cambia
                  (polybar, i3blocks); con --json un oggetto waybar per riga
  --json          output leggibile da una macchina: un documento (--print) o un oggetto per riga
  --snapshot DIR  disegna l&apos;icona e l&apos;etichetta dell&apos;area di notifica in file PNG dentro DIR,
                  poi esce

Un&apos;opzione sconosciuta o usata in modo errato stampa questo testo sullo standard error
e termina con codice di uscita 2.

Impostazioni: RALLYLINE_ESPN_BASE e RALLYLINE_LIVE_TENNIS_BASE sostituiscono gli indirizzi
dei servizi.
</translation>
    </message>
    <message>
        <source>%1 is not running.</source>
        <translation>%1 non è in esecuzione.</translation>
    </message>
    <message>
        <source>No display: following the matches in the terminal instead.</source>
        <translation>Nessun display: le partite vengono seguite nel terminale.</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 richiede un valore</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>opzione sconosciuta %1</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 indicata due volte</translation>
    </message>
    <message>
        <source>--snapshot needs a directory</source>
        <translation>--snapshot richiede una cartella</translation>
    </message>
    <message>
        <source>%1 and %2 do not go together</source>
        <translation>%1 e %2 non si possono usare insieme</translation>
    </message>
    <message>
        <source>--json goes with --print, --watch or --bar</source>
        <translation>--json va usata con --print, --watch o --bar</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>Impossibile creare %1</translation>
    </message>
    <message>
        <source>Could not write the pictures to %1</source>
        <translation>Impossibile scrivere le immagini in %1</translation>
    </message>
    <message>
        <source>%1 is already running but does not answer.</source>
        <translation>%1 è già in esecuzione ma non risponde.</translation>
    </message>
</context>
<context>
    <name>CompactUpcomingRow</name>
    <message>
        <source>v</source>
        <translation>vs</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>STARTS IN</source>
        <translation>INIZIA TRA</translation>
    </message>
    <message>
        <source>STARTING</source>
        <translation>AL VIA</translation>
    </message>
</context>
<context>
    <name>CourtSurface</name>
    <message>
        <source>Indoor hard</source>
        <translation>Cemento indoor</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Cemento</translation>
    </message>
    <message>
        <source>Indoor clay</source>
        <translation>Terra battuta indoor</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Terra battuta</translation>
    </message>
    <message>
        <source>Indoor grass</source>
        <translation>Erba indoor</translation>
    </message>
    <message>
        <source>Grass</source>
        <translation>Erba</translation>
    </message>
</context>
<context>
    <name>FeedError</name>
    <message>
        <source>The scoreboard could not be read: %1</source>
        <translation>Impossibile leggere il tabellone dei risultati: %1</translation>
    </message>
    <message>
        <source>Server error %1</source>
        <translation>Errore del server %1</translation>
    </message>
    <message>
        <source>Relay rejected the token</source>
        <translation>Il relay ha rifiutato il token</translation>
    </message>
    <message>
        <source>Live Tennis API limit reached</source>
        <translation>Limite di Live Tennis API raggiunto</translation>
    </message>
    <message>
        <source>Live Tennis API error %1</source>
        <translation>Errore di Live Tennis API %1</translation>
    </message>
    <message>
        <source>Live Tennis API key was rejected</source>
        <translation>La chiave di Live Tennis API è stata rifiutata</translation>
    </message>
    <message>
        <source>Relay has no Live Tennis API key</source>
        <translation>Il relay non ha una chiave di Live Tennis API</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>La risposta del server è troppo grande.</translation>
    </message>
    <message>
        <source>Invalid address: %1</source>
        <translation>Indirizzo non valido: %1</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>Operazione annullata</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Tempo di attesa della richiesta scaduto.</translation>
    </message>
    <message>
        <source>The Live Tennis API&apos;s answer could not be read: %1</source>
        <translation>Impossibile leggere la risposta di Live Tennis API: %1</translation>
    </message>
    <message>
        <source>The relay&apos;s answer could not be read: %1</source>
        <translation>Impossibile leggere la risposta del relay: %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>All</source>
        <translation>Tutte</translation>
    </message>
    <message>
        <source>Following</source>
        <translation>Seguiti</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Giocatore</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Cancella ricerca</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Search players</source>
        <translation>Cerca giocatori</translation>
    </message>
</context>
<context>
    <name>FinishedMatchRow</name>
    <message>
        <source>cancelled</source>
        <translation>annullata</translation>
    </message>
</context>
<context>
    <name>ListController</name>
    <message>
        <source>TBD</source>
        <comment>a start time to be decided</comment>
        <translation>da def.</translation>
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
        <translation>Prossime</translation>
    </message>
    <message numerus="yes">
        <source>Upcoming %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Prossime %n</numerusform>
            <numerusform>Prossime %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Past</source>
        <comment>a tab</comment>
        <translation>Concluse</translation>
    </message>
    <message>
        <source>Updated %1 · %2</source>
        <comment>a time, then where scores come from</comment>
        <translation>Aggiornato %1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n live-point call(s) left</source>
        <translation>
            <numerusform>Chiamate per i punti live rimaste: %1 su %n</numerusform>
            <numerusform>Chiamate per i punti live rimaste: %1 su %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Live Tennis API calls remaining today</source>
        <translation>Chiamate a Live Tennis API rimaste oggi</translation>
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
        <translation>Prossime</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>Concluse</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Domani</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ieri</translation>
    </message>
    <message>
        <source>Earlier</source>
        <translation>Precedenti</translation>
    </message>
    <message>
        <source>Next %1</source>
        <comment>a weekday a week or more ahead</comment>
        <translation>%1 della prossima settimana</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n partita</numerusform>
            <numerusform>%n partite</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn’t load matches</source>
        <translation>Impossibile caricare le partite</translation>
    </message>
    <message>
        <source>Loading matches…</source>
        <translation>Caricamento partite…</translation>
    </message>
    <message>
        <source>No live matches match</source>
        <translation>Nessuna partita live corrispondente</translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>Nessuna partita live</translation>
    </message>
    <message>
        <source>Followed players&apos; next matches show above.</source>
        <translation>Qui sopra le prossime partite dei giocatori seguiti.</translation>
    </message>
    <message>
        <source>Right-click a player to follow them and get alerts.</source>
        <translation>Clic destro su un giocatore per seguirlo e ricevere gli avvisi.</translation>
    </message>
    <message>
        <source>No upcoming matches match</source>
        <translation>Nessuna partita in programma corrispondente</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Nessuna partita in programma</translation>
    </message>
    <message>
        <source>Try All, or clear the search.</source>
        <translation>Prova «Tutte» o cancella la ricerca.</translation>
    </message>
    <message>
        <source>No matches in the next 7 days.</source>
        <translation>Nessuna partita nei prossimi 7 giorni.</translation>
    </message>
    <message>
        <source>No results match</source>
        <translation>Nessun risultato corrispondente</translation>
    </message>
    <message>
        <source>No results yet</source>
        <translation>Ancora nessun risultato</translation>
    </message>
    <message>
        <source>Finished matches from the last 7 days show here.</source>
        <translation>Qui compaiono le partite concluse negli ultimi 7 giorni.</translation>
    </message>
    <message>
        <source>Unfollow %1</source>
        <translation>Non seguire più %1</translation>
    </message>
    <message>
        <source>Follow %1</source>
        <translation>Segui %1</translation>
    </message>
    <message>
        <source>Unpin from Tray</source>
        <translation>Togli dall&apos;area di notifica</translation>
    </message>
    <message>
        <source>Show in Tray</source>
        <translation>Mostra nell&apos;area di notifica</translation>
    </message>
    <message>
        <source>Turn On Live Points</source>
        <translation>Attiva punti live</translation>
    </message>
    <message>
        <source>Turn Off Live Points</source>
        <translation>Disattiva punti live</translation>
    </message>
    <message>
        <source>Unmute Alerts</source>
        <translation>Riattiva avvisi</translation>
    </message>
    <message>
        <source>Mute Alerts</source>
        <translation>Silenzia avvisi</translation>
    </message>
    <message>
        <source>Add to Calendar</source>
        <translation>Aggiungi al calendario</translation>
    </message>
    <message>
        <source>v</source>
        <comment>between the players of a cancelled match</comment>
        <translation>vs</translation>
    </message>
    <message>
        <source>soon</source>
        <translation>a breve</translation>
    </message>
    <message>
        <source>%1m</source>
        <comment>minutes</comment>
        <translation>%1m</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <comment>hours and minutes</comment>
        <translation>%1h %2m</translation>
    </message>
    <message>
        <source>%1d %2h</source>
        <comment>days and hours</comment>
        <translation>%1g %2h</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click for more.</source>
        <translation>Clicca per mostrarla nell&apos;area di notifica. Clic destro per altre opzioni.</translation>
    </message>
    <message>
        <source>Click to unpin from tray. Right-click to follow.</source>
        <translation>Clicca per toglierla dall&apos;area di notifica. Clic destro per seguire.</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click to follow.</source>
        <translation>Clicca per mostrarla nell&apos;area di notifica. Clic destro per seguire.</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>LIVE · Set %1 TB</source>
        <comment>TB: tiebreak</comment>
        <translation>LIVE · Set %1 TB</translation>
    </message>
    <message>
        <source>LIVE · Set %1</source>
        <translation>LIVE · Set %1</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Match point %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Set point %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Palla break %1</translation>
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
            <numerusform>%n oggi</numerusform>
            <numerusform>%n oggi</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LivePointsButton</name>
    <message>
        <source>Live points on. Click to turn off for this match.</source>
        <translation>Punti live attivi. Clicca per disattivarli in questa partita.</translation>
    </message>
    <message>
        <source>Live points off. Click to turn on for this match.</source>
        <translation>Punti live disattivati. Clicca per attivarli in questa partita.</translation>
    </message>
    <message>
        <source>Live points</source>
        <translation>Punti live</translation>
    </message>
</context>
<context>
    <name>MatchTexts</name>
    <message>
        <source>Today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Domani</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a day, then a time of day</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 v %2</source>
        <comment>one player or team against another</comment>
        <translation>%1 vs %2</translation>
    </message>
    <message>
        <source>%1 versus %2, %3, %4</source>
        <comment>players, start, tournament</comment>
        <translation>%1 contro %2, %3, %4</translation>
    </message>
    <message>
        <source>time to be announced</source>
        <translation>orario da definire</translation>
    </message>
    <message>
        <source>%1 defeated %2, %3, %4</source>
        <comment>winner, loser, sets, tournament</comment>
        <translation>%1 ha battuto %2, %3, %4</translation>
    </message>
    <message>
        <source>%1 versus %2, live, set %3</source>
        <translation>%1 contro %2, in diretta, set %3</translation>
    </message>
    <message>
        <source>Sets %1</source>
        <translation>Set %1</translation>
    </message>
    <message>
        <source>Game %1-%2</source>
        <comment>the points in the current game</comment>
        <translation>Game %1-%2</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Match point %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Set point %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Palla break %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>%1 al servizio</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator and KStatusNotifierItem Support extension: install it to keep %1 in the top bar.</source>
        <translation>GNOME mostra le icone dell&apos;area di notifica solo con l&apos;estensione AppIndicator and KStatusNotifierItem Support: installala per tenere %1 nella barra superiore.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: add a system tray to your panel to keep %1 there.</source>
        <translation>Questo desktop non mostra icone nell&apos;area di notifica: aggiungi un&apos;area di notifica al pannello per tenerci %1.</translation>
    </message>
    <message>
        <source>Press Ctrl+Alt+T or launch %1 again to see the matches.</source>
        <translation>Premi Ctrl+Alt+T o avvia di nuovo %1 per vedere le partite.</translation>
    </message>
    <message>
        <source>Launch %1 again to see the matches.</source>
        <translation>Avvia di nuovo %1 per vedere le partite.</translation>
    </message>
    <message>
        <source>%1 has no tray icon</source>
        <translation>%1 non ha un&apos;icona nell&apos;area di notifica</translation>
    </message>
</context>
<context>
    <name>NotificationCenter</name>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Pin to Tray</source>
        <translation>Fissa nell&apos;area di notifica</translation>
    </message>
    <message>
        <source>Mute This Match</source>
        <translation>Silenzia questa partita</translation>
    </message>
    <message>
        <source>Show Matches</source>
        <translation>Mostra partite</translation>
    </message>
</context>
<context>
    <name>NotificationTexts</name>
    <message>
        <source>Underway: %1 v %2</source>
        <translation>In campo: %1 vs %2</translation>
    </message>
    <message>
        <source>%1 takes set %2</source>
        <translation>%1 si aggiudica il set %2</translation>
    </message>
    <message>
        <source>Break: %1</source>
        <comment>a break of serve by %1</comment>
        <translation>Break: %1</translation>
    </message>
    <message>
        <source>Match point: %1</source>
        <translation>Match point: %1</translation>
    </message>
    <message>
        <source>%1 v %2 cancelled</source>
        <translation>%1 vs %2 annullata</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 b. %2</translation>
    </message>
</context>
<context>
    <name>PlainOutput</name>
    <message>
        <source>Error: %1</source>
        <translation>Errore: %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no matches in this list</comment>
        <translation>(nessuna)</translation>
    </message>
    <message>
        <source>updated %1</source>
        <translation>aggiornato %1</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>UPCOMING</source>
        <translation>PROSSIME</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Orario da definire</translation>
    </message>
    <message>
        <source>TBA</source>
        <comment>time to be announced</comment>
        <translation>DA DEF.</translation>
    </message>
    <message>
        <source>PAST</source>
        <translation>CONCLUSE</translation>
    </message>
</context>
<context>
    <name>PointsTile</name>
    <message>
        <source>Points may be out of date</source>
        <translation>I punti potrebbero non essere aggiornati</translation>
    </message>
    <message>
        <source>Current game</source>
        <translation>Game in corso</translation>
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
        <translation>Partite simulate. Niente qui è reale.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>NEXT UP</source>
        <translation>A SEGUIRE</translation>
    </message>
    <message>
        <source>Click to show in tray</source>
        <translation>Clicca per mostrarla nell&apos;area di notifica</translation>
    </message>
    <message>
        <source>Right-click a player to follow them.</source>
        <translation>Clic destro su un giocatore per seguirlo.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Partite</translation>
    </message>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>chiuso</translation>
    </message>
</context>
<context>
    <name>PortalShortcut</name>
    <message>
        <source>Show or hide Rallyline&apos;s matches</source>
        <translation>Mostra o nascondi le partite di Rallyline</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Settings could not be saved: %1 is not writable. Changes last until Rallyline quits.</source>
        <translation>Impossibile salvare le impostazioni: %1 non è scrivibile. Le modifiche restano valide fino alla chiusura di Rallyline.</translation>
    </message>
    <message>
        <source>Settings could not be saved: %1 is damaged. Changes last until Rallyline quits.</source>
        <translation>Impossibile salvare le impostazioni: %1 è danneggiato. Le modifiche restano valide fino alla chiusura di Rallyline.</translation>
    </message>
</context>
<context>
    <name>ScoreGrid</name>
    <message>
        <source>ret.</source>
        <comment>retired</comment>
        <translation>rit.</translation>
    </message>
    <message>
        <source>w/o</source>
        <comment>walkover</comment>
        <translation>w.o.</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annullata</translation>
    </message>
</context>
<context>
    <name>ScoreStore</name>
    <message>
        <source>Simulated</source>
        <comment>where the scores come from</comment>
        <translation>Simulazione</translation>
    </message>
    <message>
        <source>Relay</source>
        <comment>where the scores come from</comment>
        <translation>Relay</translation>
    </message>
    <message>
        <source>Relay not set up</source>
        <translation>Relay non configurato</translation>
    </message>
</context>
<context>
    <name>ServeIndicator</name>
    <message>
        <source>Serving</source>
        <translation>Al servizio</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Live points</source>
        <translation>Punti live</translation>
    </message>
    <message>
        <source>Live Tennis API key (for 15-30 points)</source>
        <translation>Chiave Live Tennis API (per i punti 15-30)</translation>
    </message>
    <message>
        <source>Update points every</source>
        <translation>Aggiorna i punti ogni</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n secondo</numerusform>
            <numerusform>%n secondi</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts for pinned and followed matches</source>
        <translation>Avvisi per le partite fissate e seguite</translation>
    </message>
    <message>
        <source>Match starts</source>
        <translation>Inizio partita</translation>
    </message>
    <message>
        <source>Set won</source>
        <translation>Set vinto</translation>
    </message>
    <message>
        <source>Break of serve</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Match point (tray match, live points on)</source>
        <translation>Match point (partita nell&apos;area di notifica, punti live attivi)</translation>
    </message>
    <message>
        <source>Match ends</source>
        <translation>Fine partita</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Riproduci suono</translation>
    </message>
    <message>
        <source>Quiet hours</source>
        <translation>Ore di silenzio</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Dalle</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Send Test Notification</source>
        <translation>Invia notifica di prova</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densità</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>Spaziosa</translation>
    </message>
    <message>
        <source>Compact: one line per upcoming match</source>
        <translation>Compatta: una riga per partita in programma</translation>
    </message>
    <message>
        <source>List height</source>
        <translation>Altezza elenco</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Bassa</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Tall</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Extra tall</source>
        <translation>Molto alta</translation>
    </message>
    <message>
        <source>Show doubles</source>
        <translation>Mostra i doppi</translation>
    </message>
    <message>
        <source>Tray</source>
        <translation>Area di notifica</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punteggio</translation>
    </message>
    <message>
        <source>All sets (6 3 4)</source>
        <translation>Tutti i set (6 3 4)</translation>
    </message>
    <message>
        <source>Sets won (1 │ 4), narrower</source>
        <translation>Set vinti (1 │ 4), più stretto</translation>
    </message>
    <message>
        <source>Show flags</source>
        <translation>Mostra bandiere</translation>
    </message>
    <message>
        <source>Open with Ctrl+Alt+T from anywhere</source>
        <translation>Apri con Ctrl+Alt+T da qualsiasi punto</translation>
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
        <translation>Incolla l&apos;URL del tuo Worker</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>Disattiva</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Optional. Point this computer at your Rallyline relay (a Cloudflare Worker) so all your computers share one Live Tennis API key and quota. If the relay is unreachable, Rallyline fetches directly.</source>
        <translation>Facoltativo. Collega questo computer al tuo relay Rallyline (un Cloudflare Worker) così tutti i tuoi computer condividono una sola chiave e una sola quota di Live Tennis API. Se il relay non è raggiungibile, Rallyline scarica i dati direttamente.</translation>
    </message>
    <message>
        <source>Phone alerts</source>
        <translation>Avvisi sul telefono</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Caricamento…</translation>
    </message>
    <message>
        <source>The relay has no ntfy topic yet. Set NTFY_TOPIC on the Worker (see relay-worker/README.md).</source>
        <translation>Il relay non ha ancora un topic ntfy. Imposta NTFY_TOPIC sul Worker (vedi relay-worker/README.md).</translation>
    </message>
    <message>
        <source>Send alerts to phone</source>
        <translation>Invia avvisi al telefono</translation>
    </message>
    <message>
        <source>In the ntfy app, subscribe to</source>
        <translation>Nell&apos;app ntfy, iscriviti a</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Send Test to Phone</source>
        <translation>Invia prova al telefono</translation>
    </message>
    <message>
        <source>The relay checks followed players&apos; matches every minute and sends match start, set won and match end to the free ntfy app, even with every computer asleep. Followed players are shared by all your computers.</source>
        <translation>Il relay controlla ogni minuto le partite dei giocatori seguiti e invia inizio partita, set vinti e fine partita all&apos;app gratuita ntfy, anche con tutti i computer in sospensione. I giocatori seguiti sono condivisi da tutti i tuoi computer.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Avvia all&apos;accesso</translation>
    </message>
    <message>
        <source>%1, hour</source>
        <comment>quiet hours from or until, the hour</comment>
        <translation>%1, ora</translation>
    </message>
    <message>
        <source>%1, minutes</source>
        <comment>quiet hours from or until, the minutes</comment>
        <translation>%1, minuti</translation>
    </message>
    <message>
        <source>Live Tennis API key</source>
        <translation>Chiave Live Tennis API</translation>
    </message>
    <message>
        <source>Relay URL</source>
        <translation>URL del relay</translation>
    </message>
    <message>
        <source>Relay token</source>
        <translation>Token del relay</translation>
    </message>
    <message>
        <source>ntfy topic</source>
        <translation>Argomento ntfy</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message>
        <source>Paste the relay token</source>
        <translation>Incolla il token del relay</translation>
    </message>
    <message>
        <source>In use, not saved (paste to replace)</source>
        <translation>In uso, non salvato (incolla per sostituirlo)</translation>
    </message>
    <message>
        <source>Saved (paste to replace)</source>
        <translation>Salvato (incolla per sostituirlo)</translation>
    </message>
    <message>
        <source>Sent</source>
        <comment>a test phone alert</comment>
        <translation>Inviato</translation>
    </message>
</context>
<context>
    <name>SettingsText</name>
    <message>
        <source>Free</source>
        <comment>the Live Tennis API&apos;s plan</comment>
        <translation>Gratuito</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>tutto il giorno</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 ore</translation>
    </message>
    <message numerus="yes">
        <source>%1 plan: %n call(s)/day ≈ %2 of live points at this rate. Calls are only made while the tray match is live.</source>
        <translation>
            <numerusform>Piano %1: %n chiamata/giorno ≈ %2 di punti live con questa frequenza. Le chiamate avvengono solo mentre la partita nell&apos;area di notifica è in corso.</numerusform>
            <numerusform>Piano %1: %n chiamate/giorno ≈ %2 di punti live con questa frequenza. Le chiamate avvengono solo mentre la partita nell&apos;area di notifica è in corso.</numerusform>
        </translation>
    </message>
    <message>
        <source>The relay shares one call between all your computers.</source>
        <translation>Il relay condivide ogni chiamata fra tutti i tuoi computer.</translation>
    </message>
    <message>
        <source>No relay token. Fetching directly.</source>
        <translation>Nessun token del relay. Dati scaricati direttamente.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>the relay</comment>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connessione…</translation>
    </message>
    <message>
        <source>%1. Fetching directly.</source>
        <comment>%1: why the relay failed</comment>
        <translation>%1. Dati scaricati direttamente.</translation>
    </message>
    <message>
        <source>Connected, updated %1</source>
        <translation>Connesso, aggiornato %1</translation>
    </message>
    <message>
        <source>Keyring locked — the key is removed from it when it unlocks</source>
        <translation>Portachiavi bloccato — la chiave verrà rimossa quando sarà sbloccato</translation>
    </message>
    <message>
        <source>Keyring locked — the token is removed from it when it unlocks</source>
        <translation>Portachiavi bloccato — il token verrà rimosso quando sarà sbloccato</translation>
    </message>
    <message>
        <source>Could not remove the key from the keyring</source>
        <translation>Impossibile rimuovere la chiave dal portachiavi</translation>
    </message>
    <message>
        <source>Could not remove the token from the keyring</source>
        <translation>Impossibile rimuovere il token dal portachiavi</translation>
    </message>
    <message>
        <source>Keyring locked — the key is saved when it unlocks</source>
        <translation>Portachiavi bloccato — la chiave verrà salvata quando sarà sbloccato</translation>
    </message>
    <message>
        <source>Keyring locked — the token is saved when it unlocks</source>
        <translation>Portachiavi bloccato — il token verrà salvato quando sarà sbloccato</translation>
    </message>
    <message>
        <source>No keyring — the key lasts until Rallyline quits</source>
        <translation>Nessun portachiavi — la chiave resta valida fino alla chiusura di Rallyline</translation>
    </message>
    <message>
        <source>No keyring — the token lasts until Rallyline quits</source>
        <translation>Nessun portachiavi — il token resta valido fino alla chiusura di Rallyline</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the key lasts until Rallyline quits</source>
        <translation>Non salvata nel portachiavi — la chiave resta valida fino alla chiusura di Rallyline</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the token lasts until Rallyline quits</source>
        <translation>Non salvato nel portachiavi — il token resta valido fino alla chiusura di Rallyline</translation>
    </message>
    <message>
        <source>Keyring locked — the key is read when it unlocks</source>
        <translation>Portachiavi bloccato — la chiave verrà letta quando sarà sbloccato</translation>
    </message>
    <message>
        <source>Keyring locked — the token is read when it unlocks</source>
        <translation>Portachiavi bloccato — il token verrà letto quando sarà sbloccato</translation>
    </message>
    <message>
        <source>No keyring — a key entered here lasts until Rallyline quits</source>
        <translation>Nessun portachiavi — una chiave inserita qui resta valida fino alla chiusura di Rallyline</translation>
    </message>
    <message>
        <source>No keyring — a token entered here lasts until Rallyline quits</source>
        <translation>Nessun portachiavi — un token inserito qui resta valido fino alla chiusura di Rallyline</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n call(s) left today</source>
        <translation>
            <numerusform>Chiamate rimaste oggi: %1 su %n</numerusform>
            <numerusform>Chiamate rimaste oggi: %1 su %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 plan · %2 used</source>
        <comment>the plan&apos;s name, the calls made today</comment>
        <translation>Piano %1 · usate: %2</translation>
    </message>
    <message>
        <source>Live points with this computer&apos;s key (the relay has none)</source>
        <translation>Punti live con la chiave di questo computer (il relay non ne ha)</translation>
    </message>
    <message>
        <source>Live points via relay</source>
        <translation>Punti live tramite relay</translation>
    </message>
    <message>
        <source>Live points on for the tray match</source>
        <translation>Punti live attivi per la partita nell&apos;area di notifica</translation>
    </message>
    <message>
        <source>Remove key</source>
        <translation>Rimuovi chiave</translation>
    </message>
    <message>
        <source>Remove backup key</source>
        <translation>Rimuovi chiave di riserva</translation>
    </message>
    <message>
        <source>This computer&apos;s own key is only used when the relay is unreachable.</source>
        <translation>La chiave di questo computer viene usata solo quando il relay non è raggiungibile.</translation>
    </message>
</context>
<context>
    <name>SideRow</name>
    <message>
        <source>Following</source>
        <translation>Seguito</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>Tiebreak %1</source>
        <comment>the tiebreak&apos;s points</comment>
        <translation>Tie-break %1</translation>
    </message>
    <message>
        <source>Game %1</source>
        <comment>the points in the current game</comment>
        <translation>Game %1</translation>
    </message>
    <message>
        <source>Tiebreak</source>
        <translation>Tie-break</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Match point %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Set point %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Palla break %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>%1 al servizio</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>the app&apos;s name, then what it shows</comment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n live match(es)</source>
        <translation>
            <numerusform>%n partita live</numerusform>
            <numerusform>%n partite live</numerusform>
        </translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>Nessuna partita live</translation>
    </message>
    <message>
        <source>%1 v %2</source>
        <comment>one player or team against another</comment>
        <translation>%1 vs %2</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Orario da definire</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 b. %2</translation>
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
            <numerusform>%n partita live</numerusform>
            <numerusform>%n partite live</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TournamentHeader</name>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>chiuso</translation>
    </message>
    <message>
        <source>expanded</source>
        <comment>a section</comment>
        <translation>aperto</translation>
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
        <translation>Mostra partite</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Impostazioni…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
</context>
</TS>
