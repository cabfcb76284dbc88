#!/usr/bin/env bash
# A configure and build of an unchanged tree do no work: the libraries'
# staged include roots, and a header configured into one of them, are left
# as they were. A small tree of two libraries made with the build's own
# CMake functions; a header removed from a library loses its link.
set -euo pipefail
root="${1:?source folder}"
cmake="${2:-cmake}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree/src/lower" "$tree/src/upper"
cat >"$tree/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.25)
project(Staging LANGUAGES CXX)
include($root/cmake/BrisantoLibrary.cmake)
add_subdirectory(src/lower)
add_subdirectory(src/upper)
END
cat >"$tree/src/lower/CMakeLists.txt" <<'END'
brisanto_library(lower)
configure_file(Name.h.in ${CMAKE_BINARY_DIR}/include/lower/lower/Name.h @ONLY)
END
echo 'brisanto_library(upper DEPS lower)' >"$tree/src/upper/CMakeLists.txt"
echo 'inline const char* Name() { return "lower"; }' >"$tree/src/lower/Name.h.in"
printf '#pragma once\nint Lower();\n' >"$tree/src/lower/Lower.h"
printf '#pragma once\n' >"$tree/src/lower/Gone.h"
printf '#include "lower/Lower.h"\nint Lower() { return 1; }\n' >"$tree/src/lower/Lower.cpp"
printf '#include "lower/Lower.h"\n#include "lower/Name.h"\nint Upper() { return Lower() + *Name(); }\n' \
  >"$tree/src/upper/Upper.cpp"

build="$work/build"
"$cmake" -S "$tree" -B "$build" -G Ninja >/dev/null
"$cmake" --build "$build" >/dev/null
"$cmake" -S "$tree" -B "$build" -G Ninja >/dev/null
again="$("$cmake" --build "$build")"
if ! grep -q 'ninja: no work to do' <<<"$again"; then
  echo "$again"
  echo "FAIL: a configure of the unchanged tree made the build work again"
  exit 1
fi

rm "$tree/src/lower/Gone.h"
"$cmake" -S "$tree" -B "$build" -G Ninja >/dev/null
if [ -e "$build/include/lower/lower/Gone.h" ] || [ -L "$build/include/lower/lower/Gone.h" ]; then
  echo "FAIL: the link of a removed header stayed"
  exit 1
fi
if [ ! -f "$build/include/lower/lower/Name.h" ]; then
  echo "FAIL: the configured header went with the stale links"
  exit 1
fi
echo "an unchanged tree builds nothing the second time; a removed header loses its link"
