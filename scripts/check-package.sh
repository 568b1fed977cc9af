#!/usr/bin/env bash
# Checks the Debian package on a fresh Debian 12: debootstrap a minimal
# bookworm root from Debian's mirror into a folder, install the package there
# with apt (which brings its dependencies), and run q3vtool inside it.
#   scripts/check-package.sh [PACKAGE.deb] [ROOT_DIR]
# Needs root, debootstrap and the network to the mirror (MIRROR overrides it).
# A root folder it made itself is removed at the end unless KEEP_ROOT=1.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls build-package/q3v_*.deb | head -n 1)}
made_root=0
if [ $# -ge 2 ]; then root=$2; else root=$(mktemp -d /tmp/q3v-debian12.XXXXXX); made_root=1; fi
mirror=${MIRROR:-http://deb.debian.org/debian}
start=$(date +%s)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  if [ "$made_root" -eq 1 ] && [ "${KEEP_ROOT:-0}" != 1 ]; then rm -rf "$root" "$root".*.log; fi
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" "$mirror" > "$root.debootstrap.log" 2>&1 \
  || { tail -n 20 "$root.debootstrap.log"; exit 1; }
cp "$deb" "$root/tmp/"
cp editor/tests/golden/vehicle_abc.fz4 editor/tests/golden/landscape_abc.gz4 "$root/tmp/"
mount -t proc proc "$root/proc"
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

inside apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" > "$root.apt.log" 2>&1 \
  || { tail -n 30 "$root.apt.log"; exit 1; }
inside q3vtool --help | head -n 1
inside q3vtool render /tmp/vehicle_abc.fz4 /tmp/landscape_abc.gz4 --types -o /tmp/sheets
inside q3vtool thumbnail /tmp/vehicle_abc.fz4 /tmp/thumbnail.png 128
inside q3vtool info /tmp/vehicle_abc.fz4
for png in sheets/vehicle_abc.fz4.png sheets/vehicle_abc.fz4.types.png sheets/landscape_abc.gz4.png thumbnail.png; do
  head -c 8 "$root/tmp/$png" | cmp -s - <(printf '\211PNG\r\n\032\n') || { echo "no PNG: $png"; exit 1; }
done
# The editor and its library resolve inside the fresh system.
if inside ldd /usr/bin/Q3V | grep -q "not found"; then inside ldd /usr/bin/Q3V; exit 1; fi
echo "package check passed in $(( $(date +%s) - start )) s"
