#!/usr/bin/env bash
# Perft speed of the own engine (and of the second engine, when its variant exists) against
# stockfish on three standard positions, one thread each.
#
# stockfish counts the last ply in bulk (it generates the legal moves and counts them); our
# perft makes and takes back every last-ply move and tests it with the attack test. Both print
# leaves per second. Counts differ where promotions are in reach: our generator makes only a
# queen and a knight copy of each promotion.
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH=${KORMETA_BENCH:-build/bench/kormeta-bench}
if [ ! -x "$BENCH" ]; then
  echo "missing $BENCH: build first (scripts/build.sh)" >&2
  exit 1
fi
SF=$(command -v stockfish || true)
[ -z "$SF" ] && [ -x /usr/games/stockfish ] && SF=/usr/games/stockfish
if [ -z "$SF" ]; then
  apt-get install -y stockfish >/dev/null
  SF=/usr/games/stockfish
fi

POSITIONS=(
  "start|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1|6"
  "kiwipete|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1|5"
  "position3|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1|7"
)

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Start-up time of stockfish, taken off each measurement.
sf_run() { printf 'setoption name Threads value 1\nposition fen %s\ngo perft %s\nquit\n' "$1" "$2" | "$SF" 2>/dev/null; }
t0=$(now_ms); sf_run "${POSITIONS[0]#*|}" 1 >/dev/null; sf_start=$(( $(now_ms) - t0 ))

engines=(own)
if "$BENCH" perft --engine quandel "${POSITIONS[0]#*|}" 1 >/dev/null 2>&1; then
  engines+=(quandel)
fi

printf '%-10s %-8s %5s %12s %12s %12s %12s %7s\n' position engine depth nodes nps sf_nodes sf_nps ratio
for p in "${POSITIONS[@]}"; do
  name=${p%%|*}; rest=${p#*|}; fen=${rest%|*}; depth=${rest##*|}
  t0=$(now_ms)
  sf_nodes=$(sf_run "$fen" "$depth" | sed -n 's/^Nodes searched: //p')
  sf_ms=$(( $(now_ms) - t0 - sf_start )); [ "$sf_ms" -lt 1 ] && sf_ms=1
  sf_nps=$(( sf_nodes * 1000 / sf_ms ))
  for e in "${engines[@]}"; do
    if [ "$e" = own ]; then out=$("$BENCH" perft "$fen" "$depth"); else out=$("$BENCH" perft --engine "$e" "$fen" "$depth"); fi
    nodes=$(sed -n 's/^nodes //p' <<<"$out")
    nps=$(sed -n 's/^nps //p' <<<"$out")
    ratio=$(awk -v a="$nps" -v b="$sf_nps" 'BEGIN { printf "%.3f", a / b }')
    printf '%-10s %-8s %5s %12s %12s %12s %12s %7s\n' "$name" "$e" "$depth" "$nodes" "$nps" "$sf_nodes" "$sf_nps" "$ratio"
  done
done
