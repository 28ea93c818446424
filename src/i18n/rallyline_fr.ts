<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <translation>Usage: rallyline [--print | --watch | --bar] [--json]
       rallyline --toggle
       rallyline --snapshot DIR

Suit les matchs ATP et WTA du tableau des scores d’ESPN depuis la zone de notification.

  (sans option)   l’app dans la zone de notification&#x202f;; un second lancement ouvre ou ferme le panneau
                  de l’instance déjà lancée
  --toggle        ouvre ou ferme le panneau de l’app déjà lancée (pour un raccourci clavier du bureau)
  --print         récupère une fois, affiche tous les matchs, quitte (code de sortie 1 si rien n’a pu
                  être récupéré)
  --watch         interroge en continu&#x202f;; affiche le texte de l’icône après chaque mise à jour et
                  chaque alerte
  --bar           interroge en continu&#x202f;; affiche le texte de l’icône à chaque changement (polybar,
                  i3blocks)&#x202f;; avec --json, un objet waybar par ligne
  --json          sortie lisible par une machine&#x202f;: un document (--print) ou un objet par ligne
  --snapshot DIR  enregistre l’icône et le texte de la zone de notification en fichiers PNG dans DIR,
                  puis quitte

Une option inconnue ou mal utilisée affiche ce texte sur la sortie d’erreur standard et quitte avec
le code 2.

Réglages&#x202f;: RALLYLINE_ESPN_BASE et RALLYLINE_LIVE_TENNIS_BASE remplacent les adresses des services.
</translation>
    </message>
    <message>
        <source>%1 is not running.</source>
        <translation>%1 n’est pas lancé.</translation>
    </message>
    <message>
        <source>No display: following the matches in the terminal instead.</source>
        <translation>Pas d’affichage&#x202f;: suivi des matchs dans le terminal à la place.</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 attend une valeur</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 donné deux fois</translation>
    </message>
    <message>
        <source>--snapshot needs a directory</source>
        <translation>--snapshot attend un dossier</translation>
    </message>
    <message>
        <source>%1 and %2 do not go together</source>
        <translation>%1 et %2 sont incompatibles</translation>
    </message>
    <message>
        <source>--json goes with --print, --watch or --bar</source>
        <translation>--json s’utilise avec --print, --watch ou --bar</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>Impossible de créer %1</translation>
    </message>
    <message>
        <source>Could not write the pictures to %1</source>
        <translation>Impossible d’écrire les images dans %1</translation>
    </message>
    <message>
        <source>%1 is already running but does not answer.</source>
        <translation>%1 est déjà lancé mais ne répond pas.</translation>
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
        <translation>DÉBUT DANS</translation>
    </message>
    <message>
        <source>STARTING</source>
        <translation>IMMINENT</translation>
    </message>
</context>
<context>
    <name>CourtSurface</name>
    <message>
        <source>Indoor hard</source>
        <translation>Dur en salle</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Dur</translation>
    </message>
    <message>
        <source>Indoor clay</source>
        <translation>Terre battue en salle</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Terre battue</translation>
    </message>
    <message>
        <source>Indoor grass</source>
        <translation>Gazon en salle</translation>
    </message>
    <message>
        <source>Grass</source>
        <translation>Gazon</translation>
    </message>
</context>
<context>
    <name>FeedError</name>
    <message>
        <source>The scoreboard could not be read: %1</source>
        <translation>Impossible de lire le tableau des scores&#x202f;: %1</translation>
    </message>
    <message>
        <source>Server error %1</source>
        <translation>Erreur serveur %1</translation>
    </message>
    <message>
        <source>Relay rejected the token</source>
        <translation>Le relais a refusé le jeton</translation>
    </message>
    <message>
        <source>Live Tennis API limit reached</source>
        <translation>Limite Live Tennis API atteinte</translation>
    </message>
    <message>
        <source>Live Tennis API error %1</source>
        <translation>Erreur Live Tennis API %1</translation>
    </message>
    <message>
        <source>Live Tennis API key was rejected</source>
        <translation>Clé Live Tennis API refusée</translation>
    </message>
    <message>
        <source>Relay has no Live Tennis API key</source>
        <translation>Le relais n’a pas de clé Live Tennis API</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>La réponse du serveur est trop volumineuse.</translation>
    </message>
    <message>
        <source>Invalid address: %1</source>
        <translation>Adresse invalide&#x202f;: %1</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>Opération annulée</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>La requête a expiré.</translation>
    </message>
    <message>
        <source>The Live Tennis API&apos;s answer could not be read: %1</source>
        <translation>Impossible de lire la réponse de Live Tennis API&#x202f;: %1</translation>
    </message>
    <message>
        <source>The relay&apos;s answer could not be read: %1</source>
        <translation>Impossible de lire la réponse du relais&#x202f;: %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Following</source>
        <translation>Suivis</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Search players</source>
        <translation>Rechercher un joueur</translation>
    </message>
