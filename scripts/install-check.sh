#!/usr/bin/env bash
# Installs a built game into a temporary prefix, moves the prefix elsewhere, plays a draw with
# the installed binary from another folder, and validates the desktop entry and the metainfo.
# Usage: scripts/install-check.sh [BUILD_DIR]   (default: LOTTO_BUILD_DIR, else build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${LOTTO_BUILD_DIR:-$root/build}}"
id=org.lottomachine.LottoMachine
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install-check: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/installed" >/dev/null
# A moved prefix must still work: the binary finds its assets from where it is.
mv "$work/installed" "$work/moved"
prefix="$work/moved"

for f in bin/lotto-machine share/lotto-machine/tables/Lotto_excel.csv \
  share/lotto-machine/scene/captions.cfg share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$w x $h" = "$size x $size" ] || fail "the ${size}x${size} icon is $w x $h"
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
env -u LOTTO_ASSETS "$prefix/bin/lotto-machine" --headless --script - --store :memory: \
  --seed 1 --lang en --clock 2026-12-23T10:00:00+09:00 >"$work/out" 2>"$work/log" <<'SCRIPT' ||
load-scene 0
advance 3.5
press Button_intro.OnClickEnter
press ModeSelect.SetMode(sel6in45)
advance 1
press StartButton.OnClickStart
until active FinalCheck.FinalResultUI == true within 120
expect text FinalCheck.FinalNumber6 != 0
expect text FinalCheck.FinalNumber7 != 0
print text FinalCheck.FinalNumber1
SCRIPT
  { cat "$work/out" "$work/log" >&2; fail "the installed game did not play a draw"; }
grep -qxF "[info] assets: $prefix/share/lotto-machine" "$work/log" ||
  { cat "$work/log" >&2; fail "the installed game did not read its installed assets"; }

grep -qx "Exec=lotto-machine" "$prefix/share/applications/$id.desktop" ||
  fail "the desktop entry does not run lotto-machine"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "install-check: installed, moved and played from $prefix"
