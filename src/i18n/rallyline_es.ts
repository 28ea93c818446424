<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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

Sigue los partidos de la ATP y la WTA con el marcador de ESPN desde la bandeja del sistema.

  (sin opción)    la app de la bandeja; abrirla por segunda vez abre o cierra el panel de la que ya está en marcha
  --toggle        abre o cierra el panel de la app en marcha (para un atajo de teclado del escritorio)
  --print         consulta una vez, muestra todos los partidos y sale (código de salida 1 si no se pudo obtener nada)
  --watch         consulta sin parar; muestra la etiqueta de la bandeja tras cada actualización y cada aviso
  --bar           consulta sin parar; muestra el texto de la etiqueta de la bandeja cada vez que cambia (polybar,
                  i3blocks); con --json, un objeto de waybar por línea
  --json          salida legible por máquina: un documento (--print) o un objeto por línea
  --snapshot DIR  genera el icono y la etiqueta de la bandeja como archivos PNG en DIR y sale

Una opción desconocida o mal usada muestra este texto en la salida de error estándar y sale con el código 2.

Ajustes: RALLYLINE_ESPN_BASE y RALLYLINE_LIVE_TENNIS_BASE sustituyen las direcciones de los servicios.
</translation>
    </message>
    <message>
        <source>%1 is not running.</source>
        <translation>%1 no está en ejecución.</translation>
    </message>
    <message>
        <source>No display: following the matches in the terminal instead.</source>
        <translation>Sin pantalla: los partidos se siguen en la terminal.</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 indicado dos veces</translation>
    </message>
    <message>
        <source>--snapshot needs a directory</source>
        <translation>--snapshot necesita un directorio</translation>
    </message>
    <message>
        <source>%1 and %2 do not go together</source>
        <translation>%1 y %2 no pueden usarse juntos</translation>
    </message>
    <message>
        <source>--json goes with --print, --watch or --bar</source>
        <translation>--json va con --print, --watch o --bar</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>No se puede crear %1</translation>
    </message>
    <message>
        <source>Could not write the pictures to %1</source>
        <translation>No se pudieron escribir las imágenes en %1</translation>
    </message>
    <message>
        <source>%1 is already running but does not answer.</source>
        <translation>%1 ya está en ejecución, pero no responde.</translation>
    </message>
</context>
<context>
    <name>CompactUpcomingRow</name>
    <message>
        <source>v</source>
        <translation>vs.</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>STARTS IN</source>
        <translation>EMPIEZA EN</translation>
    </message>
    <message>
        <source>STARTING</source>
        <translation>EMPIEZA YA</translation>
    </message>
</context>
<context>
    <name>CourtSurface</name>
    <message>
        <source>Indoor hard</source>
        <translation>Dura cubierta</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Dura</translation>
    </message>
    <message>
        <source>Indoor clay</source>
        <translation>Tierra cubierta</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Tierra batida</translation>
    </message>
    <message>
        <source>Indoor grass</source>
        <translation>Hierba cubierta</translation>
    </message>
    <message>
        <source>Grass</source>
        <translation>Hierba</translation>
    </message>
</context>
<context>
    <name>FeedError</name>
    <message>
        <source>The scoreboard could not be read: %1</source>
        <translation>No se pudo leer el marcador: %1</translation>
    </message>
    <message>
        <source>Server error %1</source>
        <translation>Error del servidor %1</translation>
    </message>
    <message>
        <source>Relay rejected the token</source>
        <translation>El relé rechazó el token</translation>
    </message>
    <message>
        <source>Live Tennis API limit reached</source>
        <translation>Límite de Live Tennis API alcanzado</translation>
    </message>
    <message>
        <source>Live Tennis API error %1</source>
        <translation>Error %1 de Live Tennis API</translation>
    </message>
    <message>
        <source>Live Tennis API key was rejected</source>
        <translation>Live Tennis API rechazó la clave</translation>
    </message>
    <message>
        <source>Relay has no Live Tennis API key</source>
        <translation>El relé no tiene clave de Live Tennis API</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>La respuesta del servidor es demasiado grande.</translation>
    </message>
    <message>
        <source>Invalid address: %1</source>
        <translation>Dirección no válida: %1</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>Operación cancelada</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Se agotó el tiempo de espera de la solicitud.</translation>
    </message>
    <message>
        <source>The Live Tennis API&apos;s answer could not be read: %1</source>
        <translation>No se pudo leer la respuesta de Live Tennis API: %1</translation>
    </message>
    <message>
        <source>The relay&apos;s answer could not be read: %1</source>
        <translation>No se pudo leer la respuesta del relé: %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Following</source>
        <translation>Siguiendo</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Jugador</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Borrar búsqueda</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Search players</source>
        <translation>Buscar jugadores</translation>
    </message>
