# SPDX-License-Identifier: MIT
# A /tmp of the test's own, inside its mount namespace, for compositors whose XWayland takes
# the first free display of /tmp. The checkout or the build may live below /tmp itself (a CI
# clone does), so the first folder below /tmp of each path given stays reachable where it was.
# Usage, inside the namespace and before anything else below /tmp is opened:
#   x_private_tmp PATH...
x_private_tmp() {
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
