#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need, when missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ ccache pkg-config python3
  qt6-base-dev qt6-svg-dev libgl-dev zlib1g-dev qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev libginac-dev
  clang libclang-rt-14-dev lld
  fonts-liberation fonts-urw-base35 fontconfig
  poppler-utils
  libcups2-dev cups printer-driver-cups-pdf
  locales
  breeze-icon-theme
  dbus-daemon
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Number texts are tested under a decimal-comma locale, which a fresh machine has not built.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
