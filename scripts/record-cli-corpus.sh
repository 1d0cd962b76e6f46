#!/usr/bin/env bash
# Records what lumivar-cli writes for every line of tests/cli/data/cases.txt and cases-*.txt, as
# the corpus that tests/cli/CliCorpusTest.cpp compares byte for byte. Run it only when a change
# of the output is intended: usage: scripts/record-cli-corpus.sh [path/to/lumivar-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/cli/lumivar-cli}
data=tests/cli/data
while read -r name locale args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  case "$locale" in
    de) lc=de_DE.UTF-8 ;;
    *) lc=C.UTF-8 ;;
  esac
  # shellcheck disable=SC2086
  LC_ALL=$lc "$cli" $args > "$data/$name.txt" 2> "$data/$name.err" || echo "$name: exit $?" >&2
  [[ -s "$data/$name.err" ]] || rm -f "$data/$name.err"
done < <(cat "$data/cases.txt" "$data"/cases-*.txt)
