#!/usr/bin/env bash
# Cases of the helpers of scripts/run (scripts/run.lib):
#   run_lib_test.sh CASE BIN
# CASE: clean (root: mounts in a private mount namespace), stop, check,
# startup, prefix, left.
# BIN is the folder of the built programs. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail
case_name=$1
BIN=$2
top=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
run="$work/run"
mkdir -p "$run/logs" "$work/runtime"
chmod 700 "$work/runtime"
export VYR_RUNTIME_DIR="$work/runtime"
export VYR_ROOT="$work/root"
mkdir -p "$VYR_ROOT"
# shellcheck source=../../scripts/run.lib
. "$top/scripts/run.lib"
cleanup() {
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

case "$case_name" in
  # A killed run can leave a file system mounted below build/run; removing the
  # folder must unmount it instead of deleting what it shows.
  clean)
    [ "$(id -u)" -eq 0 ] || { echo "needs root for mounts"; exit 77; }
    if [ -z "${RUN_LIB_TEST_UNSHARED:-}" ]; then
      command -v unshare >/dev/null || fail "unshare missing"
      RUN_LIB_TEST_UNSHARED=1 exec unshare -m --propagation private "$0" "$@"
    fi
    outside="$work/outside"
    mkdir -p "$outside" "$run/root/mnt/usb" "$run/root/mnt/tmp"
    echo keep >"$outside/keep"
    mount --bind "$outside" "$run/root/mnt/usb" || fail "bind mount"
    mount -t tmpfs none "$run/root/mnt/tmp" || fail "tmpfs mount"
    mkdir -p "$run/root/mnt/tmp/inner"
    mount --bind "$outside" "$run/root/mnt/tmp/inner" || fail "nested bind mount"
    run_clean "$run" || fail "run_clean failed"
    [ -f "$outside/keep" ] || fail "a file behind a mount below the run folder was deleted"
    [ ! -e "$run" ] || fail "the run folder is still there"
    if grep -q " $run" /proc/self/mountinfo; then
      fail "still mounted below the run folder"
    fi
    # The stop's teardown: the runtime directory goes, and what the storage
    # host mounted under the root is unmounted; the root's files stay.
    tear="$work/tear"
    mkdir -p "$tear/runtime/sock" "$tear/root/mnt/pvr/shared/sdz1"
    echo kept >"$tear/root/file"
    mount -t tmpfs none "$tear/root/mnt/pvr/shared/sdz1" || fail "tmpfs mount under the root"
    run_teardown "$tear/runtime" "$tear/root" || fail "run_teardown failed"
    [ ! -e "$tear/runtime" ] || fail "the runtime directory is left"
    grep -q " $tear" /proc/self/mountinfo && fail "the storage mount is left"
    [ -f "$tear/root/file" ] || fail "the root's files went"
    ;;
  # A service that ignores SIGTERM is killed after the bound, with a line.
  stop)
    start_service stubborn bash -c "trap '' TERM; echo up; exec sleep 1000"
    start_service polite sleep 1000
    answers_line stubborn up
    check_services >/dev/null || fail "stubborn did not start"
    out=$(VYR_RUN_STOP_MS=500 stop_services 2>&1)
    echo "$out"
    grep -q "service stubborn (pid ${pids[0]}) did not stop within 500 ms of SIGTERM; sending SIGKILL" <<<"$out" ||
      fail "no SIGKILL line for stubborn"
    grep -q "service polite" <<<"$out" && fail "a SIGKILL line for a service that ended on SIGTERM"
    for pid in "${pids[@]}"; do
      kill -0 "$pid" 2>/dev/null && fail "pid $pid still runs"
    done
    pids=()
    ;;
  # --check waits for each service's answer; a running service that never
  # answers fails the check and its log is shown.
  check)
    start_service platform "$BIN/quorinplatformd"
    start_service peer "$BIN/binder_peer" serve RunLibEcho
    start_service talker bash -c "echo starting; echo ready; exec sleep 1000"
    answers_ipc platform quorin.platform
    answers_binder peer RunLibEcho
    answers_line talker ready
    out=$(check_services 2>&1) || { echo "$out"; fail "check failed for answering services"; }
    for name in platform peer talker; do
      grep -q "service $name answers" <<<"$out" || fail "no answer reported for $name"
    done
    start_service mute bash -c "echo mute log; exec sleep 1000"
    answers_binder mute RunLibNobody
    out=$(VYR_RUN_WAIT_MS=300 check_services 2>&1) && fail "check passed with a service that never answers"
    echo "$out"
    grep -q 'service mute does not answer (binder "RunLibNobody") within 300 ms' <<<"$out" || fail "no line for mute"
    grep -q "mute log" <<<"$out" || fail "the log of mute is not shown"
    grep -q "log of platform" <<<"$out" && fail "the log of a good service is shown"
    grep -qx "not up: mute" <<<"$out" || fail "the failed service is not named"
    stop_services
    pids=()
    ;;
  # A program that ends during start-up is reported at once with its exit
  # status and the end of its log, and the check then names it.
  startup)
    start_service quitter bash -c "echo cannot open the thing; exit 3"
    answers_binder quitter RunLibNever
    start=$(_now_ms)
    out=$(VYR_RUN_WAIT_MS=60000 await quitter 2>&1) && fail "await passed for a program that ended"
    echo "$out"
    [ $(($(_now_ms) - start)) -lt 30000 ] || fail "await waited out its bound for a program that ended"
    grep -qx "service quitter exited during start-up with status 3" <<<"$out" || fail "no exit status line"
    grep -qx "quitter: cannot open the thing" <<<"$out" || fail "the end of the log is not shown"
    VYR_RUN_WAIT_MS=60000 await quitter >/dev/null 2>&1
    out=$(check_services 2>&1) && fail "check passed with a program that ended"
    grep -qx "not up: quitter" <<<"$out" || fail "the check does not name quitter: $out"
    pids=()
    ;;
  # Every line is prefixed with the program's name; the pid kept is the
  # program's own, in a session of its own (Ctrl-C reaches only the script).
  prefix)
    start_service talker bash -c 'echo one; echo two >&2; printf last; exec sleep 1000'
    answers_line talker two
    await talker >/dev/null || fail "talker did not start"
    [ "$(readlink "/proc/${pids[0]}/exe")" = "$(readlink -f "$(command -v sleep)")" ] ||
      fail "pid ${pids[0]} is not the program"
    [ "$(ps -o sid= -p "${pids[0]}" | tr -d ' ')" = "${pids[0]}" ] || fail "the program has no session of its own"
    stop_services
    printf 'talker: one\ntalker: two\ntalker: last' | cmp - "$run/logs/talker.log" || fail "log lines: $(cat "$run/logs/talker.log")"
    pids=()
    ;;
  # Services of a run that was killed are killed by the next run; a pid that
  # now belongs to another process is left alone.
  left)
    start_service orphan sleep 1000
    orphan=${pids[0]}
    sleep 1000 &
    other=$!
    echo "$other 1 other" >>"$run/pids"
    out=$(run_kill_left "$run")
    echo "$out"
    grep -qx "killing orphan (pid $orphan), left by an earlier run" <<<"$out" || fail "orphan not killed"
    wait "$orphan" 2>/dev/null
    kill -0 "$orphan" 2>/dev/null && fail "orphan still runs"
    kill -0 "$other" 2>/dev/null || fail "a process with another start time was killed"
    kill "$other"
    wait "$other" 2>/dev/null
    pids=()
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