</context>
<context>
    <name>FinishedMatchRow</name>
    <message>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
</context>
<context>
    <name>ListController</name>
    <message>
        <source>TBD</source>
        <comment>a start time to be decided</comment>
        <translation>À définir</translation>
    </message>
    <message>
        <source>Live</source>
        <comment>a tab</comment>
        <translation>Direct</translation>
    </message>
    <message numerus="yes">
        <source>Live %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Direct %n</numerusform>
            <numerusform>Direct %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Upcoming</source>
        <comment>a tab</comment>
        <translation>À venir</translation>
    </message>
    <message numerus="yes">
        <source>Upcoming %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>À venir %n</numerusform>
            <numerusform>À venir %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Past</source>
        <comment>a tab</comment>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Updated %1 · %2</source>
        <comment>a time, then where scores come from</comment>
        <translation>Mis à jour %1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n live-point call(s) left</source>
        <translation>
            <numerusform>Points en direct&#x202f;: %1 sur %n appel restant</numerusform>
            <numerusform>Points en direct&#x202f;: %1 sur %n appels restants</numerusform>
        </translation>
    </message>
    <message>
        <source>Live Tennis API calls remaining today</source>
        <translation>Appels Live Tennis API restants aujourd’hui</translation>
    </message>
</context>
<context>
    <name>ListRules</name>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>À venir</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>Earlier</source>
        <translation>Plus tôt</translation>
    </message>
    <message>
        <source>Next %1</source>
        <comment>a weekday a week or more ahead</comment>
        <translation>%1 prochain</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matchs</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn’t load matches</source>
        <translation>Impossible de charger les matchs</translation>
    </message>
    <message>
        <source>Loading matches…</source>
        <translation>Chargement des matchs…</translation>
    </message>
    <message>
        <source>No live matches match</source>
        <translation>Aucun match en direct ne correspond</translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>Aucun match en direct</translation>
    </message>
    <message>
        <source>Followed players&apos; next matches show above.</source>
        <translation>Les prochains matchs des joueurs suivis s’affichent ci-dessus.</translation>
    </message>
    <message>
        <source>Right-click a player to follow them and get alerts.</source>
        <translation>Clic droit sur un joueur pour le suivre et recevoir des alertes.</translation>
    </message>
    <message>
        <source>No upcoming matches match</source>
        <translation>Aucun match à venir ne correspond</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Rien de programmé</translation>
    </message>
    <message>
        <source>Try All, or clear the search.</source>
        <translation>Essayez «&#xa0;Tous&#xa0;» ou effacez la recherche.</translation>
    </message>
    <message>
        <source>No matches in the next 7 days.</source>
        <translation>Aucun match dans les 7 prochains jours.</translation>
    </message>
    <message>
        <source>No results match</source>
        <translation>Aucun résultat ne correspond</translation>
    </message>
    <message>
        <source>No results yet</source>
        <translation>Pas encore de résultats</translation>
    </message>
    <message>
        <source>Finished matches from the last 7 days show here.</source>
        <translation>Les matchs terminés des 7 derniers jours s’affichent ici.</translation>
    </message>
    <message>
        <source>Unfollow %1</source>
        <translation>Ne plus suivre %1</translation>
    </message>
    <message>
        <source>Follow %1</source>
        <translation>Suivre %1</translation>
    </message>
    <message>
        <source>Unpin from Tray</source>
        <translation>Retirer de la zone de notification</translation>
    </message>
    <message>
        <source>Show in Tray</source>
        <translation>Afficher dans la zone de notification</translation>
    </message>
    <message>
        <source>Turn On Live Points</source>
        <translation>Activer les points en direct</translation>
    </message>
    <message>
        <source>Turn Off Live Points</source>
        <translation>Désactiver les points en direct</translation>
    </message>
    <message>
        <source>Unmute Alerts</source>
        <translation>Réactiver les alertes</translation>
    </message>
    <message>
        <source>Mute Alerts</source>
        <translation>Couper les alertes</translation>
    </message>
    <message>
        <source>Add to Calendar</source>
        <translation>Ajouter à l’agenda</translation>
    </message>
    <message>
        <source>v</source>
        <comment>between the players of a cancelled match</comment>
        <translation>–</translation>
    </message>
    <message>
        <source>soon</source>
        <translation>bientôt</translation>
    </message>
    <message>
        <source>%1m</source>
        <comment>minutes</comment>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <comment>hours and minutes</comment>
        <translation>%1&#xa0;h&#xa0;%2&#xa0;min</translation>
    </message>
    <message>
        <source>%1d %2h</source>
        <comment>days and hours</comment>
        <translation>%1&#xa0;j&#xa0;%2&#xa0;h</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click for more.</source>
        <translation>Cliquez pour l’afficher dans la zone de notification. Clic droit pour plus d’options.</translation>
    </message>
    <message>
        <source>Click to unpin from tray. Right-click to follow.</source>
        <translation>Cliquez pour le retirer de la zone de notification. Clic droit pour suivre.</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click to follow.</source>
        <translation>Cliquez pour l’afficher dans la zone de notification. Clic droit pour suivre.</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>DIRECT</translation>
    </message>
    <message>
        <source>LIVE · Set %1 TB</source>
        <comment>TB: tiebreak</comment>
        <translation>DIRECT · Set %1 TB</translation>
    </message>
    <message>
        <source>LIVE · Set %1</source>
        <translation>DIRECT · Set %1</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de match %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de set %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de break %1</translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n en direct</numerusform>
            <numerusform>%n en direct</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n today</source>
        <translation>
            <numerusform>%n aujourd’hui</numerusform>
            <numerusform>%n aujourd’hui</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LivePointsButton</name>
    <message>
        <source>Live points on. Click to turn off for this match.</source>
        <translation>Points en direct activés. Cliquez pour les désactiver pour ce match.</translation>
    </message>
    <message>
        <source>Live points off. Click to turn on for this match.</source>
        <translation>Points en direct désactivés. Cliquez pour les activer pour ce match.</translation>
    </message>
    <message>
        <source>Live points</source>
        <translation>Points en direct</translation>
    </message>
