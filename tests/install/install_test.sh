#!/usr/bin/env bash
# install_test.sh BUILD WORK SOURCE CC CXX FLAGS "PACKAGES"
# Installs BUILD into WORK/prefix, builds the programs of SOURCE against the
# prefix only, and runs them against the installed storage host and the
# scripted TV base server of the build.
set -euo pipefail
build=$1 work=$2 src=$3 cc=$4 cxx=$5 flags=$6
read -r -a packages <<<"${7//;/ }"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/runtime" "$work/root/tmp"
chmod 700 "$work/runtime"
prefix=$work/prefix
top=$(realpath "$src/../..")
build=$(realpath "$build")
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install (see $work/install.log)"

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
version=""
for p in "${packages[@]}"; do
  v=$(pkg-config --modversion "$p") || fail "pkg-config finds no $p"
  [ -n "$version" ] || version=$v
  [ "$v" = "$version" ] || fail "$p has version $v, the others $version"
  lib=$(pkg-config --variable=libdir "$p")/lib$p.so
  soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "lib$p.so.${version%%.*}" ] || fail "$lib has SONAME '$soname'"
  # Every flag points into the prefix or the system, never into the source or build tree.
  for f in $(pkg-config --cflags --libs "$p"); do
    case "$f" in
      -I* | -L*) path=$(realpath -m "${f:2}") ;;
      *) continue ;;
    esac
    case "$path" in
      "$prefix"/*) ;;
      "$top"/* | "$build"/*) fail "$p: $f reaches the source or build tree" ;;
    esac
  done
done
echo "pkg-config: ${#packages[@]} packages at version $version with SONAMEs"

# 1. pkg-config: every client library's headers and the storage client.
libdir=$prefix/lib
"$cxx" -std=c++17 $flags -o "$work/pkgconfig_client" "$src/pkgconfig/main.cpp" \
  $(pkg-config --cflags --libs "${packages[@]}") -Wl,-rpath,"$libdir" ||
  fail "the pkg-config program does not build"

# 2. find_package: a CMake project of its own, seeing only the prefix.
cmake -S "$src/findpkg" -B "$work/findpkg" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  "-DVYR_PACKAGES=${packages[*]}" >"$work/findpkg.log" 2>&1 || { cat "$work/findpkg.log"; fail "find_package"; }
cmake --build "$work/findpkg" >>"$work/findpkg.log" 2>&1 || { cat "$work/findpkg.log"; fail "the find_package program does not build"; }

# 3. A C program on the flat TV base functions.
"$cc" -std=c11 -Wall -Wextra -Werror $flags -o "$work/flat_client" "$src/flat/main.c" \
  $(pkg-config --cflags --libs vyrtvbaseclient) -lpthread -Wl,-rpath,"$libdir" ||
  fail "the C program does not build"

# 4. Every header of every client library, included alone as its users would:
# as C where it is meant for C (it declares flat functions for C callers, or
# only C types), as C++ otherwise. TvProxyRows.h is a row-list helper those
# headers include with a list named.
c_types="vyr_tv_common.h vyr_tv_instruct.h vyr_mw_vbi_common.h EventManagerALData.h StorageEventCodes.h"
# The hardware layer's headers come with the TV base client's flags; those
# of its plain functions and types are meant for C. The SoC wrapper headers
# need the SoC's own headers, which come with the SoC's SDK, not with this tree.
hal_c="vyr_type.h vyr_common_type.h vyr_mw_common.h amlapi_device.h amlapi_hdmi.h amlapi_platform.h
  vyr_hal_atv.h vyr_hal_vbi.h vyrflasheep.h vyrflasheep_device.h vyrhal_dbg.h vyrhal_dictionary.h
  vyrhal_iniparser.h VyrSysCfg.h"
: >"$work/headers.txt"
soc_only=0
# One line per header: its language, the package whose flags it takes, its name.
for p in "${packages[@]}"; do
  dir=$prefix/include/$p
  [ -d "$dir" ] || continue
  while IFS= read -r h; do
    [ "$(basename "$h")" = TvProxyRows.h ] && continue
    lang=c++
    if grep -q '__cplusplus\|extern "C"' "$dir/$h" || [[ " $c_types " == *" $(basename "$h") "* ]]; then
      lang=c
    fi
    echo "$lang $p $h" >>"$work/headers.txt"
  done < <(cd "$dir" && find . -name '*.h' | sed 's|^\./||' | sort)
done
while IFS= read -r h; do
  if grep -q '#include [<"]vyrsoc/' "$prefix/include/vyrhal/$h"; then
    soc_only=$((soc_only + 1))
    continue
  fi
  lang=c++
  [[ " $(echo $hal_c) " == *" $h "* ]] && lang=c
  echo "$lang vyrtvbaseclient $h" >>"$work/headers.txt"
done < <(cd "$prefix/include/vyrhal" && find . -maxdepth 1 -name '*.h' | sed 's|^\./||' | sort)
# check_header "LANG PACKAGE HEADER": the header alone in a translation unit.
check_header() {
  local lang pkg h std compiler log
  read -r lang pkg h <<<"$1"
  std=c++17 compiler=$cxx
  [ "$lang" = c ] && std=c11 compiler=$cc
  log=$work/header.$BASHPID.log
  # shellcheck disable=SC2046
  printf '#include <%s>\n' "$h" |
    "$compiler" -x "$lang" -std="$std" -Wall -Wextra -Werror -fsyntax-only $(pkg-config --cflags "$pkg") - \
      >"$log" 2>&1 || { cat "$log" >&2; echo "FAIL: $pkg: $h does not compile as $lang" >&2; return 255; }
}
export -f check_header
export cc cxx work PKG_CONFIG_PATH
xargs -a "$work/headers.txt" -d '\n' -n 1 -P "$(nproc)" bash -c 'check_header "$1"' _ ||
  fail "an installed header does not compile alone as the language it is meant for"
echo "headers: $(wc -l <"$work/headers.txt") compile alone, each as the language it is meant for" \
  "($soc_only need the SoC SDK)"

# 5. One function of every flat header in one C program.
"$cc" -std=c11 -Wall -Wextra -Werror $flags -o "$work/every_flat" "$src/flat/every_flat.c" \
  $(pkg-config --cflags --libs vyrtvbaseclient) -Wl,-rpath,"$libdir" ||
  fail "the C program on every flat header does not build"
"$work/every_flat" || fail "the C program on every flat header"

# The stand-ins: a private runtime directory and root, the installed storage
# host (handed no disk), the build's scripted TV base server.
export VYR_RUNTIME_DIR=$work/runtime VYR_ROOT=$work/root
pids=()
cleanup() {
  exec 3>&- 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# await FILE TEXT: the child's log shows TEXT (generous bound, failure path only).
await() {
  for _ in $(seq 300); do
    grep -qF "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  cat "$1" >&2
  fail "no '$2' in $1"
}

env -u VYR_STORAGE_DEVICE_PATTERN "$prefix/bin/vyrstoragehost" >"$work/storagehost.log" 2>&1 &
pids+=($!)
await "$work/storagehost.log" "serving VyrStorageService"

"$work/pkgconfig_client" || fail "the pkg-config program"
"$work/findpkg/findpkg_client" || fail "the find_package program"

: >"$work/tvserver.script"
mkfifo "$work/tvserver.in"
"$build/bin/tvbase_server" "$work/tvserver.script" <"$work/tvserver.in" >"$work/tvserver.log" 2>&1 &
pids+=($!)
exec 3>"$work/tvserver.in"
await "$work/tvserver.log" "ready"
"$work/flat_client" >"$work/flat.log" 2>&1 &
flat=$!
await "$work/flat.log" "registered"
echo "event 0x60002 3" >&3
wait "$flat" || { cat "$work/flat.log" >&2; fail "the C program"; }
cat "$work/flat.log"
echo "install test passed"
