#!/bin/sh
# Runs a test program as an unprivileged user, so that permission checks the
# superuser passes anyway are tested too. Skips (77) where that is not possible.
# The program replaces this shell, so signals sent to it reach the program.
[ "$(id -u)" = 0 ] || exec "$@"
command -v setpriv >/dev/null 2>&1 || exit 77
cd /tmp || exit 77
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp TMPDIR=/tmp "$@"; }
as_nobody sh -c 'test -x "$1" || command -v "$1" >/dev/null' sh "$1" || exit 77
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp TMPDIR=/tmp "$@"
