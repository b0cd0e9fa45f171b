#!/usr/bin/env bash
# Builds the libraries of the web version for Emscripten from Debian's own source packages into a
# cached prefix (static libraries), once per machine. Prints the prefix on its last line.
# Emscripten's ports download from the internet, which our machines cannot reach: never use them.
set -euo pipefail
cache="${SKEW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skewpoise-web}"
prefix="$cache/prefix"
stamp="$prefix/.complete-2"
if [ -f "$stamp" ]; then echo "$prefix"; exit 0; fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
need=()
for package in emscripten dpkg-dev nodejs tcl gcc make; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || need+=("$package")
done
# Source packages need a deb-src entry: the machine's own Debian entry with its type changed.
sources=/etc/apt/sources.list.d/skewpoise-deb-src.sources
if [ ! -f "$sources" ]; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    | $sudo tee "$sources" >/dev/null
  $sudo apt-get update -q >&2
fi
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${need[@]}" >&2
fi

export NODE_PATH=/usr/share/nodejs
src="$cache/src"
build="$cache/build"
mkdir -p "$src" "$build" "$prefix"
jobs=$(nproc)

fetch() {  # fetch <source package> <directory glob>: unpacked source directory on stdout
  local dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -q --download-only "$1" >&2 && dpkg-source -x --no-check ./"$1"_*.dsc >&2) \
      || (cd "$src" && apt-get source -q "$1" >&2)
    dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -1)
  fi
  [ -n "$dir" ] || { echo "web-deps: no source of $1" >&2; exit 1; }
  echo "$dir"
}

cmake_lib() {  # cmake_lib <name> <source dir> <flags...>
  local name=$1 dir=$2; shift 2
  echo "web-deps: building $name" >&2
  emcmake cmake -S "$dir" -B "$build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >&2
  cmake --build "$build/$name" -j "$jobs" >&2
  cmake --install "$build/$name" >&2
}

cmake_lib sdl2 "$(fetch libsdl2 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(fetch freetype 'freetype-2*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(fetch libsdl2-ttf 'libsdl2-ttf-2*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_image "$(fetch libsdl2-image 'libsdl2-image-2*')" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF
cmake_lib sdl2_mixer "$(fetch libsdl2-mixer 'libsdl2-mixer-2*')" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_SAMPLES=OFF
cmake_lib box2d "$(fetch box2d 'box2d-2*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

# SQLite: Debian's source package carries the amalgamation.
sqlite_dir=$(fetch sqlite3 'sqlite3-3*')
echo "web-deps: building sqlite3" >&2
mkdir -p "$build/sqlite3" "$prefix/include" "$prefix/lib"
amalgamation=$(find "$sqlite_dir" "$build/sqlite3" -name sqlite3.c -size +1M | head -1)
if [ -z "$amalgamation" ]; then
  # The source package holds the separate sources: the amalgamation is made by its own build (needs tclsh).
  (cd "$build/sqlite3" && "$sqlite_dir/configure" -q --disable-tcl >&2 && make -s sqlite3.c >&2)
  amalgamation="$build/sqlite3/sqlite3.c"
fi
# One connection in one page: exclusive locking keeps the WAL index in memory, where no shared
# memory exists.
emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -c "$amalgamation" -o "$build/sqlite3/sqlite3-wasm.o"
emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3/sqlite3-wasm.o"
cp "$(dirname "$amalgamation")/sqlite3.h" "$prefix/include/"

touch "$stamp"
echo "$prefix"
