# Sourced by the other scripts: makes sure the Debian packages the project needs are present.
# As root they are installed with apt-get; otherwise the one line to run is printed and we stop.
SALON_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libepoxy-dev libglm-dev nlohmann-json3-dev libstb-dev libfmt-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libegl-mesa0 libgl1-mesa-dri libegl-dev
    fonts-comfortaa
    clang libclang-rt-14-dev
)
# The browser build (scripts/web) and its test in a real browser; installed only by the scripts that need them.
SALON_WEB_PACKAGES=(emscripten)
SALON_BROWSER_PACKAGES=(chromium)

salon_ensure_packages() {
    local missing=()
    local p
    for p in "${SALON_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
            echo "error: apt-get could not install: ${missing[*]}" >&2
            exit 1
        }
    else
        echo "error: missing Debian packages. Run this once, then try again:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}
