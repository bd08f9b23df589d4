#!/bin/sh
# Tools for looking at the running program (a virtual display, screenshots, typing into it,
# reading it through the accessibility bus). Not needed to build, run or test Quorix.
set -eu
exec "$(dirname "$0")/install-deps.sh" xvfb xauth imagemagick xdotool python3-pyatspi \
    at-spi2-core dbus-x11
