#!/bin/sh
# The desktop entry and its metadata pass the freedesktop validators without an error or a
# warning (desktop-file-validate prints its warnings but still succeeds).
#   desktop_files_test.sh <desktop-file-validate> <appstreamcli> <entry.desktop> <metainfo.xml>
set -eu
entry=$($1 "$3" 2>&1) || { echo "$entry"; exit 1; }
if [ -n "$entry" ]; then
    echo "$entry"
    exit 1
fi
$2 validate --no-net "$4"
