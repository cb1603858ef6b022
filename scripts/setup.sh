# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# Shared by scripts/run and scripts/test: install what is missing, configure and build.
# Sourced, not run.
GRAVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What building and running need (scripts/run), and what the tests add (scripts/test).
GRAVIX_RUN_PACKAGES=(cmake g++ make libsdl2-dev libpng-dev libgif-dev gettext)
GRAVIX_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick clang libclang-rt-14-dev
                      x11-utils openbox desktop-file-utils dpkg-dev file)
# The browser version (scripts/web), and what its tests add: Debian's chromium, and npm for the
# browser tests' driver (puppeteer-core), Debian's package when none is there.
GRAVIX_WEB_PACKAGES=(cmake make emscripten nodejs python3 gettext)
GRAVIX_WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null || GRAVIX_WEB_TEST_PACKAGES+=(npm)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)} # JOBS=8 scripts/test on a shared machine

# gravix_install_packages PACKAGE...: those not installed yet.
gravix_install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            sudo="sudo"
        else
            echo "Missing packages. Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}"
            exit 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    # Another install (an update manager, a second script) holds the lock: wait for it, up to
    # ten minutes, instead of failing at once.
    local lock=(-o DPkg::Lock::Timeout=600)
    $sudo apt-get "${lock[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq "${missing[@]}" >/dev/null
}

# The browser build in build-web/: Debian's emscripten (its tools run on the system's node
# modules), the page and gravix.js/gravix.wasm beside it.
gravix_build_web() {
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    emcmake cmake -S "$GRAVIX_ROOT" -B "$GRAVIX_ROOT/build-web" -DGRAVIX_WEB=ON \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$GRAVIX_ROOT/build-web" -j "$JOBS"
}

# gravix_build DIR [cmake options...]
gravix_build() {
    local dir=$1; shift
    cmake -S "$GRAVIX_ROOT" -B "$GRAVIX_ROOT/$dir" "$@" >/dev/null
    cmake --build "$GRAVIX_ROOT/$dir" -j "$JOBS"
}
