#!/bin/sh
# Runs a test program as an unprivileged user, so that permission checks the
# superuser passes anyway are tested too. Skips (77) where that is not possible.
[ "$(id -u)" = 0 ] || exec "$@"
command -v setpriv >/dev/null 2>&1 || exit 77
cd /tmp || exit 77
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp TMPDIR=/tmp "$@"; }
as_nobody test -x "$1" || exit 77
as_nobody "$@"