</context>
<context>
    <name>MatchTexts</name>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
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
        <translation>%1 contre %2, %3, %4</translation>
    </message>
    <message>
        <source>time to be announced</source>
        <translation>horaire à définir</translation>
    </message>
    <message>
        <source>%1 defeated %2, %3, %4</source>
        <comment>winner, loser, sets, tournament</comment>
        <translation>%1 a battu %2, %3, %4</translation>
    </message>
    <message>
        <source>%1 versus %2, live, set %3</source>
        <translation>%1 contre %2, en direct, set %3</translation>
    </message>
    <message>
        <source>Sets %1</source>
        <translation>Sets %1</translation>
    </message>
    <message>
        <source>Game %1-%2</source>
        <comment>the points in the current game</comment>
        <translation>Jeu %1-%2</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de match %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de set %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de break %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>%1 au service</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator and KStatusNotifierItem Support extension: install it to keep %1 in the top bar.</source>
        <translation>GNOME n’affiche les icônes de la zone de notification qu’avec l’extension AppIndicator and KStatusNotifierItem Support&#x202f;: installez-la pour garder %1 dans la barre supérieure.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: add a system tray to your panel to keep %1 there.</source>
        <translation>Ce bureau n’affiche pas d’icônes de notification&#x202f;: ajoutez une zone de notification à votre panneau pour y garder %1.</translation>
    </message>
    <message>
        <source>Press Ctrl+Alt+T or launch %1 again to see the matches.</source>
        <translation>Appuyez sur Ctrl+Alt+T ou relancez %1 pour voir les matchs.</translation>
    </message>
    <message>
        <source>Launch %1 again to see the matches.</source>
        <translation>Relancez %1 pour voir les matchs.</translation>
    </message>
    <message>
        <source>%1 has no tray icon</source>
        <translation>%1 n’a pas d’icône dans la zone de notification</translation>
    </message>
