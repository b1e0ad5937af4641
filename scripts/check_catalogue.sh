#!/usr/bin/env bash
# Checks the message catalogues: msgfmt --check accepts each po/LANG.po, every text the sources
# give Tr() or N_() is in it, and every text in it is translated (none empty or fuzzy).
set -euo pipefail
cd "$(dirname "$0")/.."
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
find app engine components platform -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$made/sources"
# The message ids are Japanese on purpose: xgettext's advice against ids that are not ASCII is
# left out of what it says.
export LC_ALL=C.UTF-8
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=N_ --no-location --package-name=Velmorta \
  -o "$made/velmorta.pot" --files-from="$made/sources" 2>"$made/said" ||
  { cat "$made/said"; exit 1; }
grep -v -e 'contains non-ASCII characters' -e 'problems to translators' -e 'different from yours' \
  -e 'pure ASCII msgid' -e '^ \{20,\}[^ ]' "$made/said" >&2 || true
status=0
for po in po/*.po; do
  msgfmt --check --output-file=/dev/null "$po" || status=1
  # Each text of the sources, which msgcmp finds missing from the catalogue.
  msgcmp --use-untranslated "$po" "$made/velmorta.pot" || status=1
  untranslated=$(msgattrib --untranslated --no-obsolete "$po" | grep -c '^msgid ' || true)
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po" | grep -c '^msgid ' || true)
  # msgattrib prints the header as one more message whenever it prints any.
  [ "$untranslated" -eq 0 ] || { echo "$po: $((untranslated - 1)) texts not translated"; status=1; }
  [ "$fuzzy" -eq 0 ] || { echo "$po: $((fuzzy - 1)) fuzzy texts"; status=1; }
done
[ "$status" -eq 0 ] && echo "catalogues ok: $(($(grep -c "^msgid " "$made/velmorta.pot") - 1)) texts in the sources"
exit "$status"
