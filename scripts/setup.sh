# Shared by ./play and ./test: installs the Debian packages the build needs when any is missing.
# Sourced, not run.

CINEMA_PACKAGES=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev ccache pkg-config
  libsdl2-dev libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libgles2
  libglm-dev nlohmann-json3-dev libsqlite3-dev libimgui-dev libstb-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
)

cinema_install_packages() {
  local missing=()
  for package in "${CINEMA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ccache keeps rebuilds cheap across clones; its folder lives beside the user's other caches. Paths
# are hashed relative to the clone and its folder is not hashed, so a fresh clone elsewhere (CI)
# finds what an earlier clone compiled.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cinema-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd -P)}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}

# CINEMA_JOBS caps the build's and the tests' parallelism on a machine shared by several builds.
cinema_jobs() {
  echo "${CINEMA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}
