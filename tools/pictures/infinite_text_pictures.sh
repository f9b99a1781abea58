#!/bin/sh
# Draws the endless mode's text pictures (the end panel's digits and captions) as PNG: the game's
# SVG reader draws no text, so these are set here in the game's font and shipped as pictures.
# Needs rsvg-convert (Debian: librsvg2-bin) and the Open Sans font; run from the repository root.
set -eu
out=content/pictures/Infinite

picture() { # NAME WIDTH HEIGHT FONT_SIZE FILL TEXT
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">
<text x="50%%" y="50%%" dy="0.35em" text-anchor="middle" font-family="Open Sans" font-weight="bold"
 font-size="%s" fill="%s" stroke="#1E3A5F" stroke-width="%s" paint-order="stroke">%s</text></svg>\n' \
        "$2" "$3" "$2" "$3" "$4" "$5" "$(( $4 / 9 ))" "$6" | rsvg-convert -o "$out/$1.png"
}

for d in 0 1 2 3 4 5 6 7 8 9; do
    picture "num_$d" 68 100 96 "#F2B233" "$d"
done
picture es_new_record 420 100 50 "#FFFFFF" "¡Nuevo récord!"
picture es_best 240 60 40 "#F2B233" "Mejor"
picture es_score 240 60 40 "#F2B233" "Puntos"
