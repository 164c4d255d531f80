#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks it the way a player's system would
# see it: the layout, the desktop entry, the icons, the AppStream metainfo and the manual page;
# --version and --help from the installed program (no window: no display is given); a refused
# switch; and a recorded run played back, which needs the content found in the installation's
# data folder, with every file the game writes under the XDG folders and none in the prefix.
#
#   check_install.sh <build dir>
set -uo pipefail

build=${1:?usage: check_install.sh <build dir>}
scratch=$(mktemp -d /tmp/ironbarrage-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# Not the configured prefix, so the program has to find its data relative to itself.
prefix=$scratch/moved/prefix
home=$scratch/home
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

# [SECTION] Layout

app_id=com.brontel.IronBarrage
data=$prefix/share/games/ironbarrage
program=$prefix/games/ironbarrage
[ -x "$program" ] || fail "no executable at games/ironbarrage"
for folder in images sounds music Fonts data; do
    [ -d "$data/$folder" ] || fail "content folder $folder missing"
done
[ -f "$data/data/levels.xml" ] || fail "data/levels.xml missing"
[ -e "$data/userdata" ] && fail "players' files were installed"
[ -e "$data/ironbarrage" ] && fail "the executable was installed with the content"
for file in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/man/man6/ironbarrage.6 share/icons/hicolor/scalable/apps/ironbarrage.svg; do
    [ -f "$prefix/$file" ] || fail "$file missing"
done
for size in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/ironbarrage.png
    if [ ! -f "$png" ]; then
        fail "icon ${size}x${size} missing"
        continue
    fi
    # Width and height from the PNG header, big-endian at bytes 16 and 20.
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
    height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}x${size} is ${width}x${height}"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/ironbarrage.svg" || fail "the scalable icon is no SVG"
# Only the game: no tests, benchmarks, tools or libraries.
top=$(cd "$prefix" && ls | tr '\n' ' ')
[ "$top" = "games share " ] || fail "unexpected top-level folders: $top"
shared=$(cd "$prefix/share" && ls | tr '\n' ' ')
[ "$shared" = "applications games icons man metainfo " ] || fail "unexpected folders in share: $shared"
games=$(cd "$prefix/games" && ls | tr '\n' ' ')
[ "$games" = "ironbarrage " ] || fail "unexpected programs: $games"
grep -qx "Exec=$program" "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not start $program"

# [SECTION] Validators, when installed

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate"; }
else
    echo "appstreamcli not installed: metainfo not validated"
fi
if command -v man >/dev/null && command -v groff >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/ironbarrage.6" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page warnings: $warnings"
fi

# [SECTION] The installed program

snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)
mkdir -p "$home"
# A clean environment: the scratch home and its XDG folders, and no display.
environment=(PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
    XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home"
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")
run() { env -i "${environment[@]}" "$@"; }

# No display at all: a program that tried to open a window would end with an error.
run "$program" --version >"$scratch/version.txt" 2>&1
code=$?
[ $code -eq 0 ] || fail "--version exited $code: $(cat "$scratch/version.txt")"
grep -Eq '^Iron Barrage Deluxe [0-9]+\.[0-9]+\.[0-9]+$' "$scratch/version.txt" ||
    fail "--version printed: $(cat "$scratch/version.txt")"

run "$program" --help >"$scratch/help.txt" 2>&1
code=$?
[ $code -eq 0 ] || fail "--help exited $code"
for expected in -record -recnum= -play -playnum= -demofile= -screensaver --version VEXO_HEADLESS VEXO_DEMO_FAST \
    XDG_CONFIG_HOME "content (read)    $data/" "$home/config/Brontel/IronBarrage/settings.ini" \
    "profiles, scores  $home/data/Brontel/IronBarrage/userdata/"; do
    grep -qF -- "$expected" "$scratch/help.txt" || fail "--help does not show '$expected'"
done
[ -z "$(ls -A "$home")" ] || fail "--help or --version wrote files: $(cd "$home" && find . | tr '\n' ' ')"

run SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" --fullscreen >"$scratch/refused.txt" 2>&1
code=$?
[ $code -eq 1 ] || fail "an unknown switch exited $code"
grep -qF "Invalid Command Line Param: --fullscreen" "$scratch/refused.txt" || fail "refusal said: $(cat "$scratch/refused.txt")"

# A short recorded run (SDL's dummy video driver), closed like the window's close button...
settings=$home/config/Brontel/IronBarrage/settings.ini
env -i "${environment[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" -record \
    >"$scratch/record.txt" 2>&1 &
pid=$!
for _ in $(seq 600); do
    grep -q '^InProgress=1' "$settings" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
done
sleep 0.7
kill -TERM $pid 2>/dev/null
for _ in $(seq 600); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
done
kill -KILL $pid 2>/dev/null && fail "the recorded run did not end after SIGTERM"
wait $pid
code=$?
[ $code -eq 0 ] || fail "the recorded run exited $code: $(tail -5 "$scratch/record.txt")"
[ -f "$home/data/Brontel/IronBarrage/vexoapp.dmo" ] || fail "no demo was recorded"

# ...plays back headless to its end, which loads the content from the installation.
run VEXO_HEADLESS=1 "$program" -play >"$scratch/play.txt" 2>&1
code=$?
[ $code -eq 0 ] || fail "the demo played back with exit $code: $(tail -5 "$scratch/play.txt")"
grep -q "Update Count" "$scratch/play.txt" || fail "the playback did not run: $(tail -5 "$scratch/play.txt")"

[ -d "$home/data/Brontel/IronBarrage/userdata" ] || fail "the players' files are not in the XDG data folder"
[ "$before" = "$(snapshot)" ] || fail "the game wrote into the installation: $(diff <(echo "$before") <(snapshot))"

[ $failures -eq 0 ] && echo "installed layout and program: OK"
exit $((failures > 0))
