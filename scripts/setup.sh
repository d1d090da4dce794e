#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and testing Quillmark needs on Debian 12, once: packages already
# present are not installed again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    libssl-dev
    libgtest-dev libgmock-dev
    clang-format
    xvfb xauth fonts-dejavu-core locales
    help2man desktop-file-utils appstream man-db dpkg-dev file
    lintian shared-mime-info libglib2.0-bin zsh
    python3
    libdtl-dev
    python3-fusepy fuse3
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests read dates and numbers in the en_US locale.
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
    as_root sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
