#!/usr/bin/env bash
# Runs the system tests that make the README's pictures (the test scripts that call
# docs_screenshot, Linux and Windows) against the existing build/dev, then copies the pictures
# they made from the build tree into docs/ under the same names:
#     build/dev/screenshots/docs/NAME.png  ->  docs/NAME.png
# Tests themselves never write into the sources; this script is the one step that does.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
made=$build/screenshots/docs
if [[ ! -x $build/bin/sorvani ]]; then
    echo "no $build/bin/sorvani: build first (scripts/test.sh or cmake --build --preset dev)" >&2
    exit 1
fi

# The Windows program's pictures come from its package under Wine (tests/windows, named
# windows_*; CTest builds the package first).
tests=()
for script in tests/system/test_*.py tests/windows/test_*.py; do
    if grep -q 'docs_screenshot(' "$script"; then
        stem=$(basename "$script" .py)
        area=$(basename "$(dirname "$script")")
        tests+=("${area}_${stem#test_}")
    fi
done
if ((${#tests[@]} == 0)); then
    echo "no system test makes a README picture" >&2
    exit 1
fi
pattern=$(IFS='|'; echo "^(${tests[*]})\$")

# Only pictures from this run may reach docs/.
rm -rf "$made"
ctest --preset dev -R "$pattern" --parallel "${#tests[@]}" --timeout 600

shopt -s nullglob
pictures=("$made"/*.png)
if ((${#pictures[@]} == 0)); then
    echo "the tests passed but made no picture in $made" >&2
    exit 1
fi
for picture in "${pictures[@]}"; do
    cp "$picture" "docs/$(basename "$picture")"
    echo "docs/$(basename "$picture") <- $picture"
done
for old in docs/*.png; do
    if [[ ! -e $made/$(basename "$old") ]]; then
        echo "warning: no test made $old any more; it was left as it was" >&2
    fi
done
