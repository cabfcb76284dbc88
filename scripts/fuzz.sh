#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (-DBRISANTO_FUZZ=ON) in build-fuzz/,
# only those and the libraries they read, and runs them.
#
#   scripts/fuzz.sh build           build the targets (CI does this, so the
#                                   tree keeps compiling with the platform's clang)
#   scripts/fuzz.sh replay          build, then run each target once over its
#                                   seeds in fuzz/corpus/<name>/
#   scripts/fuzz.sh run [seconds]   build, then fuzz each target for the given
#                                   time (default 60), starting from its seeds;
#                                   new inputs go to build-fuzz/corpus/<name>/,
#                                   a crash to build-fuzz/findings/<name>/
#
# BRISANTO_JOBS caps the build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-build}"
seconds="${2:-60}"
jobs="${BRISANTO_JOBS:-$(nproc)}"
build=build-fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRISANTO_FUZZ=ON -DBRISANTO_BUILD_TESTS=OFF -DBRISANTO_BUILD_BENCH=OFF >/dev/null
else
  cmake -S . -B "$build" >/dev/null
fi
cmake --build "$build" --target fuzz_targets -j "$jobs"
targets=()
for t in fuzz/fuzz_*.cpp; do
  name="$(basename "$t" .cpp)"
  if [ -x "$build/fuzz/$name" ]; then targets+=("${name#fuzz_}"); fi
done
echo "fuzz targets built with $(clang++ --version | head -1): ${targets[*]}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
case "$mode" in
  build) ;;
  replay)
    for name in "${targets[@]}"; do
      "$build/fuzz/fuzz_$name" -runs=0 "fuzz/corpus/$name"
    done
    ;;
  run)
    status=0
    for name in "${targets[@]}"; do
      mkdir -p "$build/corpus/$name" "$build/findings/$name"
      echo "== fuzz_$name for ${seconds}s"
      "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" "fuzz/corpus/$name" ||
        status=1
    done
    exit "$status"
    ;;
  *)
    echo "usage: scripts/fuzz.sh build|replay|run [seconds]" >&2
    exit 2
    ;;
esac
