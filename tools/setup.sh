#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# apt-get update runs once, and only when something has to be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev libcurl4-openssl-dev libfmt-dev libpng-dev libjpeg-dev libsystemd-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-open-sans fonts-droid-fallback
  xvfb xauth vorbis-tools
  clang-format clang-tidy python3
  clang libclang-rt-14-dev
  libcpp-httplib-dev libssl-dev libpq-dev postgresql
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
