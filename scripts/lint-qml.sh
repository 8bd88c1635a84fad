#!/usr/bin/env bash
# Runs qmllint over the application's QML modules as the build lays them out (build/dev by
# default), so that each file sees its own module's C++ types and the modules below it.
# Needs a build first, and the QtQml module's type information (qml6-module-qtqml).
# Exits non-zero when qmllint warns.
set -euo pipefail

build=${1:-build/dev}
qml="$build/app/qml"
lint=$(command -v qmllint6 || command -v qmllint || echo /usr/lib/qt6/bin/qmllint)
if [ ! -d "$qml/Sorvani" ]; then
    echo "No QML modules under $qml: build first." >&2
    exit 2
fi
# The module folders are the capitalised ones (Sorvani/Shell, Sorvani/Ui, ...).
exec "$lint" -I "$qml" "$qml"/Sorvani/[A-Z]*/*.qml
