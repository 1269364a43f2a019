#!/usr/bin/env bash
# Cuts the power right after corvane-cli replaces an output, on a scratch ext4 image, and checks what
# the disk kept once the journal is replayed: a replaced output must be the old bytes or the new ones,
# a new output must be there whole (the conversion has returned, so its folder was synced).
#   power_cut.sh CORVANE-CLI DATA-FOLDER
# Exits 77 (skipped) where it cannot run: it needs root, loop devices, mount and xfs_io.
set -u
PATH=$PATH:/usr/sbin:/sbin  # mkfs.ext4, losetup and xfs_io, for a root whose PATH lacks them
cli=$(realpath "$1")
data=$(realpath "$2")
script=$(realpath "$0")

skip() { echo "SKIPPED: $*"; exit 77; }

if [ -z "${CORVANE_POWER_CUT_NAMESPACE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || skip "needs root, to set up a loop device and mount it"
  for tool in xfs_io mkfs.ext4 losetup unshare mount umount cmp; do
    command -v "$tool" >/dev/null || skip "$tool not found (xfs_io is in the xfsprogs package)"
  done
  unshare -m --propagation private true 2>/dev/null || skip "a private mount namespace is not allowed here"
  # Whatever happens from here, the mounts end with the namespace.
  CORVANE_POWER_CUT_NAMESPACE=1 exec unshare -m --propagation private bash "$script" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-power-cut.XXXXXX")
mnt=$work/mnt
device=
cleanup() {
  umount "$mnt" 2>/dev/null
  [ -n "$device" ] && losetup -d "$device"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

mkdir -p "$mnt" "$work/ref"
truncate -s 512M "$work/image"
mkfs.ext4 -F -q "$work/image" || skip "mkfs.ext4 failed"
device=$(losetup -f --show "$work/image" 2>/dev/null) || skip "no loop device can be had"
mount "$device" "$mnt" 2>/dev/null || skip "mounting the loop device is not allowed"
xfs_io -x -c shutdown "$mnt" 2>/dev/null || skip "this kernel cannot shut an ext4 file system down"
umount "$mnt"

# Inputs that differ between the earlier conversion (old) and the one that replaces it (new). The large
# ones give outputs well over 4 MB, which are written into preallocated room.
survey() {  # POINTS X-ORIGIN
  awk -v n="$1" -v x0="$2" 'BEGIN {
    print "[PUNTO1]"
    for (i = 1; i <= n; i++) printf "%d %.3f %.3f %.3f\n", i, x0 + (i % 1000) * 1.5, 4471000 + int(i / 1000) * 1.5, 650 + (i % 37) * 0.1
    print "[FIN]" }'
}
survey 200000 436000 >"$work/large-old.TXT"
survey 200000 437000 >"$work/large-new.TXT"
cp "$data/MUESTRA2.TXT" "$work/small-old.TXT"
cp "$data/MUESTRA1.TXT" "$work/small-new.TXT"
for size in large small; do
  for age in old new; do
    "$cli" txt2dxf "$work/$size-$age.TXT" "$work/$size-$age.DXF" -f >/dev/null || { echo "FAIL: txt2dxf of $size-$age"; exit 1; }
  done
done

# The expected outputs, kept outside the image.
input_of() { [ "$1" = txt2dxf ] && echo "$work/$2.TXT" || echo "$work/$2.DXF"; }
for command in txt2dxf dxf2txt; do
  for size in large small; do
    for age in old new; do
      "$cli" "$command" "$(input_of "$command" "$size-$age")" "$work/ref/$command-$size-$age" -f >/dev/null ||
        { echo "FAIL: reference $command $size-$age"; exit 1; }
    done
    cmp -s "$work/ref/$command-$size-old" "$work/ref/$command-$size-new" && { echo "FAIL: $command $size: old and new outputs are the same"; exit 1; }
  done
done

# What a file holds, compared with the old and new outputs.
found() {  # FILE OLD NEW
  if [ ! -e "$1" ]; then echo absent
  elif cmp -s "$1" "$3"; then echo new
  elif [ -n "$2" ] && cmp -s "$1" "$2"; then echo old
  elif [ ! -s "$1" ]; then echo empty
  elif [ "$(tr -d '\0' <"$1" | head -c 1 | wc -c)" -eq 0 ]; then echo "zeros ($(stat -c %s "$1") bytes)"
  else echo "other bytes ($(stat -c %s "$1") bytes, old $( [ -n "$2" ] && stat -c %s "$2" || echo -), new $(stat -c %s "$3"))"
  fi
}

passes=0 failures=0
run_case() {  # COMMAND SIZE MOUNT-OPTIONS DELAY-SECONDS replace|new
  local command=$1 size=$2 options=$3 delay=$4 kind=$5
  local name="$command $size ${options:-defaults} delay=${delay}s $kind"
  local ext; [ "$command" = txt2dxf ] && ext=DXF || ext=TXT
  local out=$mnt/case/SALIDA.$ext old=$work/ref/$command-$size-old new=$work/ref/$command-$size-new
  local verdict result
  mount ${options:+-o "$options"} "$device" "$mnt" || { echo "FAIL: $name: mount failed"; failures=$((failures + 1)); return; }
  rm -rf "$mnt/case" && mkdir "$mnt/case"
  if [ "$kind" = replace ]; then cp "$old" "$out"; else old=; fi
  sync -f "$mnt"  # the old output is on disk before the replacement starts
  if ! "$cli" "$command" "$(input_of "$command" "$size-new")" "$out" -f >/dev/null 2>"$work/stderr"; then
    result="conversion failed: $(head -c 200 "$work/stderr")"
  else
    sleep "$delay"
    # The power cut: the file system stops at once, without flushing its journal, which the next
    # mount replays.
    xfs_io -x -c shutdown "$mnt" && umount "$mnt" && mount ${options:+-o "$options"} "$device" "$mnt" ||
      { echo "FAIL: $name: the power cut or the mount after it failed"; exit 1; }
    result=$(found "$out" "$old" "$new")
  fi
  case "$kind:$result" in
    replace:old | replace:new | new:new) verdict=PASS; passes=$((passes + 1)) ;;
    *) verdict=FAIL; failures=$((failures + 1)) ;;
  esac
  echo "$verdict: $name: $result"
  rm -rf "$mnt/case"
  umount "$mnt"
}

# With no delay the cut comes before the journal's first commit. The delayed cases mount with commit=1,
# so that two seconds on the journal has committed what the conversion did to the folder while the data
# may still be only in memory: the moment at which a cut loses the most.
#        command  size   mount options            delay  kind
cases="  txt2dxf  large  -                        0      replace
         txt2dxf  large  noauto_da_alloc          0      replace
         txt2dxf  small  -                        0      replace
         txt2dxf  small  noauto_da_alloc          0      replace
         dxf2txt  large  -                        0      replace
         dxf2txt  large  noauto_da_alloc          0      replace
         dxf2txt  small  -                        0      replace
         dxf2txt  small  noauto_da_alloc          0      replace
         txt2dxf  large  commit=1                 2      replace
         dxf2txt  large  noauto_da_alloc,commit=1 2      replace
         txt2dxf  small  noauto_da_alloc,commit=1 2      replace
         dxf2txt  small  commit=1                 2      replace
         txt2dxf  small  -                        0      new
         dxf2txt  large  commit=1                 2      new"
while read -r command size options delay kind; do
  [ "$options" = - ] && options=
  run_case "$command" "$size" "$options" "$delay" "$kind"
done <<<"$cases"

echo "power cut: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
