#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brisanto on the bundled demo catalogue.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec build/stage/bin/brisanto "$@"
