#!/usr/bin/env bash
# Measures, for the built program: the time from launch until the first hand
# waits for the player, the part of it the start-up picture stays up (it stays
# three seconds at least) and the part after it, the share of one core used while
# the game waits, and the resident memory. It runs the program twice with fresh
# folders: once as it starts for a new player (the music jukebox playing) and
# once with no music to play (SDL_mixer pointed at a sound font that does not
# exist), where nothing at all plays while the game waits.
# What a first start would ask a person is answered beforehand in the fresh
# settings file: a player's name (no "What's your name?") and no start menu.
# Sound goes to SDL's silent "dummy" driver, which runs in real time like a
# sound card (set SDL_AUDIODRIVER to measure another).
# Usage: bench/idle_and_startup.sh [seconds-to-sample]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$here/build/crestgin"
secs="${1:-10}"
tmp="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# One run: $1 names it; the rest of the arguments are set in its environment.
measure() {
  local name="$1" run="$tmp/$1"
  shift
  mkdir -p "$run/cfg"
  printf '[Player options]\nSouth=Bench\nMenuOnStartup=N\n' >"$run/cfg/settings.ini"
  local start_ns ready_ns shown_ns="" t0 t1 log="$run/Gin/StartupLog.txt"
  start_ns=$(date +%s%N)
  env "$@" "$bin" --home "$run/Gin" --config "$run/cfg" >/dev/null 2>&1 &
  pid=$!
  # The picture goes when the window is placed ("STEP 5"); the table is ready at the first hand.
  until grep -q "NEWGAME: Entering NewHand" "$log" 2>/dev/null; do
    [ -z "$shown_ns" ] && grep -q "STEP 5:" "$log" 2>/dev/null && shown_ns=$(date +%s%N)
    sleep 0.005
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early"; exit 1; }
    if [ $(( ($(date +%s%N) - start_ns) / 1000000000 )) -ge 120 ]; then
      echo "no first hand after 120 s; the start-up log ends with: $(tail -n 1 "$log" 2>/dev/null)"
      exit 1
    fi
  done
  ready_ns=$(date +%s%N)
  [ -z "$shown_ns" ] && shown_ns=$ready_ns
  sleep 2   # let the first paint, the deal and the start-up sound settle
  t0=$(ticks); sleep "$secs"; t1=$(ticks)
  awk -v name="$name" -v ms=$(( (ready_ns - start_ns) / 1000000 )) -v d=$((t1 - t0)) -v hz="$hz" -v s="$secs" \
      -v pic=$(( (shown_ns - start_ns) / 1000000 )) -v after=$(( (ready_ns - shown_ns) / 1000000 )) \
      -v rss="$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")" -v hwm="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")" 'BEGIN {
    printf "%s.startup_to_first_wait_ms %d\n", name, ms
    printf "%s.until_picture_gone_ms %d\n", name, pic
    printf "%s.after_picture_ms %d\n", name, after
    printf "%s.idle_cpu_percent_of_one_core %.2f\n", name, 100.0 * d / hz / s
    printf "%s.resident_mb %.1f\n", name, rss / 1024.0
    printf "%s.peak_resident_mb %.1f\n", name, hwm / 1024.0
  }'
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

measure music_on
measure music_off SDL_FORCE_SOUNDFONTS=1 SDL_SOUNDFONTS="$tmp/none.sf2"
