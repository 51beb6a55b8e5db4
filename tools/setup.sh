#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Idempotent: asks dpkg first and installs only what is missing.
#   tools/setup.sh        what play, build, test, bench and soak need
#   tools/setup.sh fuzz   the same and clang with its libFuzzer runtime (make fuzz)
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ make
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libicu-dev libstb-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-quicksand fonts-league-spartan
)
if [[ "${1:-}" == "fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing missing Debian packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