</context>
<context>
    <name>NotificationCenter</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Pin to Tray</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Mute This Match</source>
        <translation>Sourdine pour ce match</translation>
    </message>
    <message>
        <source>Show Matches</source>
        <translation>Voir les matchs</translation>
    </message>
</context>
<context>
    <name>NotificationTexts</name>
    <message>
        <source>Underway: %1 v %2</source>
        <translation>C’est parti&#x202f;: %1 – %2</translation>
    </message>
    <message>
        <source>%1 takes set %2</source>
        <translation>%1 remporte le set %2</translation>
    </message>
    <message>
        <source>Break: %1</source>
        <comment>a break of serve by %1</comment>
        <translation>Break&#x202f;: %1</translation>
    </message>
    <message>
        <source>Match point: %1</source>
        <translation>Balle de match&#x202f;: %1</translation>
    </message>
    <message>
        <source>%1 v %2 cancelled</source>
        <translation>%1 – %2 annulé</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 bat %2</translation>
    </message>
</context>
<context>
    <name>PlainOutput</name>
    <message>
        <source>Error: %1</source>
        <translation>Erreur&#x202f;: %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no matches in this list</comment>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>updated %1</source>
        <translation>mis à jour %1</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECT</translation>
    </message>
    <message>
        <source>UPCOMING</source>
        <translation>À VENIR</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Horaire à définir</translation>
    </message>
    <message>
        <source>TBA</source>
        <comment>time to be announced</comment>
        <translation>N.C.</translation>
    </message>
    <message>
        <source>PAST</source>
        <translation>RÉSULTATS</translation>
    </message>
</context>
<context>
    <name>PointsTile</name>
    <message>
        <source>Points may be out of date</source>
        <translation>Les points ne sont peut-être pas à jour</translation>
    </message>
    <message>
        <source>Current game</source>
        <translation>Jeu en cours</translation>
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
        <translation>DÉMO</translation>
    </message>
    <message>
        <source>Simulated matches. Nothing here is real.</source>
        <translation>Matchs simulés. Rien de tout cela n’est réel.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>NEXT UP</source>
        <translation>À SUIVRE</translation>
    </message>
    <message>
        <source>Click to show in tray</source>
        <translation>Cliquez pour l’afficher dans la zone de notification</translation>
    </message>
    <message>
        <source>Right-click a player to follow them.</source>
        <translation>Clic droit sur un joueur pour le suivre.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Matchs</translation>
    </message>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>replié</translation>
    </message>
</context>
<context>
    <name>PortalShortcut</name>
    <message>
        <source>Show or hide Rallyline&apos;s matches</source>
        <translation>Afficher ou masquer les matchs de Rallyline</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Settings could not be saved: %1 is not writable. Changes last until Rallyline quits.</source>
        <translation>Impossible d’enregistrer les paramètres&#x202f;: %1 n’est pas accessible en écriture. Les modifications dureront jusqu’à la fermeture de Rallyline.</translation>
    </message>
    <message>
        <source>Settings could not be saved: %1 is damaged. Changes last until Rallyline quits.</source>
        <translation>Impossible d’enregistrer les paramètres&#x202f;: %1 est endommagé. Les modifications dureront jusqu’à la fermeture de Rallyline.</translation>
    </message>
</context>
<context>
    <name>ScoreGrid</name>
    <message>
        <source>ret.</source>
        <comment>retired</comment>
        <translation>ab.</translation>
    </message>
    <message>
        <source>w/o</source>
        <comment>walkover</comment>
        <translation>forfait</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
