#!/usr/bin/env bash
# scripts/install-deps refuses a connmand that runs outside a network
# namespace (it would manage the host's links) and accepts one inside:
#   install_deps_test.sh CASE    CASE: none, outside, inside
# Runs after the packages are installed (as CI does). Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail
case_name=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "needs root for network namespaces"; exit 77; }

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A stand-in process named connmand: the check looks at names and namespaces only.
cp "$(command -v sleep)" "$work/connmand"
case "$case_name" in
  none) ;;
  outside)
    "$work/connmand" 600 &
    pid=$!
    ;;
  inside)
    unshare -n "$work/connmand" 600 &
    pid=$!
    ;;
  *) echo "unknown case $case_name" >&2; exit 1 ;;
esac

out=$("$top/scripts/install-deps" 2>&1)
rc=$?
case "$case_name" in
  outside)
    [ $rc -ne 0 ] || { echo "FAIL: accepted a connmand outside a namespace: $out" >&2; exit 1; }
    grep -q "runs outside a network namespace" <<<"$out" || { echo "FAIL: no reason given: $out" >&2; exit 1; }
    ;;
  *)
    [ $rc -eq 0 ] || { echo "FAIL: install-deps failed: $out" >&2; exit 1; }
    ;;
esac
exit 0
