#!/usr/bin/env bash
# Gradescope runs this once, as root, while it builds the autograder's image:
# zynt-run comes from the package that lies in the autograder's zip beside it.
set -euo pipefail
source_dir=$(dirname "$(readlink -f "$0")")
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "$source_dir"/zynt-run_*.deb
