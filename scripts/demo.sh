#!/usr/bin/env bash
# The demo: the vantix-color command on a few colours, then the colour
# dialog form.
set -euo pipefail
build=${1:-build}
for args in '#FF8000' '563412' '--rgb 200 100 50' '--hsb 210 66.67 11.76' '--cmyk 0 0 0 49.8'; do
    echo "\$ vantix-color $args"
    # shellcheck disable=SC2086  # the arguments split on purpose
    "$build/tools/vantix-color" $args
    echo
done

# The dialog form: a window on a display, a PNG of each page without one.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "\$ vantix-dialog-demo"
    "$build/demo/vantix-dialog-demo"
else
    echo "\$ vantix-dialog-demo --screenshots $build"
    "$build/demo/vantix-dialog-demo" --screenshots "$build"
fi