</context>
<context>
    <name>FinishedMatchRow</name>
    <message>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
</context>
<context>
    <name>ListController</name>
    <message>
        <source>TBD</source>
        <comment>a start time to be decided</comment>
        <translation>Sin hora</translation>
    </message>
    <message>
        <source>Live</source>
        <comment>a tab</comment>
        <translation>Directo</translation>
    </message>
    <message numerus="yes">
        <source>Live %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Directo %n</numerusform>
            <numerusform>Directo %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Upcoming</source>
        <comment>a tab</comment>
        <translation>Próximos</translation>
    </message>
    <message numerus="yes">
        <source>Upcoming %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Próximos %n</numerusform>
            <numerusform>Próximos %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Past</source>
        <comment>a tab</comment>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Updated %1 · %2</source>
        <comment>a time, then where scores come from</comment>
        <translation>Actualizado %1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n live-point call(s) left</source>
        <translation>
            <numerusform>%1 de %n llamada de puntos en directo restante</numerusform>
            <numerusform>%1 de %n llamadas de puntos en directo restantes</numerusform>
        </translation>
    </message>
    <message>
        <source>Live Tennis API calls remaining today</source>
        <translation>Llamadas a Live Tennis API que quedan hoy</translation>
    </message>
</context>
<context>
    <name>ListRules</name>
    <message>
        <source>Live</source>
        <translation>Directo</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Próximos</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>Earlier</source>
        <translation>Anteriores</translation>
    </message>
    <message>
        <source>Next %1</source>
        <comment>a weekday a week or more ahead</comment>
        <translation>Próximo %1</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n partido</numerusform>
            <numerusform>%n partidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn’t load matches</source>
        <translation>No se pudieron cargar los partidos</translation>
    </message>
    <message>
        <source>Loading matches…</source>
        <translation>Cargando partidos…</translation>
    </message>
    <message>
        <source>No live matches match</source>
        <translation>Ningún partido en directo coincide</translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>No hay partidos en directo</translation>
    </message>
    <message>
        <source>Followed players&apos; next matches show above.</source>
        <translation>Arriba aparecen los próximos partidos de los jugadores que sigues.</translation>
    </message>
    <message>
        <source>Right-click a player to follow them and get alerts.</source>
        <translation>Haz clic derecho en un jugador para seguirlo y recibir avisos.</translation>
    </message>
    <message>
        <source>No upcoming matches match</source>
        <translation>Ningún próximo partido coincide</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Nada programado</translation>
    </message>
    <message>
        <source>Try All, or clear the search.</source>
        <translation>Prueba con «Todos» o borra la búsqueda.</translation>
    </message>
    <message>
        <source>No matches in the next 7 days.</source>
        <translation>No hay partidos en los próximos 7 días.</translation>
    </message>
    <message>
        <source>No results match</source>
        <translation>Ningún resultado coincide</translation>
    </message>
    <message>
        <source>No results yet</source>
        <translation>Aún no hay resultados</translation>
    </message>
    <message>
        <source>Finished matches from the last 7 days show here.</source>
        <translation>Aquí aparecen los partidos terminados de los últimos 7 días.</translation>
    </message>
    <message>
        <source>Unfollow %1</source>
        <translation>Dejar de seguir a %1</translation>
    </message>
    <message>
        <source>Follow %1</source>
        <translation>Seguir a %1</translation>
    </message>
    <message>
        <source>Unpin from Tray</source>
        <translation>Quitar de la bandeja</translation>
    </message>
    <message>
        <source>Show in Tray</source>
        <translation>Mostrar en la bandeja</translation>
    </message>
    <message>
        <source>Turn On Live Points</source>
        <translation>Activar puntos en directo</translation>
    </message>
    <message>
        <source>Turn Off Live Points</source>
        <translation>Desactivar puntos en directo</translation>
    </message>
    <message>
        <source>Unmute Alerts</source>
        <translation>Reactivar avisos</translation>
    </message>
    <message>
        <source>Mute Alerts</source>
        <translation>Silenciar avisos</translation>
    </message>
    <message>
        <source>Add to Calendar</source>
        <translation>Añadir al calendario</translation>
    </message>
    <message>
        <source>v</source>
        <comment>between the players of a cancelled match</comment>
        <translation>vs.</translation>
    </message>
    <message>
        <source>soon</source>
        <translation>en breve</translation>
    </message>
    <message>
        <source>%1m</source>
        <comment>minutes</comment>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <comment>hours and minutes</comment>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1d %2h</source>
        <comment>days and hours</comment>
        <translation>%1 d %2 h</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click for more.</source>
        <translation>Clic para mostrar en la bandeja. Clic derecho para más opciones.</translation>
    </message>
    <message>
        <source>Click to unpin from tray. Right-click to follow.</source>
        <translation>Clic para quitar de la bandeja. Clic derecho para seguir.</translation>
    </message>
    <message>
        <source>Click to show in tray. Right-click to follow.</source>
        <translation>Clic para mostrar en la bandeja. Clic derecho para seguir.</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>DIRECTO</translation>
    </message>
    <message>
        <source>LIVE · Set %1 TB</source>
        <comment>TB: tiebreak</comment>
        <translation>DIRECTO · Set %1 TB</translation>
    </message>
    <message>
        <source>LIVE · Set %1</source>
        <translation>DIRECTO · Set %1</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de partido para %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de set para %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de break para %1</translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n en directo</numerusform>
            <numerusform>%n en directo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n today</source>
        <translation>
            <numerusform>%n hoy</numerusform>
            <numerusform>%n hoy</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LivePointsButton</name>
    <message>
        <source>Live points on. Click to turn off for this match.</source>
        <translation>Puntos en directo activados. Haz clic para desactivarlos en este partido.</translation>
    </message>
    <message>
        <source>Live points off. Click to turn on for this match.</source>
        <translation>Puntos en directo desactivados. Haz clic para activarlos en este partido.</translation>
    </message>
    <message>
        <source>Live points</source>
        <translation>Puntos en directo</translation>
    </message>
