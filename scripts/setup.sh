# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# Shared by scripts/run and scripts/test: install what is missing, configure and build.
# Sourced, not run.
GRAVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What building and running need (scripts/run), and what the tests add (scripts/test).
GRAVIX_RUN_PACKAGES=(cmake g++ make libsdl2-dev libpng-dev libgif-dev zlib1g-dev)
GRAVIX_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick clang libclang-rt-14-dev
                      x11-utils openbox desktop-file-utils dpkg-dev file debhelper lintian
                      appstream xauth man-db)
# The Debian package (scripts/package), before the Build-Depends of debian/control.
GRAVIX_PACKAGE_PACKAGES=(dpkg-dev debhelper)
# The browser version (scripts/web), and what its tests add: Debian's chromium, and npm for the
# browser tests' driver (puppeteer-core), Debian's package when none is there.
GRAVIX_WEB_PACKAGES=(cmake make emscripten nodejs python3 dpkg-dev)
GRAVIX_WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null || GRAVIX_WEB_TEST_PACKAGES+=(npm)
# What bench/run adds: Debian's planets runs beside Gravix as a peer to compare with (bench/peers);
# nothing of Gravix uses it.
GRAVIX_BENCH_PACKAGES=(libbenchmark-dev xvfb xdotool x11-utils openbox imagemagick python3 planets)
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
    local giflib
    giflib=$(gravix_giflib_source "$GRAVIX_ROOT/build-web/giflib") || giflib=""
    emcmake cmake -S "$GRAVIX_ROOT" -B "$GRAVIX_ROOT/build-web" -DGRAVIX_WEB=ON \
        -DCMAKE_BUILD_TYPE=Release -DGRAVIX_GIFLIB_SOURCE="$giflib" >/dev/null
    cmake --build "$GRAVIX_ROOT/build-web" -j "$JOBS"
}

# gravix_giflib_source DIR: prints the folder of giflib's source, Debian's source package of the
# giflib the desktop links, unpacked into DIR on the first call; the browser's build compiles it
# with emscripten for F9's recordings. Fetched with apt through a private list of the system's
# own archives as source archives, so the system's apt setup stays as it is. Fails (and the page
# records nothing) where the archive cannot be reached.
gravix_giflib_source() {
    local dir=$1
    if [ ! -f "$dir/src/egif_lib.c" ]; then
        local apt=$dir/apt
        rm -rf "$dir"
        mkdir -p "$apt/parts" "$apt/lists/partial" "$dir/get"
        local f
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
        done
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/parts/system.list"
        fi
        local opts=(-qq -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
                    -o "Dir::State::Lists=$apt/lists" -o Debug::NoDropPrivs=true
                    -o APT::Sandbox::User=root)
        apt-get "${opts[@]}" update >&2 &&
            (cd "$dir/get" && apt-get "${opts[@]}" source --download-only giflib >&2) &&
            dpkg-source -x "$dir"/get/giflib_*.dsc "$dir/src" >&2 || return 1
        rm -rf "$apt" "$dir/get" "$dir"/giflib_*
    fi
    [ -f "$dir/src/egif_lib.c" ] && echo "$dir/src"
}

# gravix_build DIR [cmake options...]
gravix_build() {
    local dir=$1; shift
    cmake -S "$GRAVIX_ROOT" -B "$GRAVIX_ROOT/$dir" "$@" >/dev/null
    cmake --build "$GRAVIX_ROOT/$dir" -j "$JOBS"
}
