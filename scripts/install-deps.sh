#!/usr/bin/env bash
# The one list of Debian packages the project needs to build, run and test.
# Installs only what is missing; works as root or through sudo.
set -euo pipefail

PACKAGES=(
    # toolchain; clang for ./test.sh, clang-format for scripts/check-format.sh,
    # python3 for scripts/check-service-order.py
    g++ cmake ninja-build ccache pkg-config lld clang clang-format-14 python3
    # Qt 6 Widgets and the modules we use
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libxkbcommon-dev libgl-dev
    qt6-charts-dev qt6-pdf-dev qt6-httpserver-dev qt6-networkauth-dev
    # Qt HttpServer's CMake package looks up Qt WebSockets', which its package does not pull in
    qt6-websockets-dev
    qtkeychain-qt6-dev
    # the application's logo is an SVG
    qt6-svg-dev
    # the scanner's camera
    qt6-multimedia-dev
    # storage, parsing, crypto, codes, spreadsheets
    libsqlite3-dev libsqlitecpp-dev libpg-query-dev libsodium-dev nlohmann-json3-dev
    libqrencode-dev libzxing-dev libfreexl-dev libquazip1-qt6-dev libcsv-dev libexpat1-dev
    # the programs' allocator
    libmimalloc-dev
    # tests and benchmarks; poppler-utils reads back the PDFs the tests write
    libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
    # the installed icon's bitmaps, the desktop files' validators, the Debian package and its check
    librsvg2-bin desktop-file-utils appstream dpkg-dev lintian
    # the plain-text ledger engine bench/balance_against_ledger.sh times the balance sheet against
    ledger
    # a throw-away PostgreSQL for the schema tests
    postgresql-15
    # running without a display
    xvfb xauth
    # a private session bus for the notification tests
    dbus-daemon
    # fonts that carry the rupee sign
    fonts-noto-core fonts-dejavu-core
    # colour emoji of the texts (✅, 🌅)
    fonts-noto-color-emoji
    # the system information page's own type face
    fonts-inter
    # the font choices of the notes editor (Montserrat falls back to the default)
    fonts-roboto fonts-open-sans fonts-lato
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg -s "$pkg" >/dev/null 2>&1; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
