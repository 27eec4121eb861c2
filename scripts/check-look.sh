#!/usr/bin/env bash
# Fails when a folder of src/ui writes more colours of its own (QColor(0x…), #rrggbb) or calls
# setStyleSheet more often than its ceiling in scripts/look-ceilings.txt. Colours belong in the
# role table of src/ui/foundation/app_theme.cpp; a folder's ceiling only ever goes down.
# Fails too on a font size written in pixels: sizes come from the type scale (TypeScale).
#   scripts/check-look.sh            check
#   scripts/check-look.sh --counts   print today's counts in the ceilings' form
set -euo pipefail
cd "$(dirname "$0")/.."

counts() {
    for dir in src/ui/*/; do
        folder=$(basename "$dir")
        colours=$({ grep -rnE 'QColor\(0x|#[0-9A-Fa-f]{6}\b' "$dir" || true; } \
            | { grep -v '^src/ui/foundation/app_theme.cpp:' || true; } | wc -l)
        sheets=$({ grep -rn 'setStyleSheet(' "$dir" || true; } | wc -l)
        echo "$folder $colours $sheets"
    done
}

if [ "${1:-}" = "--counts" ]; then
    counts
    exit 0
fi

status=0
while read -r folder colours sheets; do
    ceiling=$(awk -v f="$folder" '$1 == f { print $2, $3 }' scripts/look-ceilings.txt)
    if [ -z "$ceiling" ]; then
        ceiling="0 0"
    fi
    read -r most_colours most_sheets <<<"$ceiling"
    if [ "$colours" -gt "$most_colours" ] || [ "$sheets" -gt "$most_sheets" ]; then
        echo "src/ui/$folder: $colours colours and $sheets style sheets of its own, at most $most_colours and $most_sheets: take them from the theme's roles and the application's sheet"
        status=1
    fi
done < <(counts)
if grep -rnE 'setPixelSize\( *[0-9]|font-size: *[0-9]+px' src/ui; then
    echo "font sizes in pixels: take them from TypeScale (src/ui/foundation/type_scale.h)"
    status=1
fi
exit $status
