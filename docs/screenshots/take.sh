#!/usr/bin/env bash
# Takes the pictures of every screen and panel into a folder:
#   docs/screenshots/take.sh OUT_DIR [first|second]
# Korean and English, with the banner of the network given (both when none is, each in its
# own subfolder), after a build. The README's pictures are the Korean ones with the first
# network's banner and the English ones with the second's:
#   docs/screenshots/take.sh /tmp/shots
#   cp /tmp/shots/first/*-ko.png /tmp/shots/second/*-en.png docs/screenshots/
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:?write: take.sh OUT_DIR [first|second]}"
mkdir -p "$out"
banners="${2:-first second}"
for banner in $banners; do
    case "$banner" in
        first) lines='call AdmobManager.ShowBanner\ncall VideoAdsHelper.RemoveVideoAdsBanner' ;;
        second) lines='call AdmobManager.HideBanner\ncall VideoAdsHelper.ShowVideoAdsBanner' ;;
        *) echo "take.sh: the banner is first or second" >&2; exit 2 ;;
    esac
    dir="$out"
    [ "$banners" = "$banner" ] || dir="$out/$banner"
    mkdir -p "$dir"
    for lang in ko en; do
        sed -e "s|^{banner}$|$lines|" -e "s|{out}|$dir|g" -e "s|{lang}|$lang|g" \
            "$root/docs/screenshots/tour.script" |
            "$root/build/lotto-machine" --headless --script - --store :memory: --seed 4 \
                --lang "$lang" --clock 2026-12-23T10:00:00+09:00 2>/dev/null
    done
done
