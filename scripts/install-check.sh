#!/usr/bin/env bash
# Installs a built game, stripped, into a temporary prefix and moves the prefix elsewhere, then
# makes the Debian package and unpacks it; in both, plays a draw with the installed binary from
# another folder, checks that it says the project's version, and validates the desktop entry
# and the metainfo. The package must pass lintian with no error or warning, and its game's
# window must carry the icon and the class the desktop entry names (under Xvfb). Nothing is
# installed on the system.
# Usage: scripts/install-check.sh [BUILD_DIR]   (default: LOTTO_BUILD_DIR, else build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-${LOTTO_BUILD_DIR:-$root/build}}" && pwd)"
id=org.lottomachine.LottoMachine
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install-check: $*" >&2
  exit 1
}

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# Checks the files under an install prefix and plays a draw with its binary.
check_prefix() {
  local prefix="$1" what="$2"
  for f in games/lotto-machine share/lotto-machine/tables/Lotto_excel.csv \
    share/lotto-machine/scene/captions.cfg share/lotto-machine/ui/icon.png \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/man/man6/lotto-machine.6.gz share/doc/lotto-machine/copyright \
    share/doc/lotto-machine/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "$what: $f is not installed"
  done
  if readelf -S "$prefix/games/lotto-machine" | grep -q '\.symtab'; then
    fail "$what: the binary is not stripped"
  fi
  # One version: the project's, in the binary, the metainfo and the manual page alike.
  [ "$("$prefix/games/lotto-machine" --version)" = "lotto-machine $version" ] ||
    fail "$what: --version says \"$("$prefix/games/lotto-machine" --version)\", not $version"
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "$what: the metainfo's release is not $version"
  zcat "$prefix/share/man/man6/lotto-machine.6.gz" | head -1 | grep -qF "\"lotto-machine $version\"" ||
    fail "$what: the manual page is not of version $version"
  for size in 256 512; do
    local icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "$what: no ${size}x${size} icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] ||
      fail "$what: the ${size}x${size} icon is $(png_size "$icon")"
  done

  local elsewhere
  elsewhere="$(mktemp -d -p "$work")"
  (cd "$elsewhere" && env -u LOTTO_ASSETS "$prefix/games/lotto-machine" --headless --script - \
    --store :memory: --seed 1 --lang en --clock 2026-12-23T10:00:00+09:00) \
    >"$work/out" 2>"$work/log" <<'SCRIPT' ||
load-scene 0
advance 3.5
press Button_intro.OnClickEnter
press ModeSelect.SetMode(sel6in45)
advance 1
press StartButton.OnClickStart
until active FinalCheck.FinalResultUI == true within 120
expect text FinalCheck.FinalNumber6 != 0
expect text FinalCheck.FinalNumber7 != 0
SCRIPT
    { cat "$work/out" "$work/log" >&2; fail "$what: the installed game did not play a draw"; }
  # The binary names its folder as the kernel resolved it.
  grep -qxF "[info] assets: $(cd "$prefix" && pwd -P)/share/lotto-machine" "$work/log" ||
    { cat "$work/log" >&2; fail "$what: the installed game did not read its installed assets"; }

  grep -qx "Exec=lotto-machine" "$prefix/share/applications/$id.desktop" ||
    fail "$what: the desktop entry does not run lotto-machine"
  desktop-file-validate "$prefix/share/applications/$id.desktop"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail "$what: metainfo"; }
  echo "install-check: $what: the game plays a draw from $prefix"
}

# The window as a dock sees it, under a virtual X display: its WM_CLASS is the desktop entry's
# StartupWMClass, and it has an icon (_NET_WM_ICON).
check_window() {
  local prefix="$1" what="$2" wmclass
  wmclass="$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")"
  [ -n "$wmclass" ] || fail "$what: the desktop entry names no StartupWMClass"
  env -u LOTTO_ASSETS xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1" --store :memory: >"$2/window-log" 2>&1 &
    game=$!
    for _ in $(seq 120); do
      xprop -name "Lucky Ball Machine" WM_CLASS _NET_WM_ICON >"$2/window" 2>/dev/null &&
        grep -q "Icon (" "$2/window" && break
      kill -0 "$game" 2>/dev/null || break
      sleep 0.25
    done
    kill "$game" 2>/dev/null
    wait "$game" || true' _ "$prefix/games/lotto-machine" "$work"
  grep -qxF "WM_CLASS(STRING) = \"$wmclass\", \"$wmclass\"" "$work/window" ||
    { cat "$work/window-log" "$work/window" >&2; fail "$what: the window's class is not $wmclass"; }
  grep -q "Icon (128 x 128)" "$work/window" ||
    { cat "$work/window-log" >&2; fail "$what: the window has no icon"; }
  echo "install-check: $what: the window's class is $wmclass, and it has its icon"
}

# A moved prefix must still work: the binary finds its assets from where it is.
cmake --install "$build" --strip --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
check_prefix "$work/moved" "moved prefix"

# The package: the libraries it links, computed, and the fonts it looks up by name.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/lotto-machine_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libbullet libsdl2 libsqlite3 libc6 fonts-nanum fonts-dejavu-core; do
  [[ "$depends" == *"$dep"* ]] || fail "the package does not depend on $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  fail "the package's version is $(dpkg-deb -f "$deb" Version), not $version"
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 ||
  { cat "$work/lintian" >&2; fail "lintian finds errors or warnings in the package"; }
dpkg-deb -x "$deb" "$work/unpacked"
check_prefix "$work/unpacked/usr" "package"
check_window "$work/unpacked/usr" "package"
