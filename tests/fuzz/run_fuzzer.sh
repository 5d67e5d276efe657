#!/usr/bin/env bash
# Runs one fuzzer for a while from its seeds; new inputs go to a scratch corpus,
# never into the seeds kept with the sources. Usage: run_fuzzer.sh BINARY SEEDS WORK SECONDS
set -euo pipefail
bin="$1" seeds="$2" work="$3" seconds="$4"
mkdir -p "$work/corpus" "$work/crashes"
cp -n "$seeds"/* "$work/corpus/" 2>/dev/null || true
exec "$bin" "$work/corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$work/crashes/" -print_final_stats=1
