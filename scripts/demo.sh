#!/usr/bin/env bash
# The demo: the vantix-color command on a few colours, then the platform
# layer's demo form.
set -euo pipefail
build=${1:-build}
for args in '#FF8000' '563412' '--rgb 200 100 50' '--hsb 210 66.67 11.76' '--cmyk 0 0 0 49.8'; do
    echo "\$ vantix-color $args"
    # shellcheck disable=SC2086  # the arguments split on purpose
    "$build/tools/vantix-color" $args
    echo
done

# The platform layer's demo form: a window on a display, a PNG without one.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "\$ vantix-platform-demo"
    "$build/demo/vantix-platform-demo"
else
    echo "\$ vantix-platform-demo --screenshot $build/platform-demo.png"
    "$build/demo/vantix-platform-demo" --screenshot "$build/platform-demo.png"
fi
