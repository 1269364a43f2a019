#!/usr/bin/env bash
# Installs, with apt-get, what is not yet on this machine: what building and running Corvane need, and
# with --tests what the tests, the benchmarks and the fuzzing need besides.
#   install-deps.sh [--tests]
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n fonts-urw-base35 fonts-dejavu-core fonts-dejavu-extra
)
if [ "${1:-}" = --tests ]; then
  packages+=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev libgeos-dev
    clang libclang-rt-dev
    python3 python3-ezdxf gdal-bin librecad poppler-utils
    dpkg-dev file gzip man-db lintian appstream desktop-file-utils
    e2fsprogs xfsprogs
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Faltan paquetes (${missing[*]}) y no hay permisos para instalarlos (ni root ni sudo)." >&2
  exit 1
fi

echo "Instalando: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
