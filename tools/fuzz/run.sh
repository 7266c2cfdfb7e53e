#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer (ASan and UBSan on):
#   tools/fuzz/run.sh [-j JOBS] [SECONDS_EACH] [TARGET...]
# Builds build/fuzz with clang-14 when needed, then runs each target (all of them when none is
# named: level level_list progress sound_list effect xmodel picture input_script settings keys)
# for SECONDS_EACH seconds (default 600), JOBS at a time (default 1). Each starts from its
# committed corpus in fuzz/corpus/TARGET; what it learns stays in build/fuzz/work/TARGET, and an
# input that crashes, leaks, hangs or asks for too much memory is written to
# build/fuzz/findings/TARGET/. Prints one line a target: runs, coverage, corpus size. Exits 1 on
# any finding; without clang it says so and exits 0.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
jobs=1
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(level level_list progress sound_list effect xmodel picture input_script settings keys)

if ! command -v clang++-14 >/dev/null || ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz: clang++-14 and libclang-rt-14-dev are not installed; fuzz runs skipped"
  exit 0
fi
if [ ! -f build/fuzz/CMakeCache.txt ]; then
  launcher=$(command -v ccache >/dev/null && echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
  CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQW_FUZZ=ON \
    -DQW_TESTS=OFF $launcher >build/fuzz-configure.log 2>&1 || { tail -20 build/fuzz-configure.log; exit 1; }
fi
nice cmake --build build/fuzz -j6 >build/fuzz-build.log 2>&1 || { tail -40 build/fuzz-build.log; exit 1; }

# Leaks inside the system's libraries are not ours (tools/lsan.supp).
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_one() {
  local name=$1 work=build/fuzz/work/$1 found=build/fuzz/findings/$1 log=build/fuzz/logs/$1.log
  mkdir -p "$work" "$found" build/fuzz/logs
  # -rss_limit_mb: a reader that lets content decide how much memory it takes is a finding.
  (cd "$found" && nice "$root/build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 "$root/$work" "$root/fuzz/corpus/$name") >"$log" 2>&1
  local rc=$?
  local last runs cov corpus
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(sed -n 's/.* corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$last")
  if [ $rc -eq 0 ]; then
    echo "fuzz_$name: ${seconds}s, ${runs:-?} runs, coverage ${cov:-?}, corpus ${corpus:-?}: no finding"
  else
    echo "fuzz_$name: FINDING (exit $rc), see $log and $found/"
    grep -E "ERROR|SUMMARY|runtime error" "$log" | head -5
  fi
  return $rc
}
export -f run_one
export root seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
