#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (-DBRISANTO_SANITIZE=ON) in build-sanitize/ and runs every test there as
# ./test.sh does, the storage emulator, the window walk and the cloud schedules
# included. A memory error, a leak or undefined behaviour ends the test that
# met it with a report on its output.
#
#   scripts/sanitize.sh [ctest arguments...]            e.g.  -R WindowWalk
#   scripts/sanitize.sh --thread [ctest arguments...]   ThreadSanitizer instead,
#                                                       in build-tsan/
#
# BRISANTO_JOBS caps the build jobs and the tests run at once (default: every
# core); BRISANTO_TARGETS (space-separated) builds only those test programs,
# for a run of some tests (-R). Longer walks and schedules by hand:
# BRISANTO_WALK_SEED/STEPS and BRISANTO_SCHEDULE_SEED/STEPS reach the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="${BRISANTO_JOBS:-$(nproc)}"
build=build-sanitize
sanitize=ON
if [ "${1:-}" = "--thread" ]; then
  build=build-tsan
  sanitize=thread
  shift
fi
# The options reach the tools the build runs (catalogue, pictures) as well
# as the tests. tests/tsan.supp names the Qt functions whose hand-offs
# ThreadSanitizer cannot see.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export TSAN_OPTIONS="second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
# The benchmarks measure the uninstrumented build only. -O1 with line tables
# compiles much faster than -O2 with full debug information under the
# sanitizers, and still names file and line in every report.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O1 -g1 -DNDEBUG" \
  -DBRISANTO_SANITIZE="$sanitize" -DBRISANTO_BUILD_BENCH=OFF >/dev/null
# The picture tools the build runs convert images on Qt's own worker threads,
# whose hand-offs ThreadSanitizer cannot see in an uninstrumented Qt: there
# its reports are printed but do not stop the build.
tools=()
if [ "$sanitize" = thread ]; then
  tools=(env "TSAN_OPTIONS=$TSAN_OPTIONS:exitcode=0")
fi
if [ -n "${BRISANTO_TARGETS:-}" ]; then
  # shellcheck disable=SC2086 # a list of target names
  "${tools[@]}" cmake --build "$build" -j "$jobs" --target $BRISANTO_TARGETS
else
  "${tools[@]}" cmake --build "$build" -j "$jobs"
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
