#!/usr/bin/env bash
# Makes data/Readme.txt, the Shift-JIS readme with CR LF line ends, from the UTF-8 source
# tools/readme/Readme.txt, and its English copy data/en/Readme.txt from tools/readme/Readme.en.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
sed 's/$/\r/' tools/readme/Readme.txt | iconv -f UTF-8 -t CP932 > data/Readme.txt
mkdir -p data/en
sed 's/$/\r/' tools/readme/Readme.en.txt | iconv -f UTF-8 -t CP932 > data/en/Readme.txt
