#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time:
#   scripts/fuzz.sh [SECONDS]   (per target, 15 by default)
# The corpora grow in fuzz-corpus/. Any crash, leak, hang (10 s on one input)
# or sanitizer report ends with a non-zero status; the input that did it is
# kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
build=build-fuzz
targets=(fuzz_loader fuzz_translate fuzz_number fuzz_run)

# Quiet unless it fails: then the build's own words say why.
quietly() {
  "$@" >"$build/build.log" 2>&1 || { cat "$build/build.log"; echo "fuzz: the build failed" >&2; return 1; }
}
mkdir -p "$build"
quietly cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++
quietly cmake --build "$build" -j 2

# The example files and test fixtures seed the loader as they are and the run
# with an input line in front.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/fuzz_run" "$build/artifacts"
for f in examples/*.zy tests/fixtures/*.zy; do
  { printf '1 2 3 4 5 $A -7\n'; cat "$f"; } >"$seeds/fuzz_run/$(basename "$f")"
done

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  corpus=fuzz-corpus/$target
  mkdir -p "$corpus"
  dirs=("$corpus" "fuzz/corpus/$target")
  case $target in
    fuzz_loader) dirs+=(examples tests/fixtures) ;;
    fuzz_run) dirs+=("$seeds/fuzz_run") ;;
  esac
  log=$build/$target.log
  echo "== $target: ${seconds} s"
  if "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -dict=fuzz/zynt.dict -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "${dirs[@]}" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
  else
    failed+=("$target")
    tail -n 40 "$log"
  fi
done

echo "fuzzing: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
