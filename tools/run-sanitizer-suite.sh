#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer + UndefinedBehaviorSanitizer in a build folder of
# its own and runs them. Usage: run-sanitizer-suite.sh SOURCE_DIR BUILD_DIR [WARNINGS_AS_ERRORS]
# (WARNINGS_AS_ERRORS 1 or 0, default 0: whether compiler warnings stop that build).
set -euo pipefail
src="$1"
build="$2"
werror="${3:-0}"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRIKE_SANITIZE=ON -DSTRIKE_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export STRIKEOPS_CONTENT="$src/assets"
ctest --test-dir "$build" -L unit --output-on-failure -j "$(nproc)"
