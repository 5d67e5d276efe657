#!/bin/sh
# Computer-against-computer hands per second, two and four players, with every
# check of --autoplay on. Each count is the best of a few runs of the same seeded
# games (the same games every time), as other work on the machine only ever slows
# a run down. The CPU figure is hands per second of the program's own user and
# system time, which a busy machine disturbs less.
# Usage: bench/autoplay_speed.sh [crestgin] [games] [runs]
set -eu
bin=${1:-build/crestgin}
games=${2:-2000}
runs=${3:-3}
home=$(mktemp -d) config=$(mktemp -d) out=$(mktemp)
trap 'rm -rf "$home" "$config" "$out"' EXIT

# hands_per_second and the hands over the CPU seconds of one run, on one line.
one_run() {
    /usr/bin/time -f "cpu %U %S" "$bin" --home "$home" --config "$config" --autoplay "$games" --seed 1 \
        --players "$1" >"$out" 2>"$out.time"
    summary=$(tail -n 1 "$out")
    case $summary in *'"ok": true'*) ;; *) echo "autoplay failed: $summary" >&2; exit 1 ;; esac
    hands=$(echo "$summary" | sed -E 's/.*"hands": ([0-9]+).*/\1/')
    wall=$(echo "$summary" | sed -E 's/.*"hands_per_second": ([0-9.e+]+).*/\1/')
    cpu=$(awk '/^cpu /{print $2 + $3}' "$out.time")
    rm -f "$out.time"
    awk -v h="$hands" -v w="$wall" -v c="$cpu" 'BEGIN { printf "%d %d %d\n", w, (c > 0 ? h / c : 0), h }'
}

for players in 2 4; do
    best_wall=0 best_cpu=0 hands=0
    i=0
    while [ "$i" -lt "$runs" ]; do
        set -- $(one_run "$players")
        [ "$1" -gt "$best_wall" ] && best_wall=$1
        [ "$2" -gt "$best_cpu" ] && best_cpu=$2
        hands=$3
        i=$((i + 1))
    done
    echo "$players players: $best_wall hands per second ($best_cpu per CPU second), best of $runs runs of --autoplay $games --seed 1 ($hands hands)"
done
