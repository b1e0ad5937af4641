#!/usr/bin/env bash
# The house rules that a machine can check, on every tracked C++ file:
#  - clang-format (.clang-format) leaves it as it is;
#  - includes point only downward: app -> engine, components, platform; engine -> platform;
#    components -> platform; the core of platform/ (its rooms: services, forms, media, present,
#    files, text) includes neither its SDL nor its fake backend; tools/, tests/, bench/ and fuzz/
#    stand above everything;
#  - only platform/sdl/ and bench/ include SDL, FreeType, fontconfig or X11 (and tools/characters/, the
#    program that renders the characters' text into data/), only platform/text/ShiftJis.cpp iconv.
# Prints each breach and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')

if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/house-rules-format.$$; then
  grep -E '^[^ ].*error:' /tmp/house-rules-format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/not clang-formatted: /'
  failed=1
fi
rm -f /tmp/house-rules-format.$$

# The folders a file's own includes may name, by the folder the file is in.
platform_core="platform/services platform/forms platform/media platform/present platform/files platform/text"
allowed_project_includes() {
  case $1 in
    app/*) echo "app engine components $platform_core platform/sdl" ;;
    engine/*) echo "engine $platform_core" ;;
    components/*) echo "components $platform_core" ;;
    platform/sdl/*) echo "$platform_core platform/sdl" ;;
    platform/fake/*) echo "$platform_core platform/fake" ;;
    platform/*) echo "$platform_core" ;;
    *) echo "*" ;;
  esac
}

for file in "${files[@]}"; do
  allowed=$(allowed_project_includes "$file")
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    [ "$allowed" = "*" ] && break
    # The folder of the header: platform/forms/X.h is a core room's, platform/sdl/X.h the SDL
    # backend's.
    folder=${header%/*}
    [ "$folder" = "$header" ] && continue  # beside the file
    ok=0
    for a in $allowed; do [ "$folder" = "$a" ] && ok=1; done
    if [ "$ok" -eq 0 ]; then
      echo "$file includes $header: an include pointing up or sideways"
      failed=1
    fi
  done < <(grep -E '^#include "' "$file" || true)

  system_headers=$(grep -oE '^#include <(SDL[^>]*|ft2build\.h|fontconfig/[^>]*|X11/[^>]*|iconv\.h)>' "$file" || true)
  [ -n "$system_headers" ] || continue
  while IFS= read -r line; do
    case $line in
      *iconv.h*)
        [ "$file" = platform/text/ShiftJis.cpp ] && continue
        echo "$file: ${line#\#include } is included only by platform/text/ShiftJis.cpp"
        ;;
      *)
        case $file in platform/sdl/* | bench/* | tools/characters/*) continue ;; esac
        echo "$file: ${line#\#include } is included only by platform/sdl/ and bench/"
        ;;
    esac
    failed=1
  done <<<"$system_headers"
done

if [ "$failed" -eq 0 ]; then
  echo "house rules: ${#files[@]} C++ files formatted, includes pointing down"
fi
exit "$failed"
