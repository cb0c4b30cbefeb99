#!/usr/bin/env bash
# How ctest starts a test executable: under Wine, with the test shims when they were built (the pty
# flush; a folder named "datentraeger-voll" taking no new file, as on a full disk). Under the test
# command ($HELVON_WINE_TEMPLATE set) each program runs in a world of its own (X server, Wine
# prefix, serial pairs: tools/test-env.sh) and in a working folder of its own, so programs run side
# by side and meet no file an earlier run left.
source "$(dirname "$0")/test-env.sh"
for shim in "${HELVON_HOST_TOOLS:-}/ptyflush.so" "${HELVON_HOST_TOOLS:-}/fullfolder.so"; do
    if [ -f "$shim" ]; then
        export LD_PRELOAD="$shim${LD_PRELOAD:+:$LD_PRELOAD}"
    fi
done

# run_program EXE ARGS...: Wine's exit code of the program.
run_program() {
    case "$1" in
    *_test.exe) ;;
    *)
        wine "$@"
        return
        ;;
    esac
    # Now and then, on a loaded machine, wine ends within milliseconds, silently and with a
    # failure, before the program's own code runs. A test executable leaves a marker as its first
    # step; when it failed without one, it never ran, and it is started once more.
    local marker=".started-$$" attempt rc
    export HELVON_STARTED_MARKER="$marker"
    for attempt in 1 2; do
        rm -f "$marker"
        wine "$@"
        rc=$?
        if [ "$rc" = 0 ] || [ -e "$marker" ]; then
            rm -f "$marker"
            return "$rc"
        fi
        echo "wine-run: $1 ended with $rc before it started (attempt $attempt)" >&2
    done
    return "$rc"
}

if [ -z "${HELVON_WINE_TEMPLATE:-}" ]; then
    run_program "$@"
    exit
fi

# The folder ctest starts the program in, and the one it works in instead (below).
home=$PWD
work=
# publish: what the program wrote into the folders the checks after it read (HELVON_TEST_OUTPUTS,
# names relative to its working folder) goes into those of the folder ctest started it in, each
# file over its namesake: the shards of one program each bring their part. A set-up step of the
# checks empties them before the program's first run.
publish() {
    [ -n "$work" ] || return 0
    local name
    for name in ${HELVON_TEST_OUTPUTS:-}; do
        [ -d "$work/$name" ] || continue
        mkdir -p "$home/$name"
        cp -R "$work/$name/." "$home/$name/"
    done
}
trap 'publish; helvon_env_stop' EXIT
trap 'exit 130' INT TERM
exe=$1
shift
helvon_env_start "$(basename "$exe" .exe)" || exit 1
# The program works in a folder of its own, so that what it writes there meets nothing an earlier
# run or another program started in the same folder (a second run of it, a shard) wrote or is
# writing: the entries of its folder are linked into a fresh one, but for its outputs, which it
# makes anew.
work=$HELVON_TEST_DIR/work
mkdir "$work"
for entry in "$home"/* "$home"/.[!.]*; do
    [ -e "$entry" ] || continue
    case " ${HELVON_TEST_OUTPUTS:-} " in *" $(basename "$entry") "*) continue ;; esac
    ln -s "$entry" "$work/"
done
cd "$work" || exit 1
# Programs of one executable that run side by side (shards, other locales) would share the
# files the program keeps beside itself: each runs a linked copy in its own folder instead.
if [ -n "${HELVON_PRIVATE_BIN:-}" ]; then
    mkdir "$HELVON_TEST_DIR/bin"
    for f in "$(dirname "$exe")"/*.exe "$(dirname "$exe")"/*.dll; do
        [ -f "$f" ] || continue
        ln "$f" "$HELVON_TEST_DIR/bin/" 2>/dev/null || cp -p "$f" "$HELVON_TEST_DIR/bin/"
    done
    exe="$HELVON_TEST_DIR/bin/$(basename "$exe")"
fi
run_program "$exe" "$@"
