#!/usr/bin/env bash
# Checks the Debian package as a fresh Debian 12 machine meets it, using
# nothing built on this one: debootstrap a minimal bookworm root, install
# there what scripts/install-deps.sh installs and build the package with
# scripts/package.sh from the committed sources (HEAD); then install that
# package with apt into a second fresh root and run q3vtool inside it.
#   scripts/check-package.sh [WORK_DIR]
# Needs root, debootstrap and the network to the mirror (MIRROR overrides it).
# The work folder is removed at the end unless KEEP_ROOTS=1.
set -euo pipefail
cd "$(dirname "$0")/.."
work=${1:-$(mktemp -d /tmp/q3v-package-check.XXXXXX)}
mkdir -p "$work"
mirror=${MIRROR:-http://deb.debian.org/debian}
start=$(date +%s)
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  [ "${KEEP_ROOTS:-0}" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT

# A step's output goes to its log; when it fails, the log's end is shown.
logged() {
  local log=$work/$1.log
  shift
  "$@" > "$log" 2>&1 || { echo "failed: $*" >&2; tail -n 40 "$log" >&2; exit 1; }
}
fresh_root() {
  logged "$(basename "$1").debootstrap" debootstrap --variant=minbase bookworm "$1" "$mirror"
  cp /etc/resolv.conf "$1/etc/resolv.conf" # apt inside reaches the mirror
  mount -t proc proc "$1/proc"
  mounted+=("$1/proc")
}
inside() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"
}
took() { echo "$1 after $(($(date +%s) - start)) s"; }

# The package, built where only the project's own scripts have installed anything.
builder=$work/builder
fresh_root "$builder"
mkdir "$builder/src"
git archive --format=tar HEAD | tar -x -C "$builder/src"
echo "building $(git rev-parse --short HEAD) in a fresh root"
logged install-deps inside "$builder" /src/scripts/install-deps.sh
took "dependencies installed"
logged package inside "$builder" /src/scripts/package.sh
deb=$(ls "$builder"/src/build-package/q3v_*.deb)
took "package $(basename "$deb") built"
depends=$(inside "$builder" dpkg-deb -f "/src/build-package/$(basename "$deb")" Depends)
echo "Depends: $depends"
for needed in libpng16-16 qt6-qpa-plugins; do
  grep -q "$needed" <<< "$depends" || { echo "the package does not depend on $needed"; exit 1; }
done

# Installed with apt, which brings its dependencies, into a second fresh root.
target=$work/target
fresh_root "$target"
cp "$deb" editor/tests/golden/vehicle_abc.fz4 editor/tests/golden/landscape_abc.gz4 "$target/tmp/"
logged apt inside "$target" apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")"
inside "$target" q3vtool --help | head -n 1
inside "$target" q3vtool render /tmp/vehicle_abc.fz4 /tmp/landscape_abc.gz4 --types -o /tmp/sheets
inside "$target" q3vtool thumbnail /tmp/vehicle_abc.fz4 /tmp/thumbnail.png 128
inside "$target" q3vtool info /tmp/vehicle_abc.fz4
inside "$target" q3vtool import /tmp/sheets/vehicle_abc.fz4.png --into /tmp/vehicle_abc.fz4 -o /tmp/back.fz4
for png in sheets/vehicle_abc.fz4.png sheets/vehicle_abc.fz4.types.png sheets/landscape_abc.gz4.png thumbnail.png; do
  head -c 8 "$target/tmp/$png" | cmp -s - <(printf '\211PNG\r\n\032\n') || { echo "no PNG: $png"; exit 1; }
done
# The editor and its library resolve inside the fresh system.
if inside "$target" ldd /usr/bin/Q3V | grep -q "not found"; then
  inside "$target" ldd /usr/bin/Q3V
  exit 1
fi
echo "package check passed in $(($(date +%s) - start)) s"
