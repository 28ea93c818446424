#!/bin/bash
# The translation files and the sources' texts.
#   update  bring src/i18n/*.ts up to date with the texts in src/ (new texts come in unfinished)
#   check   fail when a shipped language has a text unfinished, or one the sources no longer use
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate6 || command -v lupdate)
languages=(de fr es it)

# Line numbers change with every edit; the files would churn with them.
run_lupdate() { # DIR-OF-TS EXTRA-OPTIONS...
    local dir=$1
    shift
    local files=()
    for language in "${languages[@]}"; do files+=("$dir/rallyline_$language.ts"); done
    "$lupdate" -silent -locations none -extensions cpp,h,qml "$@" src -ts "${files[@]}"
    "$lupdate" -silent -locations none -extensions cpp,h,qml -pluralonly -source-language en \
        -target-language en "$@" src -ts "$dir/rallyline_en.ts"
}

case "${1:-}" in
update)
    run_lupdate src/i18n -no-obsolete
    ;;
check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp src/i18n/*.ts "$work/"
    run_lupdate "$work"
    status=0
    for file in "$work"/*.ts; do
        name=$(basename "$file")
        # Each message is one <message>…</message> block; report its source text.
        report=$(python3 - "$file" <<'PY'
import sys, xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    for message in context.iter('message'):
        t = message.find('translation')
        kind = t.get('type') if t is not None else None
        empty = t is None or (not (t.text or '').strip() and not any((f.text or '').strip() for f in t.iter('numerusform')))
        if kind in ('unfinished', 'vanished', 'obsolete') or (kind is None and empty):
            what = {'vanished': 'no longer used', 'obsolete': 'no longer used'}.get(kind, 'untranslated')
            print(f"  {context.findtext('name')}: {message.findtext('source')!r} ({what})")
PY
)
        if [ -n "$report" ]; then
            echo "$name:"
            echo "$report"
            status=1
        fi
    done
    [ $status = 0 ] && echo "translations: every shipped language is complete" \
        || echo "translations: run scripts/translations.sh update, then translate what it lists" >&2
    exit $status
    ;;
*)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
