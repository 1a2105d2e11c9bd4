# SPDX-License-Identifier: MIT
# Mount, network and process namespaces of the test's own, for compositors whose XWayland
# takes the first free display: in a /tmp of its own it meets no other test's X server, with a
# network of its own its abstract socket cannot either, and everything started inside ends
# with the test.
# Usage, first thing in the test script, with the tools it needs in X_NS_TOOLS:
#   x_in_own_namespaces "$0" "$@"
# Outside the namespaces it skips (exit 77) when they or a tool cannot be had, else starts the
# script again inside them; inside it gives the script its own /tmp and returns.
x_in_own_namespaces() {
  local script=$1 tool
  shift
  if [ -z "${JOVIK_OWN_NAMESPACES:-}" ]; then
    if [ "$(id -u)" != 0 ]; then
      echo "SKIP: the compositor's namespaces need root (CI runs as root)" >&2
      exit 77
    fi
    for tool in unshare "${X_NS_TOOLS[@]}"; do
      command -v "$tool" >/dev/null 2>&1 ||
        { echo "SKIP: missing tool: $tool (see scripts/install-deps.sh)" >&2; exit 77; }
    done
    if ! unshare --mount --net --pid --fork --kill-child --mount-proc true 2>/dev/null; then
      echo "SKIP: this machine gives no mount, network and process namespaces (unshare)" >&2
      exit 77
    fi
    exec env JOVIK_OWN_NAMESPACES=1 unshare --mount --net --pid --fork --kill-child \
      --mount-proc bash "$script" "$@"
  fi
  x__private_tmp "$script" "$@" || { echo "FAIL: no private /tmp" >&2; exit 1; }
}

# A /tmp of the test's own. The checkout or the build may live below /tmp itself (a CI clone
# does), so the first folder below /tmp of each path given stays reachable where it was.
x__private_tmp() {
  local host p top
  # The old /tmp stays open through this descriptor once the new one covers it.
  exec {host}</tmp || return 1
  mount -t tmpfs -o mode=1777 tmpfs /tmp || return 1
  for p in "$@"; do
    p=$(realpath -m "$p")
    case $p in /tmp/?*) ;; *) continue ;; esac
    top=${p#/tmp/}
    top=${top%%/*}
    mountpoint -q "/tmp/$top" && continue
    mkdir -p "/tmp/$top" || return 1
    # Without --no-canonicalize mount would resolve the descriptor's link to "/tmp" again, the
    # new one.
    mount --no-canonicalize --bind "/proc/self/fd/$host/$top" "/tmp/$top" || return 1
  done
  exec {host}<&-
}