</context>
<context>
    <name>ScoreStore</name>
    <message>
        <source>Simulated</source>
        <comment>where the scores come from</comment>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Relay</source>
        <comment>where the scores come from</comment>
        <translation>Relais</translation>
    </message>
    <message>
        <source>Relay not set up</source>
        <translation>Relais non configuré</translation>
    </message>
</context>
<context>
    <name>ServeIndicator</name>
    <message>
        <source>Serving</source>
        <translation>Au service</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Live points</source>
        <translation>Points en direct</translation>
    </message>
    <message>
        <source>Live Tennis API key (for 15-30 points)</source>
        <translation>Clé Live Tennis API (pour les points 15-30)</translation>
    </message>
    <message>
        <source>Update points every</source>
        <translation>Actualiser les points toutes les</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts for pinned and followed matches</source>
        <translation>Alertes des matchs épinglés et suivis</translation>
    </message>
    <message>
        <source>Match starts</source>
        <translation>Début du match</translation>
    </message>
    <message>
        <source>Set won</source>
        <translation>Set gagné</translation>
    </message>
    <message>
        <source>Break of serve</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Match point (tray match, live points on)</source>
        <translation>Balle de match (match épinglé, points en direct activés)</translation>
    </message>
    <message>
        <source>Match ends</source>
        <translation>Fin du match</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Jouer un son</translation>
    </message>
    <message>
        <source>Quiet hours</source>
        <translation>Heures silencieuses</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>À</translation>
    </message>
    <message>
        <source>Send Test Notification</source>
        <translation>Envoyer une notification de test</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densité</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>Confortable</translation>
    </message>
    <message>
        <source>Compact: one line per upcoming match</source>
        <translation>Compacte&#x202f;: une ligne par match à venir</translation>
    </message>
    <message>
        <source>List height</source>
        <translation>Hauteur de la liste</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Tall</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Extra tall</source>
        <translation>Très grande</translation>
    </message>
    <message>
        <source>Show doubles</source>
        <translation>Afficher les doubles</translation>
    </message>
    <message>
        <source>Tray</source>
        <translation>Zone de notification</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>All sets (6 3 4)</source>
        <translation>Tous les sets (6 3 4)</translation>
    </message>
    <message>
        <source>Sets won (1 │ 4), narrower</source>
        <translation>Sets gagnés (1 │ 4), plus étroit</translation>
    </message>
    <message>
        <source>Show flags</source>
        <translation>Afficher les drapeaux</translation>
    </message>
    <message>
        <source>Open with Ctrl+Alt+T from anywhere</source>
        <translation>Ouvrir avec Ctrl+Alt+T depuis n’importe où</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Relais</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Paste your Worker URL</source>
        <translation>Collez l’URL de votre Worker</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Jeton</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Optional. Point this computer at your Rallyline relay (a Cloudflare Worker) so all your computers share one Live Tennis API key and quota. If the relay is unreachable, Rallyline fetches directly.</source>
        <translation>Facultatif. Reliez cet ordinateur à votre relais Rallyline (un Cloudflare Worker) pour que tous vos ordinateurs partagent une seule clé Live Tennis API et un seul quota. Si le relais est injoignable, Rallyline récupère les scores directement.</translation>
    </message>
    <message>
        <source>Phone alerts</source>
        <translation>Alertes sur téléphone</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>The relay has no ntfy topic yet. Set NTFY_TOPIC on the Worker (see relay-worker/README.md).</source>
        <translation>Le relais n’a pas encore de sujet ntfy. Définissez NTFY_TOPIC sur le Worker (voir relay-worker/README.md).</translation>
    </message>
    <message>
        <source>Send alerts to phone</source>
        <translation>Envoyer les alertes au téléphone</translation>
    </message>
    <message>
        <source>In the ntfy app, subscribe to</source>
        <translation>Dans l’app ntfy, abonnez-vous à</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Send Test to Phone</source>
        <translation>Envoyer un test au téléphone</translation>
    </message>
    <message>
        <source>The relay checks followed players&apos; matches every minute and sends match start, set won and match end to the free ntfy app, even with every computer asleep. Followed players are shared by all your computers.</source>
        <translation>Le relais vérifie chaque minute les matchs des joueurs suivis et envoie le début du match, les sets gagnés et la fin du match à l’app gratuite ntfy, même quand tous vos ordinateurs sont en veille. Les joueurs suivis sont partagés entre tous vos ordinateurs.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>%1, hour</source>
        <comment>quiet hours from or until, the hour</comment>
        <translation>%1, heure</translation>
    </message>
    <message>
        <source>%1, minutes</source>
        <comment>quiet hours from or until, the minutes</comment>
        <translation>%1, minutes</translation>
    </message>
    <message>
        <source>Live Tennis API key</source>
        <translation>Clé Live Tennis API</translation>
    </message>
    <message>
        <source>Relay URL</source>
        <translation>URL du relais</translation>
    </message>
    <message>
        <source>Relay token</source>
        <translation>Jeton du relais</translation>
    </message>
    <message>
        <source>ntfy topic</source>
        <translation>Sujet ntfy</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message>
        <source>Paste the relay token</source>
        <translation>Collez le jeton du relais</translation>
    </message>
    <message>
        <source>In use, not saved (paste to replace)</source>
        <translation>Utilisé, non enregistré (collez pour remplacer)</translation>
    </message>
    <message>
        <source>Saved (paste to replace)</source>
        <translation>Enregistré (collez pour remplacer)</translation>
    </message>
    <message>
        <source>Sent</source>
        <comment>a test phone alert</comment>
        <translation>Envoyée</translation>
    </message>
