#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
#   bash tools/install-deps.sh [PACKAGE...]
set -euo pipefail
packages=(cmake g++ make ccache libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev libxml2-utils clang-14 libclang-rt-14-dev libfuzzer-14-dev llvm-14)
options=()
# Packages named on the command line instead (R's, for tools/r-check.sh),
# without their recommends, which would pull in hundreds more.
if [ $# -gt 0 ]; then
  packages=("$@")
  options=(--no-install-recommends)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${options[@]}" "${missing[@]}"
fi
