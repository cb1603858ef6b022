# Shared by scripts/run and scripts/test: install what is missing, configure and build.
# Sourced, not run.
GRAVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What building and running need (scripts/run), and what the tests add (scripts/test).
GRAVIX_RUN_PACKAGES=(cmake g++ make libsdl2-dev libpng-dev)
GRAVIX_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick clang libclang-rt-14-dev
                      x11-utils openbox desktop-file-utils dpkg-dev file)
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
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# gravix_build DIR [cmake options...]
gravix_build() {
    local dir=$1; shift
    cmake -S "$GRAVIX_ROOT" -B "$GRAVIX_ROOT/$dir" "$@" >/dev/null
    cmake --build "$GRAVIX_ROOT/$dir" -j "$JOBS"
}