</context>
<context>
    <name>SettingsText</name>
    <message>
        <source>Free</source>
        <comment>the Live Tennis API&apos;s plan</comment>
        <translation>Gratuite</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>toute la journée</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1&#xa0;heures</translation>
    </message>
    <message numerus="yes">
        <source>%1 plan: %n call(s)/day ≈ %2 of live points at this rate. Calls are only made while the tray match is live.</source>
        <translation>
            <numerusform>Offre %1&#x202f;: %n appel/jour ≈ %2 de points en direct à ce rythme. Les appels ne sont faits que lorsque le match affiché dans la zone de notification est en direct.</numerusform>
            <numerusform>Offre %1&#x202f;: %n appels/jour ≈ %2 de points en direct à ce rythme. Les appels ne sont faits que lorsque le match affiché dans la zone de notification est en direct.</numerusform>
        </translation>
    </message>
    <message>
        <source>The relay shares one call between all your computers.</source>
        <translation>Le relais partage chaque appel entre tous vos ordinateurs.</translation>
    </message>
    <message>
        <source>No relay token. Fetching directly.</source>
        <translation>Pas de jeton de relais. Récupération directe.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>the relay</comment>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>%1. Fetching directly.</source>
        <comment>%1: why the relay failed</comment>
        <translation>%1. Récupération directe.</translation>
    </message>
    <message>
        <source>Connected, updated %1</source>
        <translation>Connecté, mis à jour %1</translation>
    </message>
    <message>
        <source>Keyring locked — the key is removed from it when it unlocks</source>
        <translation>Trousseau verrouillé — la clé en sera retirée à son déverrouillage</translation>
    </message>
    <message>
        <source>Keyring locked — the token is removed from it when it unlocks</source>
        <translation>Trousseau verrouillé — le jeton en sera retiré à son déverrouillage</translation>
    </message>
    <message>
        <source>Could not remove the key from the keyring</source>
        <translation>Impossible de retirer la clé du trousseau</translation>
    </message>
    <message>
        <source>Could not remove the token from the keyring</source>
        <translation>Impossible de retirer le jeton du trousseau</translation>
    </message>
    <message>
        <source>Keyring locked — the key is saved when it unlocks</source>
        <translation>Trousseau verrouillé — la clé y sera enregistrée à son déverrouillage</translation>
    </message>
    <message>
        <source>Keyring locked — the token is saved when it unlocks</source>
        <translation>Trousseau verrouillé — le jeton y sera enregistré à son déverrouillage</translation>
    </message>
    <message>
        <source>No keyring — the key lasts until Rallyline quits</source>
        <translation>Pas de trousseau — la clé est conservée jusqu’à la fermeture de Rallyline</translation>
    </message>
    <message>
        <source>No keyring — the token lasts until Rallyline quits</source>
        <translation>Pas de trousseau — le jeton est conservé jusqu’à la fermeture de Rallyline</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the key lasts until Rallyline quits</source>
        <translation>Non enregistrée dans le trousseau — la clé est conservée jusqu’à la fermeture de Rallyline</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the token lasts until Rallyline quits</source>
        <translation>Non enregistré dans le trousseau — le jeton est conservé jusqu’à la fermeture de Rallyline</translation>
    </message>
    <message>
        <source>Keyring locked — the key is read when it unlocks</source>
        <translation>Trousseau verrouillé — la clé sera lue à son déverrouillage</translation>
    </message>
    <message>
        <source>Keyring locked — the token is read when it unlocks</source>
        <translation>Trousseau verrouillé — le jeton sera lu à son déverrouillage</translation>
    </message>
    <message>
        <source>No keyring — a key entered here lasts until Rallyline quits</source>
        <translation>Pas de trousseau — une clé saisie ici est conservée jusqu’à la fermeture de Rallyline</translation>
    </message>
    <message>
        <source>No keyring — a token entered here lasts until Rallyline quits</source>
        <translation>Pas de trousseau — un jeton saisi ici est conservé jusqu’à la fermeture de Rallyline</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n call(s) left today</source>
        <translation>
            <numerusform>%1 sur %n appel restant aujourd’hui</numerusform>
            <numerusform>%1 sur %n appels restants aujourd’hui</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 plan · %2 used</source>
        <comment>the plan&apos;s name, the calls made today</comment>
        <translation>Offre %1 · %2 utilisés</translation>
    </message>
    <message>
        <source>Live points with this computer&apos;s key (the relay has none)</source>
        <translation>Points en direct avec la clé de cet ordinateur (le relais n’en a pas)</translation>
    </message>
    <message>
        <source>Live points via relay</source>
        <translation>Points en direct via le relais</translation>
    </message>
    <message>
        <source>Live points on for the tray match</source>
        <translation>Points en direct activés pour le match affiché dans la zone de notification</translation>
    </message>
    <message>
        <source>Remove key</source>
        <translation>Supprimer la clé</translation>
    </message>
    <message>
        <source>Remove backup key</source>
        <translation>Supprimer la clé de secours</translation>
    </message>
    <message>
        <source>This computer&apos;s own key is only used when the relay is unreachable.</source>
        <translation>La clé propre à cet ordinateur ne sert que si le relais est injoignable.</translation>
    </message>
