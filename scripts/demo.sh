#!/usr/bin/env bash
# The demo: the vantix-color command on a few colours, then the demo host
# with the colour dialog component.
set -euo pipefail
build=${1:-build}
for args in '#FF8000' '563412' '--rgb 200 100 50' '--hsb 210 66.67 11.76' '--cmyk 0 0 0 49.8'; do
    echo "\$ vantix-color $args"
    # shellcheck disable=SC2086  # the arguments split on purpose
    "$build/tools/vantix-color" $args
    echo
done

# The demo host: installs the package, shows its palette, drops the dialog
# component, inspects and runs it. A window on a display; without one, PNGs
# of the dialog's pages and of the host window (it says where it wrote them).
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "\$ vantix-demo"
    "$build/demo/vantix-demo"
else
    echo "\$ vantix-demo --screenshots $build"
    "$build/demo/vantix-demo" --screenshots "$build"
fi
