#!/bin/sh
# Keeps the Windows-only runner sources valid on a Linux build machine: every
# runner/win32/*.cpp must compile with the MinGW-w64 cross compiler, and the
# resource script (icon, version block, manifest) must compile with windres.
# Exits 77 (reported as skipped) when the cross compiler is not installed.
# Usage: win32_sources_compile.sh RUNNER_WIN32_DIR
set -eu
dir=${1:?usage: $0 RUNNER_WIN32_DIR}

cxx=""
for candidate in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++; do
  if command -v "$candidate" >/dev/null 2>&1; then cxx=$candidate; break; fi
done
if [ -z "$cxx" ]; then
  echo "SKIP: x86_64-w64-mingw32-g++ is not installed (package g++-mingw-w64-x86-64-posix)"
  exit 77
fi

status=0
found=0
for src in "$dir"/*.cpp; do
  [ -e "$src" ] || continue
  found=1
  if "$cxx" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$dir" "$src"; then
    echo "ok: $(basename "$src")"
  else
    echo "FAILED: $(basename "$src")"
    status=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "FAILED: no .cpp files in $dir"
  status=1
fi

if command -v x86_64-w64-mingw32-windres >/dev/null 2>&1; then
  out=$(mktemp)
  trap 'rm -f "$out"' EXIT
  for rc in "$dir"/*.rc; do
    [ -e "$rc" ] || continue
    if x86_64-w64-mingw32-windres -I"$dir" "$rc" -O coff -o "$out"; then
      echo "ok: $(basename "$rc")"
    else
      echo "FAILED: $(basename "$rc")"
      status=1
    fi
  done
else
  echo "note: x86_64-w64-mingw32-windres is not installed; resource scripts not checked"
fi
exit $status