</context>
<context>
    <name>SideRow</name>
    <message>
        <source>Following</source>
        <translation>Suivi</translation>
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
        <translation>Jeu %1</translation>
    </message>
    <message>
        <source>Tiebreak</source>
        <translation>Tie-break</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de match %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de set %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Balle de break %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>%1 au service</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>the app&apos;s name, then what it shows</comment>
        <translation>%1&#x202f;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n live match(es)</source>
        <translation>
            <numerusform>%n match en direct</numerusform>
            <numerusform>%n matchs en direct</numerusform>
        </translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>Aucun match en direct</translation>
    </message>
    <message>
        <source>%1 v %2</source>
        <comment>one player or team against another</comment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Horaire à définir</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 bat %2</translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n en direct</numerusform>
            <numerusform>%n en direct</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n live matches</source>
        <comment>the spoken summary; English keeps the plural for 1 too</comment>
        <translation>
            <numerusform>%n match en direct</numerusform>
            <numerusform>%n matchs en direct</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TournamentHeader</name>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>replié</translation>
    </message>
    <message>
        <source>expanded</source>
        <comment>a section</comment>
        <translation>déplié</translation>
    </message>
</context>
<context>
    <name>TournamentTier</name>
    <message>
        <source>Slam</source>
        <comment>a Grand Slam tournament&apos;s badge</comment>
        <translation>Grand Chelem</translation>
    </message>
    <message>
        <source>Finals</source>
        <comment>the season-ending finals&apos; badge</comment>
        <translation>Masters</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Show Matches</source>
        <translation>Afficher les matchs</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
</TS>
