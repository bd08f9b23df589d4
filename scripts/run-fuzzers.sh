#!/bin/sh
# Runs every fuzz target of a fuzz build for a while (FUZZ_SECONDS each, one after the
# other). Every target runs even when an earlier one fails; the script fails at the end if
# any target found a crash, a hang, a leak or undefined behaviour.
#
# Each target starts from its seeds in fuzz/corpus/<target>/ (kept in the repository,
# never written to) and from what earlier runs learnt in <build>/fuzz-corpus/<target>/,
# where new inputs go. Crash, hang and leak inputs are written to <build>/fuzz-findings/,
# outside the checkout.
#
# Usage: scripts/run-fuzzers.sh [build folder] [target...]   (default: build-fuzz, all)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-fuzz}" && pwd) || exit 1
[ $# -gt 0 ] && shift
seconds=${FUZZ_SECONDS:-30}

# The settings reader keeps 2047 characters of a value; in UTF-16 that is about 4 KiB, plus
# the byte-order mark, the section line and the key. 8 KiB lets inputs cross the cut-off.
max_len=${FUZZ_MAX_LEN:-8192}

findings="$build/fuzz-findings"
mkdir -p "$findings"

if [ $# -gt 0 ]; then
    targets="$*"
else
    targets=$(cd "$build" && ls fuzz_* 2>/dev/null)
fi

failed=""
ran=0
for name in $targets; do
    exe="$build/$name"
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    ran=$((ran + 1))
    corpus="$build/fuzz-corpus/$name"
    seeds="$root/fuzz/corpus/$name"
    mkdir -p "$corpus"
    set -- "$corpus"
    [ -d "$seeds" ] && set -- "$@" "$seeds"
    echo "== $name ($seconds s)"
    if ! "$exe" "$@" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-"; then
        failed="$failed $name"
    fi
done

if [ "$ran" = 0 ]; then
    echo "no fuzz targets built in $build"
    exit 1
fi
if [ -n "$failed" ]; then
    echo "fuzz targets that failed:$failed (inputs in $findings)"
    exit 1
fi
echo "all $ran fuzz targets ran without a finding"