</context>
<context>
    <name>MatchTexts</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a day, then a time of day</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 v %2</source>
        <comment>one player or team against another</comment>
        <translation>%1 vs. %2</translation>
    </message>
    <message>
        <source>%1 versus %2, %3, %4</source>
        <comment>players, start, tournament</comment>
        <translation>%1 contra %2, %3, %4</translation>
    </message>
    <message>
        <source>time to be announced</source>
        <translation>hora por confirmar</translation>
    </message>
    <message>
        <source>%1 defeated %2, %3, %4</source>
        <comment>winner, loser, sets, tournament</comment>
        <translation>%1 venció a %2, %3, %4</translation>
    </message>
    <message>
        <source>%1 versus %2, live, set %3</source>
        <translation>%1 contra %2, en directo, set %3</translation>
    </message>
    <message>
        <source>Sets %1</source>
        <translation>Sets %1</translation>
    </message>
    <message>
        <source>Game %1-%2</source>
        <comment>the points in the current game</comment>
        <translation>Juego %1-%2</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de partido para %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de set para %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de break para %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>%1 al saque</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator and KStatusNotifierItem Support extension: install it to keep %1 in the top bar.</source>
        <translation>GNOME solo muestra iconos en la bandeja con la extensión AppIndicator and KStatusNotifierItem Support: instálala para tener %1 en la barra superior.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: add a system tray to your panel to keep %1 there.</source>
        <translation>Este escritorio no muestra iconos en la bandeja: añade una bandeja del sistema a tu panel para tener ahí %1.</translation>
    </message>
    <message>
        <source>Press Ctrl+Alt+T or launch %1 again to see the matches.</source>
        <translation>Pulsa Ctrl+Alt+T o vuelve a abrir %1 para ver los partidos.</translation>
    </message>
    <message>
        <source>Launch %1 again to see the matches.</source>
        <translation>Vuelve a abrir %1 para ver los partidos.</translation>
    </message>
    <message>
        <source>%1 has no tray icon</source>
        <translation>%1 no tiene icono en la bandeja</translation>
    </message>
