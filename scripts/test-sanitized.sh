#!/usr/bin/env bash
# Builds Lumivar with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# every test there. Any report fails the run; only leaks inside third-party libraries that the
# program cannot free (see scripts/lsan.supp) are let through.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# The Python module is left out: a sanitized extension needs the sanitizers' runtime loaded
# before the interpreter, whose own allocations LeakSanitizer would then report. The model code
# it adds is tested here through model_tests.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMIVAR_BUILD_BENCH=OFF \
  -DLUMIVAR_BUILD_PYTHON=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${launcher[@]}" >/dev/null
cmake --build build-asan -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# The package test checks what a release ships; a sanitized debug build is no release (its
# programs carry the build tree's paths), so it runs in the normal build only.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^package$'
