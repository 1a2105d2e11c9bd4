#!/bin/bash
# SPDX-License-Identifier: MIT
# The folders of src/ and which of them each may include from: a graph without cycles, so a
# folder can be understood, changed and tested with only the folders below it. Reads every
# #include "folder/..." under the given source folder, prints the graph it finds and fails on
# an include the graph below does not allow, on a Qt header in a folder that must stay plain
# C++, and on a folder of src/ that has no row here.
#   tests/layers_test.sh src
set -u
src=${1:?usage: layers_test.sh SOURCE_FOLDER}

# Lowest first; each folder may include from the folders named after it (and from itself).
layers=(
  "core:"
  "units:"
  "keys: core"
  "platform:"
  "placement: platform units"
  "widgets: keys units"
  "settings: keys platform units widgets"
  "tools: core placement platform settings units"
  "mainwin: core keys placement platform settings units widgets"
  "app: core keys mainwin placement platform settings tools units widgets"
)
# Plain C++: their CMake targets do not link Qt, and no file of theirs includes a Qt header.
plain=(core units keys)

declare -A allowed=()
order=()
failed=0
for row in "${layers[@]}"; do
  folder=${row%%:*}
  below=${row#*:}
  # Each folder may include only from folders listed before it: the graph has no cycle.
  for other in $below; do
    if [[ -z ${allowed[$other]+set} ]]; then
      echo "graph: $folder may include $other, which is not listed before it" >&2
      failed=1
    fi
  done
  allowed[$folder]=" $below "
  order+=("$folder")
done

for dir in "$src"/*/; do
  folder=$(basename "$dir")
  if [[ -z ${allowed[$folder]+set} ]]; then
    echo "src/$folder/ has no row in the folder graph of $0" >&2
    failed=1
  fi
done

declare -A found=()
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  from=${file#"$src"/}
  from=${from%%/*}
  to=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/' <<<"$text")
  [[ $to == "$from" ]] && continue
  found[$from]+=" $to"
  if [[ ${allowed[$from]-} != *" $to "* ]]; then
    echo "${file}:${line}: $from may not include from $to: $text" >&2
    failed=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$src" \
           --include='*.h' --include='*.cpp')

for folder in "${plain[@]}"; do
  for other in ${allowed[$folder]}; do
    if [[ " ${plain[*]} " != *" $other "* ]]; then
      echo "graph: the plain folder $folder may not include from $other, which uses Qt" >&2
      failed=1
    fi
  done
  [[ -d $src/$folder ]] || continue
  if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|qt)' "$src/$folder" >&2; then
    echo "src/$folder/ is plain C++: the Qt headers above are not for it" >&2
    failed=1
  fi
done

echo "The folders of src/ and what they include from:"
for folder in "${order[@]}"; do
  [[ -d $src/$folder ]] || continue
  deps=$(tr ' ' '\n' <<<"${found[$folder]-}" | sed '/^$/d' | sort -u | tr '\n' ' ')
  deps=${deps% }
  printf '  %-9s -> %s\n' "$folder" "${deps:-(nothing)}"
done
exit $failed
