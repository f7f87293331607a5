#!/bin/bash
# Checks that the libraries link one way, as their folders include: no library needs a symbol
# that a library of its own rank or a higher one defines. Static libraries would hide such a
# cycle as long as every program links them all.
# Run as: CheckLinkLayers.sh NM RANK:LIBRARY...
set -euo pipefail

nm=$1
shift
if [ $# -lt 2 ]; then
    echo "usage: $0 NM RANK:LIBRARY..." >&2
    exit 2
fi

# The symbols the library defines for others (weak ones are inline code any library may hold).
defined() { "$nm" --defined-only "$1" | awk 'NF == 3 && $2 ~ /^[TDBRu]$/ { print $3 }' | sort -u; }
undefined() { "$nm" --undefined-only "$1" | awk '$1 == "U" { print $2 }' | sort -u; }

bad=0
for low in "$@"; do
    for high in "$@"; do
        [ "$low" = "$high" ] && continue
        [ "${high%%:*}" -lt "${low%%:*}" ] && continue
        found=$(comm -12 <(undefined "${low#*:}") <(defined "${high#*:}"))
        if [ -n "$found" ]; then
            echo "$(basename "${low#*:}") needs from $(basename "${high#*:}"):"
            echo "$found" | head -20 | sed 's/^/  /'
            bad=1
        fi
    done
done
if [ $bad -ne 0 ]; then
    exit 1
fi
echo "$# libraries, every link one way"