</context>
<context>
    <name>NotificationCenter</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Pin to Tray</source>
        <translation>Fijar en la bandeja</translation>
    </message>
    <message>
        <source>Mute This Match</source>
        <translation>Silenciar este partido</translation>
    </message>
    <message>
        <source>Show Matches</source>
        <translation>Ver partidos</translation>
    </message>
</context>
<context>
    <name>NotificationTexts</name>
    <message>
        <source>Underway: %1 v %2</source>
        <translation>En juego: %1 vs. %2</translation>
    </message>
    <message>
        <source>%1 takes set %2</source>
        <translation>%1 se lleva el set %2</translation>
    </message>
    <message>
        <source>Break: %1</source>
        <comment>a break of serve by %1</comment>
        <translation>Break de %1</translation>
    </message>
    <message>
        <source>Match point: %1</source>
        <translation>Bola de partido: %1</translation>
    </message>
    <message>
        <source>%1 v %2 cancelled</source>
        <translation>Cancelado: %1 vs. %2</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 vence a %2</translation>
    </message>
</context>
<context>
    <name>PlainOutput</name>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no matches in this list</comment>
        <translation>(ninguno)</translation>
    </message>
    <message>
        <source>updated %1</source>
        <translation>actualizado %1</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECTO</translation>
    </message>
    <message>
        <source>UPCOMING</source>
        <translation>PRÓXIMOS</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Hora por confirmar</translation>
    </message>
    <message>
        <source>TBA</source>
        <comment>time to be announced</comment>
        <translation>Sin hora</translation>
    </message>
    <message>
        <source>PAST</source>
        <translation>RESULTADOS</translation>
    </message>
</context>
<context>
    <name>PointsTile</name>
    <message>
        <source>Points may be out of date</source>
        <translation>Puede que los puntos no estén actualizados</translation>
    </message>
    <message>
        <source>Current game</source>
        <translation>Juego actual</translation>
    </message>
</context>
<context>
    <name>Popover</name>
    <message>
        <source>Tennis</source>
        <translation>Tenis</translation>
    </message>
    <message>
        <source>DEMO</source>
        <translation>DEMO</translation>
    </message>
    <message>
        <source>Simulated matches. Nothing here is real.</source>
        <translation>Partidos simulados. Nada de esto es real.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>NEXT UP</source>
        <translation>PRÓXIMO</translation>
    </message>
    <message>
        <source>Click to show in tray</source>
        <translation>Clic para mostrar en la bandeja</translation>
    </message>
    <message>
        <source>Right-click a player to follow them.</source>
        <translation>Haz clic derecho en un jugador para seguirlo.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Partidos</translation>
    </message>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>contraído</translation>
    </message>
</context>
<context>
    <name>PortalShortcut</name>
    <message>
        <source>Show or hide Rallyline&apos;s matches</source>
        <translation>Mostrar u ocultar los partidos de Rallyline</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Settings could not be saved: %1 is not writable. Changes last until Rallyline quits.</source>
        <translation>No se pudieron guardar los ajustes: no se puede escribir en %1. Los cambios durarán hasta que se cierre Rallyline.</translation>
    </message>
    <message>
        <source>Settings could not be saved: %1 is damaged. Changes last until Rallyline quits.</source>
        <translation>No se pudieron guardar los ajustes: %1 está dañado. Los cambios durarán hasta que se cierre Rallyline.</translation>
    </message>
</context>
<context>
    <name>ScoreGrid</name>
    <message>
        <source>ret.</source>
        <comment>retired</comment>
        <translation>ret.</translation>
    </message>
    <message>
        <source>w/o</source>
        <comment>walkover</comment>
        <translation>w.o.</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
