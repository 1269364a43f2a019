#!/usr/bin/env bash
# Installs what is missing, builds, and starts Corvane. Without a display it converts the bundled sample instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The program only: the tests and the benchmarks, and what they need, are the test command's.
scripts/build.sh build -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF

if [ ! -x build/bin/corvane ]; then
  exec build/bin/corvane-cli --help
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/corvane
fi
echo "No hay pantalla disponible: se convierte el ejemplo MUESTRA1.TXT con corvane-cli."
build/bin/corvane-cli txt2dxf build/bin/MUESTRA1.TXT build/MUESTRA1.DXF --forzar
echo "El dibujo DXF del ejemplo está en $(pwd)/build/MUESTRA1.DXF"
