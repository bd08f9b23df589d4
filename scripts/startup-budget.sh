#!/bin/sh
# CPU time, wall time and peak memory of starting the program on a large folder (files in
# sixteen extensions and 300 folders), until it is idle with the list shown.
# Budgets: 100 000 files at most 0.5 s of CPU and 80 MiB; 1 000 000 files at most 3 s of
# CPU, 2 s until the list is shown and 300 MiB.
# Usage: scripts/startup-budget.sh [build/quorix] [runs] [files]
#   files: 100000 unless given (rounded down to a multiple of 16).
#   QT_QPA_PLATFORM=xcb with DISPLAY set runs it on that X server; offscreen otherwise.
#   LISTED_BEFORE=1 (as root) drops the kernel's cached names and inodes of the whole machine
#   once the folder is made and lists the folder once in its own order: the state of a
#   folder the machine has listed before. Without it the kernel holds the new folder's
#   names and inodes in memory in the order they were made, which a listing in the
#   folder's own order walks at random.
# Runs a copy of the program beside a fresh settings file, on a drive C: in a temporary
# folder, so nothing of the user's is read or written.
set -eu
BIN=$(readlink -f "${1:-build/quorix}")
RUNS=${2:-3}
FILES=${3:-100000}
D=$(mktemp -d)
PID=
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; rm -rf "$D"' EXIT
mkdir -p "$D/c/BIG" "$D/prog"
cd "$D/c/BIG"
for e in txt cpp h jpg png pdf doc xls zip mp3 html md json xyz log csv; do
    seq -f "Data File_%06g.$e" 1 $((FILES / 16))
done | xargs touch
seq -f "folder %03g" 1 300 | xargs -d '\n' mkdir
if [ "${LISTED_BEFORE:-0}" = 1 ]; then
    sync
    echo 2 > /proc/sys/vm/drop_caches
    ls -fl >/dev/null
fi
cd - >/dev/null
cp "$BIN" "$D/prog/quorix"
export QUORIX_DRIVES="C=$D/c" XDG_RUNTIME_DIR="$D"
[ "${QT_QPA_PLATFORM:-}" = xcb ] && [ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
TICK=$(getconf CLK_TCK)

# utime + stime of all threads, finished ones included, in clock ticks.
ticks() { awk '{ print $14 + $15 }' /proc/"$PID"/stat; }
# Milliseconds since the epoch.
now_ms() { date +%s%3N; }

for run in $(seq 1 "$RUNS"); do
    printf '[Main]\r\nDirPath=C:\\BIG\r\nFileMask=*.*\r\n' > "$D/prog/quorix.INI"
    sync
    start=$(now_ms)
    "$D/prog/quorix" 2>/dev/null &
    PID=$!
    # Idle: no CPU used over a second (ten looks a tenth of a second apart). The wall time
    # is that of the last look that saw the CPU time grow.
    last=-1
    quiet=0
    busy_until=$start
    while [ "$quiet" -lt 10 ]; do
        sleep 0.1
        cpu=$(ticks)
        if [ "$cpu" = "$last" ]; then
            quiet=$((quiet + 1))
        else
            quiet=0
            busy_until=$(now_ms)
        fi
        last=$cpu
    done
    hwm=$(awk '/VmHWM/ { print $2 }' /proc/"$PID"/status)
    awk -v r="$run" -v t="$last" -v hz="$TICK" -v m="$hwm" -v w=$((busy_until - start)) 'BEGIN {
        printf "run %d: CPU until idle %.2f s, wall %.1f s, peak memory %d MiB\n",
               r, t / hz, w / 1000, m / 1024 }'
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    PID=
done
