#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its run folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --game-only
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target velmorta run_folder
cd build/run
exec ../velmorta
