#!/bin/sh
# Record-by-record check of two kelvara3-cli builds: every job of JOBS_DIR at each level and seed
# is calculated by both and the layout files must be byte-identical.
#   compare_calc.sh BASE_CLI NEW_CLI JOBS_DIR "LEVELS" "SEEDS" [more calc options]
# e.g. compare_calc.sh /tmp/base/kelvara3-cli build/bin/kelvara3-cli jobs "0 1 2" "1 7"
set -u
base=$1 new=$2 jobs=$3 levels=$4 seeds=$5
shift 5
work=$(mktemp -d)
data="$work/data"
mkdir -p "$data"
fail=0
for job in "$jobs"/*.tc3; do
  name=$(basename "$job" .tc3)
  for level in $levels; do
    for seed in $seeds; do
      for side in base new; do
        cli=$base
        [ "$side" = new ] && cli=$new
        "$cli" calc "$job" -o "$work/$side.sl3" --data-dir "$data" --level "$level" --seed "$seed" \
          --saw-width 4.4 --min-offcut 50 "$@" >"$work/$side.txt" 2>&1 || echo "$side failed: $name" >&2
      done
      if cmp -s "$work/base.sl3" "$work/new.sl3" && cmp -s "$work/base.kw3" "$work/new.kw3"; then
        echo "same      $name level $level seed $seed"
      else
        echo "DIFFERENT $name level $level seed $seed"
        fail=1
      fi
    done
  done
done
rm -rf "$work"
exit $fail
