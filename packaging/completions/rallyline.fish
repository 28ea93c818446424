# fish completion for rallyline and rallyline-demo
for command in rallyline rallyline-demo
    complete -c $command -f
    complete -c $command -l toggle -d "Open or close the running app's popover"
    complete -c $command -l print -d 'Fetch once, print every match, exit'
    complete -c $command -l watch -d 'Keep polling; print the tray label after every update and alert'
    complete -c $command -l bar -d "Keep polling; print the tray label's text whenever it changes"
    complete -c $command -l json -d 'Machine-readable output'
    complete -c $command -l snapshot -x -a '(__fish_complete_directories)' -d 'Render the tray icon and label to PNG files in DIR'
end
