# Shared by scripts/play, scripts/test and .ci/run (sourced, not run).

BM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)

bm_say() { printf '==> %s\n' "$*" >&2; }

# bm_configure DIR [CMAKE_ARGS...]
# Configures DIR once; after that ninja re-runs CMake by itself whenever a CMake file changes,
# so an existing build folder is only built, never configured from scratch again.
bm_configure() {
  local dir=$1
  shift
  if [[ -f "$dir/build.ninja" ]]; then
    return 0
  fi
  bm_say "configuring $dir"
  cmake -S "$BM_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# bm_build DIR [TARGETS...]  (an incremental ninja build; ninja picks nproc+2 jobs)
bm_build() {
  local dir=$1
  shift
  bm_say "building $dir${*:+ ($*)}"
  ninja -C "$dir" "$@"
}

bm_jobs() { nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2; }