</context>
<context>
    <name>ScoreStore</name>
    <message>
        <source>Simulated</source>
        <comment>where the scores come from</comment>
        <translation>Simulado</translation>
    </message>
    <message>
        <source>Relay</source>
        <comment>where the scores come from</comment>
        <translation>Relé</translation>
    </message>
    <message>
        <source>Relay not set up</source>
        <translation>Relé sin configurar</translation>
    </message>
</context>
<context>
    <name>ServeIndicator</name>
    <message>
        <source>Serving</source>
        <translation>Al saque</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Live points</source>
        <translation>Puntos en directo</translation>
    </message>
    <message>
        <source>Live Tennis API key (for 15-30 points)</source>
        <translation>Clave de Live Tennis API (para puntos 15-30)</translation>
    </message>
    <message>
        <source>Update points every</source>
        <translation>Actualizar puntos cada</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts for pinned and followed matches</source>
        <translation>Avisos de partidos fijados y seguidos</translation>
    </message>
    <message>
        <source>Match starts</source>
        <translation>Empieza el partido</translation>
    </message>
    <message>
        <source>Set won</source>
        <translation>Set ganado</translation>
    </message>
    <message>
        <source>Break of serve</source>
        <translation>Rotura de servicio</translation>
    </message>
    <message>
        <source>Match point (tray match, live points on)</source>
        <translation>Bola de partido (partido de la bandeja, con puntos en directo)</translation>
    </message>
    <message>
        <source>Match ends</source>
        <translation>Termina el partido</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Reproducir sonido</translation>
    </message>
    <message>
        <source>Quiet hours</source>
        <translation>Horas de silencio</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Send Test Notification</source>
        <translation>Enviar notificación de prueba</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densidad</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>Amplia</translation>
    </message>
    <message>
        <source>Compact: one line per upcoming match</source>
        <translation>Compacta: una línea por próximo partido</translation>
    </message>
    <message>
        <source>List height</source>
        <translation>Altura de la lista</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Tall</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Extra tall</source>
        <translation>Muy alta</translation>
    </message>
    <message>
        <source>Show doubles</source>
        <translation>Mostrar dobles</translation>
    </message>
    <message>
        <source>Tray</source>
        <translation>Bandeja</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>All sets (6 3 4)</source>
        <translation>Todos los sets (6 3 4)</translation>
    </message>
    <message>
        <source>Sets won (1 │ 4), narrower</source>
        <translation>Sets ganados (1 │ 4), más estrecho</translation>
    </message>
    <message>
        <source>Show flags</source>
        <translation>Mostrar banderas</translation>
    </message>
    <message>
        <source>Open with Ctrl+Alt+T from anywhere</source>
        <translation>Abrir con Ctrl+Alt+T desde cualquier lugar</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Relé</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Paste your Worker URL</source>
        <translation>Pega la URL de tu Worker</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Optional. Point this computer at your Rallyline relay (a Cloudflare Worker) so all your computers share one Live Tennis API key and quota. If the relay is unreachable, Rallyline fetches directly.</source>
        <translation>Opcional. Conecta este ordenador a tu relé de Rallyline (un Cloudflare Worker) para que todos tus ordenadores compartan una misma clave y cuota de Live Tennis API. Si no se puede acceder al relé, Rallyline consulta los datos directamente.</translation>
    </message>
    <message>
        <source>Phone alerts</source>
        <translation>Avisos en el móvil</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>The relay has no ntfy topic yet. Set NTFY_TOPIC on the Worker (see relay-worker/README.md).</source>
        <translation>El relé aún no tiene tema de ntfy. Define NTFY_TOPIC en el Worker (consulta relay-worker/README.md).</translation>
    </message>
    <message>
        <source>Send alerts to phone</source>
        <translation>Enviar avisos al móvil</translation>
    </message>
    <message>
        <source>In the ntfy app, subscribe to</source>
        <translation>En la app ntfy, suscríbete a</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Send Test to Phone</source>
        <translation>Enviar prueba al móvil</translation>
    </message>
    <message>
        <source>The relay checks followed players&apos; matches every minute and sends match start, set won and match end to the free ntfy app, even with every computer asleep. Followed players are shared by all your computers.</source>
        <translation>El relé revisa cada minuto los partidos de los jugadores que sigues y envía el inicio del partido, cada set ganado y el final del partido a la app gratuita ntfy, aunque todos tus ordenadores estén en reposo. Los jugadores que sigues se comparten entre todos tus ordenadores.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>%1, hour</source>
        <comment>quiet hours from or until, the hour</comment>
        <translation>%1, hora</translation>
    </message>
    <message>
        <source>%1, minutes</source>
        <comment>quiet hours from or until, the minutes</comment>
        <translation>%1, minutos</translation>
    </message>
    <message>
        <source>Live Tennis API key</source>
        <translation>Clave de Live Tennis API</translation>
    </message>
    <message>
        <source>Relay URL</source>
        <translation>URL del relé</translation>
    </message>
    <message>
        <source>Relay token</source>
        <translation>Token del relé</translation>
    </message>
    <message>
        <source>ntfy topic</source>
        <translation>Tema de ntfy</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message>
        <source>Paste the relay token</source>
        <translation>Pega el token del relé</translation>
    </message>
    <message>
        <source>In use, not saved (paste to replace)</source>
        <translation>En uso, sin guardar (pega otro para sustituirlo)</translation>
    </message>
    <message>
        <source>Saved (paste to replace)</source>
        <translation>Guardado (pega otro para sustituirlo)</translation>
    </message>
    <message>
        <source>Sent</source>
        <comment>a test phone alert</comment>
        <translation>Enviado</translation>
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
        <translation>todo el día</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 horas</translation>
    </message>
    <message numerus="yes">
        <source>%1 plan: %n call(s)/day ≈ %2 of live points at this rate. Calls are only made while the tray match is live.</source>
        <translation>
            <numerusform>Plan %1: %n llamada/día ≈ %2 de puntos en directo a este ritmo. Solo se hacen llamadas mientras el partido de la bandeja está en directo.</numerusform>
            <numerusform>Plan %1: %n llamadas/día ≈ %2 de puntos en directo a este ritmo. Solo se hacen llamadas mientras el partido de la bandeja está en directo.</numerusform>
        </translation>
    </message>
    <message>
        <source>The relay shares one call between all your computers.</source>
        <translation>El relé comparte cada llamada entre todos tus ordenadores.</translation>
    </message>
    <message>
        <source>No relay token. Fetching directly.</source>
        <translation>Sin token del relé. Consultando directamente.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>the relay</comment>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>%1. Fetching directly.</source>
        <comment>%1: why the relay failed</comment>
        <translation>%1. Consultando directamente.</translation>
    </message>
    <message>
        <source>Connected, updated %1</source>
        <translation>Conectado, actualizado %1</translation>
    </message>
    <message>
        <source>Keyring locked — the key is removed from it when it unlocks</source>
        <translation>Llavero bloqueado — la clave se quitará de él cuando se desbloquee</translation>
    </message>
    <message>
        <source>Keyring locked — the token is removed from it when it unlocks</source>
        <translation>Llavero bloqueado — el token se quitará de él cuando se desbloquee</translation>
    </message>
    <message>
        <source>Could not remove the key from the keyring</source>
        <translation>No se pudo quitar la clave del llavero</translation>
    </message>
    <message>
        <source>Could not remove the token from the keyring</source>
        <translation>No se pudo quitar el token del llavero</translation>
    </message>
    <message>
        <source>Keyring locked — the key is saved when it unlocks</source>
        <translation>Llavero bloqueado — la clave se guardará cuando se desbloquee</translation>
    </message>
    <message>
        <source>Keyring locked — the token is saved when it unlocks</source>
        <translation>Llavero bloqueado — el token se guardará cuando se desbloquee</translation>
    </message>
    <message>
        <source>No keyring — the key lasts until Rallyline quits</source>
        <translation>Sin llavero — la clave se conserva hasta que se cierre Rallyline</translation>
    </message>
    <message>
        <source>No keyring — the token lasts until Rallyline quits</source>
        <translation>Sin llavero — el token se conserva hasta que se cierre Rallyline</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the key lasts until Rallyline quits</source>
        <translation>No se guardó en el llavero — la clave se conserva hasta que se cierre Rallyline</translation>
    </message>
    <message>
        <source>Not saved in the keyring — the token lasts until Rallyline quits</source>
        <translation>No se guardó en el llavero — el token se conserva hasta que se cierre Rallyline</translation>
    </message>
    <message>
        <source>Keyring locked — the key is read when it unlocks</source>
        <translation>Llavero bloqueado — la clave se leerá cuando se desbloquee</translation>
    </message>
    <message>
        <source>Keyring locked — the token is read when it unlocks</source>
        <translation>Llavero bloqueado — el token se leerá cuando se desbloquee</translation>
    </message>
    <message>
        <source>No keyring — a key entered here lasts until Rallyline quits</source>
        <translation>Sin llavero — una clave introducida aquí se conserva hasta que se cierre Rallyline</translation>
    </message>
    <message>
        <source>No keyring — a token entered here lasts until Rallyline quits</source>
        <translation>Sin llavero — un token introducido aquí se conserva hasta que se cierre Rallyline</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n call(s) left today</source>
        <translation>
            <numerusform>%1 de %n llamada restante hoy</numerusform>
            <numerusform>%1 de %n llamadas restantes hoy</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 plan · %2 used</source>
        <comment>the plan&apos;s name, the calls made today</comment>
        <translation>Plan %1 · %2 usadas</translation>
    </message>
    <message>
        <source>Live points with this computer&apos;s key (the relay has none)</source>
        <translation>Puntos en directo con la clave de este ordenador (el relé no tiene)</translation>
    </message>
    <message>
        <source>Live points via relay</source>
        <translation>Puntos en directo a través del relé</translation>
    </message>
    <message>
        <source>Live points on for the tray match</source>
        <translation>Puntos en directo activados para el partido de la bandeja</translation>
    </message>
    <message>
        <source>Remove key</source>
        <translation>Quitar clave</translation>
    </message>
    <message>
        <source>Remove backup key</source>
        <translation>Quitar clave de reserva</translation>
    </message>
    <message>
        <source>This computer&apos;s own key is only used when the relay is unreachable.</source>
        <translation>La clave propia de este ordenador solo se usa cuando no se puede acceder al relé.</translation>
    </message>
