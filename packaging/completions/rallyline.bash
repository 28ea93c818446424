# bash completion for rallyline and rallyline-demo
_rallyline() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    if [[ $prev == --snapshot ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
    fi
    local options="--toggle --print --watch --bar --json --snapshot"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}
complete -F _rallyline rallyline rallyline-demo
