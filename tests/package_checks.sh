#!/usr/bin/env bash
# Judges the Debian package as a Debian user's tools do, one check per run:
#   lintian    builds the package with cpack and runs lintian on it: no tag at all, pedantic and
#              informational ones included, but the overrides packaging/lintian-overrides explains;
#   appstream  installs the build and validates its metainfo with appstreamcli, with the desktop
#              entry and the icon it names;
#   desktop    validates the installed desktop entry with desktop-file-validate.
# Usage: package_checks.sh CHECK BUILD_DIR WORK_DIR. Exits 77, which the test runner counts as
# skipped, when a tool the check needs is not installed.
set -euo pipefail
check=$1
build_dir=$2
work=$3

needs() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool no está instalado: se omite la comprobación $check."
      exit 77
    fi
  done
}

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

case $check in
  lintian)
    needs cpack dpkg-deb lintian
    if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
      cat "$work/cpack.log"
      exit 1
    fi
    status=0
    lintian --fail-on error,warning,info,pedantic --display-info --pedantic "$work"/corvane_*.deb \
      >"$work/lintian.log" 2>&1 ||
      status=$?
    grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" || true
    exit "$status"
    ;;
  appstream)
    needs appstreamcli
    cmake --install "$build_dir" --prefix "$work/usr" >/dev/null
    appstreamcli validate-tree --no-net --pedantic "$work"
    ;;
  desktop)
    needs desktop-file-validate
    cmake --install "$build_dir" --prefix "$work/usr" >/dev/null
    desktop-file-validate "$work"/usr/share/applications/*.desktop
    ;;
  *)
    echo "comprobación desconocida: $check" >&2
    exit 2
    ;;
esac
