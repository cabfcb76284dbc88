#!/usr/bin/env bash
# The set-up check must name a package that the build reads and the package
# list leaves out: here Qt6OpenGL's CMake package, which Qt Charts' CMake
# configuration loads and qt6-base-dev only recommends.
set -euo pipefail
root="${1:?source folder}"
build="${2:?build folder}"
list="$(mktemp)"
out="$(mktemp)"
trap 'rm -f "$list" "$out"' EXIT
grep -v '^libqt6opengl6-dev$' "$root/scripts/packages.txt" >"$list"
if "$root/scripts/check-deps.sh" "$build" "$list" >"$out" 2>&1; then
  cat "$out"
  echo "FAIL: the check passed with libqt6opengl6-dev left out of the list"
  exit 1
fi
if ! grep -q 'missing package libqt6opengl6-dev: .*Qt6OpenGLConfig.cmake' "$out"; then
  cat "$out"
  echo "FAIL: the check failed without naming libqt6opengl6-dev"
  exit 1
fi
echo "the check names libqt6opengl6-dev when the list leaves it out"
