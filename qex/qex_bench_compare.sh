#!/usr/bin/env bash
# Differential check for changes to the formatter's speed: two qex programs must write the same
# bytes, messages and exit code for every kind and switch, on a real Pascal corpus (all Pascal
# files of the Free Pascal sources, the graphics and console units left out, joined into one
# source without Ctrl-Z bytes). The clock in the page headers is masked. Not part of the test
# suite (it takes minutes); run it by hand:
#   qex/qex_bench_compare.sh OLD_QEX NEW_QEX [corpus folder]
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
root=${3:-/usr/share/fpcsrc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$root" -type f \( -name '*.pp' -o -name '*.pas' -o -name '*.inc' \) | grep -vi 'graph\|crt' |
  LC_ALL=C sort | xargs -d '\n' cat | tr -d '\032' >"$work/corpus.pas"
echo "corpus: $(stat -c %s "$work/corpus.pas") bytes"
cd "$work"
differ=0
for kind in plain prn necp6 norton con; do
  for switches in "" -c -p -cp; do
    for which in old new; do
      program=$old
      [ "$which" = new ] && program=$new
      rm -f OUT.LST
      set +e
      "$program" corpus.pas out.lst "$kind" $switches </dev/null >"$which.msg"
      echo "exit $?" >>"$which.msg"
      set -e
      LC_ALL=C sed 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]  Seite/hh:mm:ss  Seite/g' OUT.LST >"$which.lst"
    done
    if cmp -s old.lst new.lst && cmp -s old.msg new.msg; then
      echo "same:   $kind $switches ($(stat -c %s new.lst) bytes)"
    else
      echo "DIFFER: $kind $switches"
      differ=1
    fi
  done
done
exit $differ
