#!/usr/bin/env bash
# run-under-wine.sh WINE PROGRAM.exe [args...]: runs a Windows test program under Wine with
# its own prefix and its own virtual display, and passes on its exit code.
set -euo pipefail
wine=$1
shift
work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$work"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$wine" "$@"
