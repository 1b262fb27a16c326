#!/usr/bin/env bash
# Cases of the helpers of scripts/run (scripts/run.lib):
#   run_lib_test.sh CASE BIN
# CASE: clean (root: mounts in a private mount namespace), stop, check.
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
    stop_services
    pids=()
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