</context>
<context>
    <name>SideRow</name>
    <message>
        <source>Following</source>
        <translation>Siguiendo</translation>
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
        <translation>Juego %1</translation>
    </message>
    <message>
        <source>Tiebreak</source>
        <translation>Tie-break</translation>
    </message>
    <message>
        <source>Match point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de partido para %1</translation>
    </message>
    <message>
        <source>Set point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de set para %1</translation>
    </message>
    <message>
        <source>Break point %1</source>
        <comment>%1: the player</comment>
        <translation>Bola de break para %1</translation>
    </message>
    <message>
        <source>%1 serving</source>
        <translation>%1 al saque</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>the app&apos;s name, then what it shows</comment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n live match(es)</source>
        <translation>
            <numerusform>%n partido en directo</numerusform>
            <numerusform>%n partidos en directo</numerusform>
        </translation>
    </message>
    <message>
        <source>No live matches</source>
        <translation>No hay partidos en directo</translation>
    </message>
    <message>
        <source>%1 v %2</source>
        <comment>one player or team against another</comment>
        <translation>%1 vs. %2</translation>
    </message>
    <message>
        <source>Time to be announced</source>
        <translation>Hora por confirmar</translation>
    </message>
    <message>
        <source>%1 def. %2</source>
        <comment>winner, loser</comment>
        <translation>%1 vence a %2</translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n en directo</numerusform>
            <numerusform>%n en directo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n live matches</source>
        <comment>the spoken summary; English keeps the plural for 1 too</comment>
        <translation>
            <numerusform>%n partido en directo</numerusform>
            <numerusform>%n partidos en directo</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TournamentHeader</name>
    <message>
        <source>collapsed</source>
        <comment>a section</comment>
        <translation>contraído</translation>
    </message>
    <message>
        <source>expanded</source>
        <comment>a section</comment>
        <translation>expandido</translation>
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
        <translation>Finales</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Show Matches</source>
        <translation>Ver partidos</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
</TS>
