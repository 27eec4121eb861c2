#!/bin/sh
# Installs a build into a fresh prefix, checks what lands there, then starts the installed program
# offscreen under a fresh home, waits until it has opened its embedded store and asks it to stop.
#   installed_layout_test.sh <cmake> <build folder> <application id>
set -eu
cmake=$1
build=$2
id=$3
work=$(mktemp -d)
pid=
finish() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
icons=share/icons/hicolor
for file in bin/torvane libexec/torvane/torvane-update libexec/torvane/torvane-xls-reader \
    lib/torvane/engines/libpdf_engine.so lib/torvane/engines/libpurchase_analytics_engine.so \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    $icons/scalable/apps/$id.svg $icons/16x16/apps/$id.png $icons/32x32/apps/$id.png \
    $icons/48x48/apps/$id.png $icons/128x128/apps/$id.png $icons/256x256/apps/$id.png \
    share/doc/torvane/copyright share/man/man1/torvane.1.gz; do
    if [ ! -s "$prefix/$file" ]; then
        echo "not installed: $file"
        exit 1
    fi
done

home=$work/home
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
store=$home/.local/share/Torvane/torvane_local.db
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    -u TORVANE_CLOUD_URL -u TORVANE_CLOUD_ANON_KEY \
    HOME="$home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/torvane" >"$work/run.log" 2>&1 &
pid=$!
# A bound for a program that hangs, not a measure of its speed.
tries=0
until [ -s "$store" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the installed program ended before opening its store:"
        cat "$work/run.log"
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ]; then
        echo "the installed program opened no store at $store:"
        cat "$work/run.log"
        exit 1
    fi
    sleep 0.25
done
if grep -F "$build" "/proc/$pid/maps" >/dev/null; then
    echo "the installed program loaded a file of the build folder:"
    grep -F "$build" "/proc/$pid/maps"
    exit 1
fi
kill -TERM "$pid"
# A program that hangs instead of quitting is killed, and its status tells.
(sleep 300 && kill -KILL "$pid") >/dev/null 2>&1 &
watchdog=$!
status=0
wait "$pid" || status=$?
pid=
kill "$watchdog" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
    echo "the installed program quit with status $status:"
    cat "$work/run.log"
    exit 1
fi
echo "installed into $prefix; the program opened $store and quit"
