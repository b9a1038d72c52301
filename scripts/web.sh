#!/usr/bin/env bash
# Builds the game for phones' browsers into build-web/site/ (a static site: index.html, the .js,
# the .wasm, the game's data and font) with Debian's emscripten. With --serve it then serves the
# site on http://127.0.0.1:8080.
#
# The C/C++ libraries the page compiles come from Debian's source packages (apt-get source; a
# deb-src entry is added when there is none), built once into a cache outside the tree:
# $HOOPDROP_WEB_CACHE, by default ${XDG_CACHE_HOME:-~/.cache}/hoopdrop-web.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
for arg in "$@"; do
    case "$arg" in
        --serve) serve=1 ;;
        *) echo "usage: bash scripts/web.sh [--serve]" >&2; exit 2 ;;
    esac
done

fail() {
    echo "hoopdrop web build: $*" >&2
    exit 1
}

# Debian packages of the toolchain (tcl makes SQLite's one-file source, gcc its generators).
packages=(emscripten node-acorn nodejs cmake ninja-build make gcc dpkg-dev tcl python3-fonttools
    fonts-wqy-microhei nlohmann-json3-dev libstb-dev googletest)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        fail "it needs these Debian packages: ${missing[*]}; install them with: sudo apt-get install ${missing[*]}"
    fi
    echo "installing: ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        >/tmp/hoopdrop-web-apt.log 2>&1 ||
        { cat /tmp/hoopdrop-web-apt.log >&2; fail "installing ${missing[*]} failed (log above)"; }
fi
# emscripten's optimiser finds Debian's acorn through this.
export NODE_PATH=/usr/share/nodejs

cache=${HOOPDROP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoopdrop-web}
mkdir -p "$cache/src"
box2d_source=${HOOPDROP_WEB_BOX2D_SOURCE:-box2d}
sqlite_source=${HOOPDROP_WEB_SQLITE_SOURCE:-sqlite3}

have_deb_src() {
    grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Unpacks Debian's source package $1 into $cache/src/$1 (once).
fetch_source() {
    local name=$1 dir="$cache/src/$1"
    [ -d "$dir" ] && return 0
    if ! have_deb_src; then
        [ "$(id -u)" -eq 0 ] ||
            fail "the Debian source package $name is needed and apt has no deb-src entry; add one (as root: bash scripts/web.sh) or set HOOPDROP_WEB_CACHE to a cache that has it"
        . /etc/os-release
        cat >/etc/apt/sources.list.d/hoopdrop-deb-src.sources <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        apt-get update -qq >/tmp/hoopdrop-web-apt.log 2>&1 ||
            { cat /tmp/hoopdrop-web-apt.log >&2; fail "apt-get update failed after adding the deb-src entry"; }
    fi
    local work
    work=$(mktemp -d "$cache/src/.fetch-XXXXXX")
    if ! (cd "$work" && apt-get source -qq "$name") >"$work/log" 2>&1; then
        cat "$work/log" >&2
        rm -rf "$work"
        fail "the Debian source package '$name' cannot be had (apt-get source $name failed, output above); the page cannot be built without it"
    fi
    local unpacked
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
    [ -n "$unpacked" ] || fail "apt-get source $name unpacked nothing"
    mv "$unpacked" "$dir"
    rm -rf "$work"
}

# Box2D with its own CMake build, as Debian builds it.
if [ ! -f "$cache/box2d/lib/libbox2d.a" ]; then
    fetch_source "$box2d_source"
    echo "building Box2D for the web (once, into $cache)" >&2
    rm -rf "$cache/build/box2d"
    emcmake cmake -S "$cache/src/$box2d_source" -B "$cache/build/box2d" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF -DCMAKE_INSTALL_PREFIX="$cache/box2d" >"$cache/build-box2d.log" 2>&1 &&
        cmake --build "$cache/build/box2d" >>"$cache/build-box2d.log" 2>&1 &&
        cmake --install "$cache/build/box2d" >>"$cache/build-box2d.log" 2>&1 ||
        { tail -30 "$cache/build-box2d.log" >&2; fail "Box2D did not build for the web (log: $cache/build-box2d.log)"; }
fi

# SQLite: its one-file form made from the source tree, compiled without threads.
if [ ! -f "$cache/sqlite3/lib/libsqlite3.a" ]; then
    fetch_source "$sqlite_source"
    echo "building SQLite for the web (once, into $cache)" >&2
    rm -rf "$cache/build/sqlite3" && mkdir -p "$cache/build/sqlite3" "$cache/sqlite3/include" "$cache/sqlite3/lib"
    (cd "$cache/build/sqlite3" && "$cache/src/$sqlite_source/configure" -q &&
        make sqlite3.c &&
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
            -c sqlite3.c -o sqlite3.o &&
        emar rcs "$cache/sqlite3/lib/libsqlite3.a" sqlite3.o &&
        cp sqlite3.h "$cache/sqlite3/include/") >"$cache/build-sqlite3.log" 2>&1 ||
        { tail -30 "$cache/build-sqlite3.log" >&2; fail "SQLite did not build for the web (log: $cache/build-sqlite3.log)"; }
fi

# GoogleTest for the platform's own tests under node, from Debian's googletest sources.
if [ ! -f "$cache/gtest/lib/libgtest.a" ]; then
    echo "building GoogleTest for the web (once, into $cache)" >&2
    rm -rf "$cache/build/gtest"
    emcmake cmake -S /usr/src/googletest -B "$cache/build/gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fwasm-exceptions \
        -DCMAKE_INSTALL_PREFIX="$cache/gtest" >"$cache/build-gtest.log" 2>&1 &&
        cmake --build "$cache/build/gtest" >>"$cache/build-gtest.log" 2>&1 &&
        cmake --install "$cache/build/gtest" >>"$cache/build-gtest.log" 2>&1 ||
        { tail -30 "$cache/build-gtest.log" >&2; fail "GoogleTest did not build for the web (log: $cache/build-gtest.log)"; }
fi

# nlohmann-json and stb_image are header-only: their Debian headers, without the rest of
# /usr/include.
mkdir -p "$cache/json/include" "$cache/stb/include"
ln -sfn /usr/include/nlohmann "$cache/json/include/nlohmann"
ln -sfn /usr/include/stb "$cache/stb/include/stb"

dir=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOOPDROP_WEB_DEPS="$cache" \
    >/dev/null
cmake --build "$dir" -j "${HOOPDROP_JOBS:-$(nproc)}"
bash scripts/web-site-extras.sh "$dir/site"
echo "hoopdrop: the site is in $dir/site/ (copy it to any static web host)" >&2

if [ "$serve" -eq 1 ]; then
    echo "hoopdrop: serving $dir/site at http://127.0.0.1:8080/"
    exec /usr/bin/python3 -m http.server 8080 --bind 127.0.0.1 --directory "$dir/site"
fi
