#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need
# (listed in scripts/packages.txt), without recommends, and the pinned storage
# emulator of the cloud tests. Safe to run again: it only calls apt-get when
# something is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
updated=0
apt_install() {
  echo "Installing: $*"
  if [ "$updated" -eq 0 ]; then
    $SUDO apt-get update -qq
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$@"
}

mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/packages.txt" | grep -v '^$')
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then apt_install "${missing[@]}"; fi

# Debian's nodejs comes without npm; other builds of the nodejs package bring
# their own npm, which conflicts with Debian's.
if [ ! -x /usr/bin/npm ]; then apt_install npm; fi

# The storage emulator, pinned by its lock file and run by the nodejs package's
# node; installed again only when the lock file changed since the last install.
emulator="$here/../tests/cloud/azurite"
stamp="$emulator/node_modules/.brisanto-lock.sha256"
lock_sum="$(sha256sum "$emulator/package-lock.json" | cut -d' ' -f1)"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ] ||
   [ ! -f "$emulator/node_modules/azurite/dist/src/azurite.js" ]; then
  echo "Installing the storage emulator (npm ci)"
  (cd "$emulator" && PATH="/usr/bin:$PATH" /usr/bin/npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_sum" >"$stamp"
fi
