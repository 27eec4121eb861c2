#!/usr/bin/env bash
# Times a fresh process that opens the bench's books and computes the balance sheet against the
# plain-text engine `ledger` reporting the balances of the same books, the two in turn, and
# prints the median of each and of their ratio pair by pair. Exit 77: `ledger` is not installed.
#
#   bench/balance_against_ledger.sh [ledger_bench] [rounds]
#
# The books are kept in $TORVANE_BENCH_STORE (default /tmp/torvane-bench-books.db) and the journal
# beside them; the first run posts them, which takes minutes.
set -euo pipefail

bench=${1:-build-rel/bench/ledger_bench}
rounds=${2:-9}
store=${TORVANE_BENCH_STORE:-/tmp/torvane-bench-books.db}
journal=${store%.db}.journal

if ! command -v ledger >/dev/null; then
    echo "SKIP: ledger is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
if [ ! -x "$bench" ]; then
    echo "no bench executable at $bench (build the ledger_bench target in Release)" >&2
    exit 2
fi

export TORVANE_BENCH_STORE=$store
if [ ! -f "$store" ]; then
    echo "posting the books into $store ..."
    "$bench" --benchmark_filter='^balanceSheetData/' >/dev/null
fi
if [ ! -f "$journal" ]; then
    TORVANE_BENCH_JOURNAL=$journal "$bench" --benchmark_filter=NONE >/dev/null
fi

ours() { "$bench" --benchmark_filter='^freshBalanceSheet' >/dev/null 2>&1; }
theirs() { ledger -f "$journal" bal >/dev/null; }

# Wall milliseconds of one run of the given function.
millis() {
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One of each first, so both read from a warm file cache.
ours
theirs
a=() b=() r=()
for ((i = 1; i <= rounds; i++)); do
    ta=$(millis ours)
    tb=$(millis theirs)
    a+=("$ta") b+=("$tb")
    r+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.3f", a / b }')")
    echo "round $i: balance sheet $ta ms, ledger bal $tb ms"
done
echo "median: balance sheet $(printf '%s\n' "${a[@]}" | median) ms," \
    "ledger bal $(printf '%s\n' "${b[@]}" | median) ms," \
    "ratio $(printf '%s\n' "${r[@]}" | median) (goal <= 0.2)"
