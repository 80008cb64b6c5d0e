#!/bin/bash
# Runs bench_informes_tope of two builds in turn, on the same sizes, and prints each report's
# median seconds in both and their ratio (before / after).
#   bench/comparar_informes_tope.sh BUILD_BEFORE BUILD_AFTER [ROUNDS] [ROWS]
# ROWS (rows a table) defaults to the caps of the build after.
set -euo pipefail
antes=$1 despues=$2 vueltas=${3:-3}
[ -n "${4:-}" ] && export TULVE_BENCH_FILAS=$4
salida=$(mktemp -d)
trap 'rm -rf "$salida"' EXIT
for ((v = 1; v <= vueltas; ++v)); do
    for lado in antes despues; do
        build=${!lado}
        "$build/bench/bench_informes_tope" 2>/dev/null |
            sed -n 's/^\([A-Za-z]*\): \([0-9.]*\) s, \([0-9]*\) pages, \([0-9]*\) MB.*/\1 \2 \3 \4/p' \
                >>"$salida/$lado"
    done
done
python3 - "$salida" <<'PY'
import statistics, sys
def leer(lado):
    por = {}
    for linea in open(f"{sys.argv[1]}/{lado}"):
        nombre, s, paginas, mb = linea.split()
        por.setdefault(nombre, []).append((float(s), int(paginas), int(mb)))
    return por
antes, despues = leer("antes"), leer("despues")
print(f"{'report':18} {'before s':>9} {'after s':>9} {'ratio':>6} {'pages':>6} {'MB before':>10} {'MB after':>9}")
for nombre in sorted(antes):
    a, d = antes[nombre], despues.get(nombre, [])
    if not d:
        continue
    sa = statistics.median(x[0] for x in a)
    sd = statistics.median(x[0] for x in d)
    print(f"{nombre:18} {sa:9.2f} {sd:9.2f} {sa / sd:6.2f} {d[0][1]:6d} "
          f"{statistics.median(x[2] for x in a):10.0f} {statistics.median(x[2] for x in d):9.0f}")
PY
