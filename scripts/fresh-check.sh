#!/usr/bin/env bash
# Tries the README's two commands as on a fresh Debian 12 machine: a minimal
# root made with debootstrap from the Debian archive this machine's apt uses,
# with this machine's certificates and nothing else; the project copied in;
# then scripts/run.sh until the program's window is up (under Xvfb), and
# scripts/test.sh. Reports each with its time and what it installed.
# Needs root. Takes long, so scripts/test.sh does not run it.
#   scripts/fresh-check.sh [LOG_DIR]   (default: build-fresh)
# Everything it mounts and makes outside LOG_DIR is removed, even on failure.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
logs=${1:-$project/build-fresh}
[ "$(id -u)" -eq 0 ] || { echo "fresh check: run it as root" >&2; exit 1; }
mkdir -p "$logs"
logs=$(cd "$logs" && pwd)
export DEBIAN_FRONTEND=noninteractive

host_tools=(debootstrap xvfb xdotool)
missing=()
for p in "${host_tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

mirror_of() {  # SUITE: the archive this machine's apt takes SUITE/main from
  apt-cache policy | awk -v s="$1/main" '$3 == s { print $2; exit }'
}
mirror=$(mirror_of bookworm)
security=$(mirror_of bookworm-security)
[ -n "$mirror" ] || { echo "fresh check: this machine's apt has no bookworm/main" >&2; exit 1; }

work=$(mktemp -d /var/tmp/zynt-fresh.XXXXXX)
fresh=$work/root
xvfb_pid=

processes_inside() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$fresh" ] && echo "${p#/proc/}"
  done
  return 0
}
cleanup() {
  local pids
  pids=$(processes_inside)
  [ -z "$pids" ] || kill -9 $pids 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  sleep 1
  grep -o " $fresh[^ ]*" /proc/mounts | sort -r | while read -r m; do umount -l "$m" || true; done
  # Never remove through a mount that is still there.
  if grep -q " $fresh" /proc/mounts; then
    echo "fresh check: $work is still mounted; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT

inside() {  # COMMAND: runs it in the fresh root as root would log in there
  local pass=() v
  # The machine's certificate settings, so that the registries answer as for it.
  for v in SSL_CERT_FILE SSL_CERT_DIR NODE_EXTRA_CA_CERTS CURL_CA_BUNDLE CI; do
    [ -z "${!v:-}" ] || pass+=("$v=${!v}")
  done
  chroot "$fresh" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${pass[@]}" "$@"
}
installed() {  # the packages of the fresh root: their number and size in MB
  inside dpkg-query -W -f='${Installed-Size}\n' |
    awk '{ n++; kb += $1 } END { printf "%d %d\n", n, kb / 1024 }'
}
modules_mb() {
  du -sm "$fresh/root/zynt/tests/web/node_modules" 2>/dev/null | cut -f1 || echo 0
}
say() { echo "fresh check: $*" | tee -a "$logs/summary.txt"; }

: >"$logs/summary.txt"
start=$SECONDS
debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
  { tail -n 20 "$logs/debootstrap.log"; say "debootstrap failed"; exit 1; }
{
  echo "deb $mirror bookworm main"
  echo "deb $mirror bookworm-updates main"
  [ -z "$security" ] || echo "deb $security bookworm-security main"
} >"$fresh/etc/apt/sources.list"
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  mkdir -p "$fresh/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$fresh/usr/local/share/ca-certificates/"
fi
mkdir -p "$fresh/etc/ssl/certs"
cp /etc/ssl/certs/ca-certificates.crt "$fresh/etc/ssl/certs/"
mount -t proc proc "$fresh/proc"
mount -t sysfs sys "$fresh/sys"
mount --rbind /dev "$fresh/dev"
mount --make-rslave "$fresh/dev"
mkdir -p "$fresh/root/zynt"
(cd "$project" && bash scripts/source-files.sh | tar -c --null -T - | tar -x -C "$fresh/root/zynt")
read -r base_n base_mb < <(installed)
say "a minimal Debian 12 from $mirror in $((SECONDS - start)) s: $base_n packages, $base_mb MB"

# scripts/run.sh until the control panel's window is up, then ended by its id.
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1366x768x24 -listen tcp -ac >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
start=$SECONDS
inside env DISPLAY="127.0.0.1$display" bash -c 'cd /root/zynt && exec bash scripts/run.sh' \
  >"$logs/run.log" 2>&1 &
run_pid=$!
up=
while kill -0 "$run_pid" 2>/dev/null; do
  if DISPLAY=$display xdotool search --onlyvisible --pid "$run_pid" --name . >/dev/null 2>&1; then
    up=yes
    break
  fi
  sleep 2
done
if [ -z "$up" ]; then
  tail -n 30 "$logs/run.log"
  say "scripts/run.sh ended without showing a window, after $((SECONDS - start)) s"
  exit 1
fi
run_s=$((SECONDS - start))
kill "$run_pid"
wait "$run_pid" 2>/dev/null || true
read -r run_n run_mb < <(installed)
say "scripts/run.sh: the program was up after $run_s s; it installed $((run_n - base_n)) packages, $((run_mb - base_mb)) MB"

start=$SECONDS
status=0
inside bash -c 'cd /root/zynt && bash scripts/test.sh' >"$logs/test.log" 2>&1 || status=$?
test_s=$((SECONDS - start))
read -r test_n test_mb < <(installed)
detail="it installed $((test_n - run_n)) more packages, $((test_mb - run_mb)) MB, and $(modules_mb) MB of the page tests' driver"
if [ "$status" -ne 0 ]; then
  tail -n 40 "$logs/test.log"
  say "scripts/test.sh FAILED (status $status) after $test_s s; $detail; see $logs/test.log"
  exit 1
fi
say "scripts/test.sh passed in $test_s s; $detail"
