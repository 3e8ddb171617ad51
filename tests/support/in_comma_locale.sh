#!/bin/sh
# Runs a test program with the C library's numbers in a locale whose decimal
# separator is ",", so that a conversion following the process locale fails.
# Skips (77) where the locale cannot be generated.
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
localedef -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" >/dev/null 2>&1
[ -d "$dir/de_DE.UTF-8" ] || exit 77
[ "$(LOCPATH=$dir LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" = "," ] || exit 77
LOCPATH=$dir LC_ALL=de_DE.UTF-8 "$@"
