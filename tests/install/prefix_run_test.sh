#!/usr/bin/env bash
# prefix_run_test.sh BUILD SOURCE
# Installs BUILD into a prefix outside the clone and runs a copy of scripts/
# with VYR_RUN_PREBUILT=<prefix> --check in a private mount namespace where an
# empty folder hides the source tree (and the build folder inside it).
set -euo pipefail
build=$(realpath "$1") src=$(realpath "$2")

if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "needs root for a private mount namespace; skipped"
  exit 77
fi
work=$(mktemp -d /tmp/vyrprefix.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT
case "$work" in
  "$src"/*) echo "FAIL: $work is inside the clone" >&2 && exit 1 ;;
esac
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  echo "FAIL: install" >&2
  exit 1
}
mkdir -p "$work/empty" "$work/clone"
cp -a "$src/scripts" "$work/clone/scripts"

# The prefix holds libraries and programs only where they belong.
loose=$(find "$work/prefix/lib" -maxdepth 1 -name '*.o' -printf '%f ')
[ -z "$loose" ] || { echo "FAIL: object files in lib/: $loose" >&2 && exit 1; }
for peer in debug_recording_peer fake_tvserver karaoke_run_root; do
  [ ! -e "$work/prefix/bin/$peer" ] || { echo "FAIL: the test peer $peer is in bin/" >&2 && exit 1; }
done

status=0
unshare -m bash -c '
  mount --make-rprivate / && mount --bind "$1/empty" "$2" || exit 3
  [ -z "$(ls -A "$2")" ] || exit 3
  VYR_RUN_PREBUILT="$1/prefix" VYR_RUN_DIR="$1/run" exec "$1/clone/scripts/run" --check </dev/null
' _ "$work" "$src" >"$work/run.log" 2>&1 || status=$?
cat "$work/run.log"
[ $status -eq 0 ] || { echo "FAIL: scripts/run --check on the prefix alone ended with $status" >&2 && exit 1; }
grep -q "^running the programs of $work/prefix" "$work/run.log" || { echo "FAIL: no heading naming the prefix" >&2 && exit 1; }
echo "prefix run test passed"
