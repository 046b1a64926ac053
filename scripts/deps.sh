#!/usr/bin/env bash
# Installs the Debian packages the build needs; a machine that has them all pays one dpkg query.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache mold pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev libtbb-dev
    libssl-dev
    liblz4-dev liblzma-dev lzma-dev libsparsehash-dev
    libgc-dev libxxhash-dev rapidjson-dev
    clang clang-format libclang-rt-14-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev libjpeg62-turbo-dev
    libcurl4-openssl-dev
    libfreetype-dev fonts-dejavu-core
    libvorbis-dev
    python3
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
