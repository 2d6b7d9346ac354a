# The browser build's tools and libraries, all from Debian: emscripten and Chromium as packages, and
# SDL2 and SQLite built for WebAssembly from Debian's source packages, stb's implementations from its
# headers. The libraries are built once into a folder under the user's cache, named after the versions
# that went into it, so every clone on the machine shares it and a new version builds afresh.
# Sourced by ./web after scripts/setup.sh, not run.

CINEMA_WEB_PACKAGES=(emscripten chromium python3 tcl make dpkg-dev xz-utils)
CINEMA_WEB_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Debian's emscripten only works offline with its own frozen cache, which EM_CACHE would replace; its
# optimiser loads Debian's node modules, which another node on the PATH does not look for.
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cinema_web_root() {
  [[ $(id -u) -ne 0 ]] && echo sudo
}

cinema_web_install_packages() {
  local missing=()
  for package in "${CINEMA_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=($(cinema_web_root))
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# `apt-get source` needs deb-src lines: the same mirrors, suites and keyring as the machine's own.
CINEMA_WEB_SOURCES=/etc/apt/sources.list.d/cinema-web-src.sources

cinema_web_enable_sources() {
  [[ -s $CINEMA_WEB_SOURCES || -s ${CINEMA_WEB_SOURCES%.sources}.list ]] && return 0
  local sudo=($(cinema_web_root))
  local lines=""
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    lines+=$(sed 's/^Types:.*/Types: deb-src/' "$file")$'\n\n'
  done
  if [[ -z $lines && -f /etc/apt/sources.list ]]; then
    # The one-line format: each "deb" line becomes its "deb-src" twin.
    lines=$(awk '$1 == "deb" {$1 = "deb-src"; print}' /etc/apt/sources.list)
    [[ -n $lines ]] && CINEMA_WEB_SOURCES=/etc/apt/sources.list.d/cinema-web-src.list
  fi
  [[ -n $lines ]] || { echo "web: no Debian source list to copy for deb-src" >&2; return 1; }
  echo "Adding deb-src lines for the source packages ($CINEMA_WEB_SOURCES)"
  echo "$lines" | "${sudo[@]}" tee "$CINEMA_WEB_SOURCES" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# The version of the source package an installed package was built from.
cinema_web_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# The cache folder of this set of versions; the libraries and headers go to its `prefix`.
cinema_web_deps_dir() {
  local key
  key="emscripten-$(cinema_web_version emscripten)_sdl2-$(cinema_web_version libsdl2-dev)"
  key+="_sqlite3-$(cinema_web_version libsqlite3-dev)_stb-$(cinema_web_version libstb-dev)"
  key+="_glm-$(cinema_web_version libglm-dev)_json-$(cinema_web_version nlohmann-json3-dev)"
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/cinema-web/${key//[^A-Za-z0-9._-]/_}"
}

# Builds what is missing into the cache folder and prints its prefix.
cinema_web_dependencies() {
  local dir prefix
  dir=$(cinema_web_deps_dir)
  prefix=$dir/prefix
  if [[ -f $dir/complete ]]; then
    echo "$prefix"
    return 0
  fi
  cinema_web_enable_sources >&2 || return 1
  local jobs work
  jobs=$(cinema_jobs)
  work=$dir/work
  rm -rf "$dir"
  mkdir -p "$work" "$prefix/include" "$prefix/lib"
  echo "Building SDL2, SQLite and stb for the browser once, into $dir" >&2
  (
    set -euo pipefail
    cd "$work"
    # The versions that the desktop build uses, so both builds run the same libraries.
    apt-get source -qq --download-only "libsdl2=$(cinema_web_version libsdl2-dev)" \
      "sqlite3=$(cinema_web_version libsqlite3-dev)"
    dpkg-source -x ./libsdl2_*.dsc sdl2
    dpkg-source -x ./sqlite3_*.dsc sqlite3

    # SDL2's own CMake, static; what the game does not use stays out of the page.
    emcmake cmake -S sdl2 -B sdl2-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
      -DSDL_POWER=OFF
    cmake --build sdl2-build -j"$jobs"
    cmake --install sdl2-build

    # The amalgamation, for a browser that runs the game on one thread.
    mkdir sqlite3-build
    (cd sqlite3-build && ../sqlite3/configure --disable-tcl && make sqlite3.c)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3-build/sqlite3.c -o sqlite3.o
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3-build/sqlite3.h sqlite3-build/sqlite3ext.h "$prefix/include/"

    # stb and the other header-only libraries come from the installed -dev packages.
    cp -r /usr/include/stb /usr/include/glm /usr/include/nlohmann "$prefix/include/"
    emcc -O2 -I"$prefix/include/stb" -c "$CINEMA_WEB_SCRIPTS/stb.c" -o stb.o
    emar rcs "$prefix/lib/libstb.a" stb.o
  ) >"$dir/build.log" 2>&1 || {
    echo "web: building the libraries failed; the last lines of $dir/build.log:" >&2
    tail -n 30 "$dir/build.log" >&2
    return 1
  }
  rm -rf "$work"
  touch "$dir/complete"
  echo "$prefix"
}
