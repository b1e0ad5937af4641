#!/usr/bin/env bash
# Makes data/BestTime.dat, the initial record 59:59.99: three little-endian 32-bit integers.
set -euo pipefail
cd "$(dirname "$0")/.."
printf '\x3b\x00\x00\x00\x3b\x00\x00\x00\x63\x00\x00\x00' > data/BestTime.dat
