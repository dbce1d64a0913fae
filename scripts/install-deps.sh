#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang lld ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev libicu-dev qt6-base-dev qt6-translations-l10n
          libsodium-dev libcurl4-openssl-dev libssl-dev fonts-liberation2 poppler-utils
          eatmydata xvfb xdotool x11-utils imagemagick desktop-file-utils shared-mime-info xdg-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
