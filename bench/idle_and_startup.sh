#!/usr/bin/env bash
# Measures, for the built program: the time from launch until the first hand
# waits for the player, the share of one core used while it waits, and the
# resident memory. Usage: bench/idle_and_startup.sh [seconds-to-sample]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$here/build/crestgin"
secs="${1:-10}"
tmp="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

start_ns=$(date +%s%N)
"$bin" --home "$tmp/Gin" --config "$tmp/cfg" >/dev/null 2>&1 &
pid=$!
until grep -q "NEWGAME: Entering NewHand" "$tmp/Gin/StartupLog.txt" 2>/dev/null; do
  sleep 0.005
  kill -0 "$pid" 2>/dev/null || { echo "the program ended early"; exit 1; }
done
ready_ns=$(date +%s%N)
sleep 1   # let the first paint settle

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); sleep "$secs"; t1=$(ticks)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
awk -v ms=$(( (ready_ns - start_ns) / 1000000 )) -v d=$((t1 - t0)) -v hz="$hz" -v s="$secs" -v rss="$rss" 'BEGIN {
  printf "startup_to_first_wait_ms %d\n", ms
  printf "idle_cpu_percent_of_one_core %.2f\n", 100.0 * d / hz / s
  printf "resident_mb %.1f\n", rss / 1024.0
}'
