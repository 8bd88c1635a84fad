#!/usr/bin/env bash
# run-under-wine.sh WINE PROGRAM.exe [args...]: runs a Windows test program under Wine with
# its own prefix and its own virtual display, and passes on its exit code.
# SORVANI_WINE_SCREEN sets the display's size (default 1024x768).
set -euo pipefail
wine=$1
shift
work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$work"
# The prefix is made, and its wineserver gone, before the program starts: a program that
# starts while the prefix is still being made can find no desktop ready in time on a busy
# machine, and Wine then gives it a stand-in 1024x768 screen instead of the real display.
# Not exec: the EXIT trap must still run to remove the prefix (about 700 MB each run).
status=0
xvfb-run -a -s "-screen 0 ${SORVANI_WINE_SCREEN:-1024x768}x24" \
    bash -c '"$1" wineboot -i >/dev/null 2>&1 && wineserver -w && exec "$@"' _ "$wine" "$@" \
    || status=$?
exit "$status"
