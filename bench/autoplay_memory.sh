#!/bin/sh
# Peak resident memory of a long autoplay against a short one: a long soak run must
# stay flat. Usage: bench/autoplay_memory.sh [crestgin] [long games] [allowed growth in KB]
set -eu
bin=${1:-build/crestgin}
long=${2:-20000}
allowed=${3:-4096}
home=$(mktemp -d) config=$(mktemp -d)
trap 'rm -rf "$home" "$config"' EXIT
peak() {
    /usr/bin/time -f "%M" "$bin" --home "$home" --config "$config" --autoplay "$1" --seed 1 2>&1 >/dev/null | tail -n 1
}
short_kb=$(peak 500)
long_kb=$(peak "$long")
echo "autoplay 500: ${short_kb} KB peak; autoplay ${long}: ${long_kb} KB peak"
[ $((long_kb - short_kb)) -le "$allowed" ]
