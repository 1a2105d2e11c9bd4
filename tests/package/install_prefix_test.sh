#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake --install into prefixes whose paths need quoting in a desktop entry (blanks, a dollar,
# double and single quotes, a percent sign): every file lands under the prefix, the entry
# validates, its Exec key read back by the desktop entry rules names the installed program,
# and the program started that way from another folder computes, shows its help text and
# keeps its settings beside itself (its folder is the user's), not under ~/.config.
# Usage: install_prefix_test.sh CMAKE BUILD_FOLDER
set -u
[ $# -eq 2 ] || { echo "usage: $0 CMAKE BUILD_FOLDER" >&2; exit 2; }
cmake=$1 build=$2
X_SESSION_LIMIT=180
# shellcheck source-path=SCRIPTDIR source=../e2e/x_session.sh
source "$(dirname "$0")/../e2e/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=installed_session.sh
source "$(dirname "$0")/installed_session.sh"
x_require_tools desktop-file-validate import convert

# exec_argv VALUE: splits an Exec value as a launcher does into EXEC_ARGV: first the value's
# escapes (\s \n \t \r \\), then arguments split at blanks outside double quotes, in which a
# backslash takes the next character literally; then %% is a literal %.
exec_argv() {
  local value=$1 plain="" i c
  for ((i = 0; i < ${#value}; i++)); do
    c=${value:i:1}
    if [ "$c" = '\' ]; then
      i=$((i + 1))
      case ${value:i:1} in
        s) c=' ' ;; n) c=$'\n' ;; t) c=$'\t' ;; r) c=$'\r' ;; '\') c='\' ;;
        *) return 1 ;;
      esac
    fi
    plain+=$c
  done
  EXEC_ARGV=()
  local arg="" quoted=0 started=0
  for ((i = 0; i < ${#plain}; i++)); do
    c=${plain:i:1}
    if ((quoted)); then
      if [ "$c" = '"' ]; then
        quoted=0
      elif [ "$c" = '\' ]; then
        i=$((i + 1))
        c=${plain:i:1}
        [[ $c == [\"\`\$\\] ]] || return 1
        arg+=$c
      else
        # Inside quotes, ` and $ must have their backslash.
        [[ $c == [\`\$] ]] && return 1
        arg+=$c
      fi
    elif [ "$c" = '"' ]; then
      quoted=1 started=1
    elif [ "$c" = ' ' ]; then
      ((started)) && EXEC_ARGV+=("${arg//%%/%}")
      arg="" started=0
    else
      # Outside quotes, reserved characters are not allowed.
      [[ $c == [\'\\\>\<~\|\&\;\$\*\?\#\(\)\`] ]] && return 1
      arg+=$c started=1
    fi
  done
  ((quoted)) && return 1
  ((started)) && EXEC_ARGV+=("${arg//%%/%}")
  return 0
}

x_session_start_x
p_dirs "$X_TMP/cwd" "$X_TMP/home"
# name | prefix below the session's folder
cases=(
  "blanks|my apps/Jovik Prefix"
  "shell characters|cost \$HOME \"quoted\" it's 100%"
)
files=(bin/jovik share/jovik/jvhel.dat share/applications/jovik.desktop
  share/metainfo/jovik.metainfo.xml share/man/man1/jovik.1
  share/icons/hicolor/scalable/apps/jovik.svg)
for size in 16 22 24 32 48 64 128 256; do files+=("share/icons/hicolor/${size}x$size/apps/jovik.png"); done

for c in "${cases[@]}"; do
  IFS='|' read -r name sub <<<"$c"
  prefix=$X_TMP/$sub
  "$cmake" --install "$build" --prefix "$prefix" >"$X_TMP/install.log" 2>&1 ||
    { cat "$X_TMP/install.log" >&2; x_fail "$name: cmake --install failed"; }
  for f in "${files[@]}"; do [ -f "$prefix/$f" ] || x_fail "$name: no $f under the prefix"; done
  entry=$prefix/share/applications/jovik.desktop
  out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] ||
    x_fail "$name: desktop-file-validate: $out"
  value=$(sed -n 's/^Exec=//p' "$entry")
  exec_argv "$value" || x_fail "$name: Exec=$value is not quoted as a desktop entry needs"
  [ ${#EXEC_ARGV[@]} = 1 ] && [ "${EXEC_ARGV[0]}" = "$prefix/bin/jovik" ] ||
    x_fail "$name: Exec=$value reads as $(printf '[%s] ' "${EXEC_ARGV[@]}"), not [$prefix/bin/jovik]"
  echo "ok: $name: installed under the prefix, Exec=$value names the program"

  p_start "$X_TMP/cwd" "$X_TMP/home" -- "${EXEC_ARGV[@]}"
  p_calculate "$name"
  p_expect_help_text "$name: started from another folder"
  x_close_jovik
  [ -f "$prefix/bin/Jovik.ini" ] || x_fail "$name: no Jovik.ini beside the program"
  [ -e "$X_TMP/home/.config/jovik" ] && x_fail "$name: settings went into ~/.config/jovik"
  echo "ok: $name: the program from its entry computes, shows help, keeps its settings beside it"
done
echo "PASS: installs into prefixes that need quoting work from their desktop entries"
