# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The tables, results.md and the chart of bench/compare/run_compare.sh, which sources this file
# and calls compare_report once every figure is in its results file. Reads the caller's
# settings: results, work, out, root, chart, runs, programs, latency_programs, latency_keys,
# stroke_keys, key_delay, key_runs, burst_runs, paste_runs.
# shellcheck disable=SC2154  # those are the caller's

compare_report() {
  vals() {  # vals KIND PROGRAM KEY: one value a line
    awk -v kd="kind=$1" -v p="program=$2" -v k="$3" '$1 == kd && $2 == p { for (i = 3; i <= NF; i++) {
      n = index($i, "="); if (substr($i, 1, n - 1) == k) print substr($i, n + 1) } }' "$results"
  }
  median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2];
    else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  med() { vals "$@" | median; }
  range() { vals "$@" | sort -g | awk -v d="${4:-1}" -v f="${5:-%.1f}" 'NR == 1 { lo = $1 } { hi = $1 }
    END { printf f "–" f, lo / d, hi / d }'; }
  paste_extra() {  # paste_extra PROGRAM after|peak: MiB over the VmRSS before the paste, a line a run
    awk -v p="program=$1" -v which="$2" '$1 == "kind=paste" && $2 == p { delete f
      for (i = 3; i <= NF; i++) { n = index($i, "="); f[substr($i, 1, n - 1)] = substr($i, n + 1) }
      v = which == "after" ? f["rss_after_kib"] : f["peak_kib"]; print (v - f["rss_before_kib"]) / 1024 }' "$results"
  }
  paired() {  # paired KEY: median over the runs of jovik's figure over the minimal window's
    awk -v k="$1" '$1 == "kind=startup" { split($2, p, "="); split($3, r, "=");
      for (i = 4; i <= NF; i++) { n = index($i, "="); if (substr($i, 1, n - 1) == k) v[p[2], r[2]] = substr($i, n + 1) } }
      END { for (key in v) { split(key, pr, SUBSEP);
        if (pr[1] == "jovik" && v["minimal_qt_window", pr[2]] > 0) print v[key] / v["minimal_qt_window", pr[2]] } }' \
      "$results" | median
  }
  calc() { awk "BEGIN { printf \"$1\", $2 }"; }
  keylat_q() {  # keylat_q PROGRAM Q: quantile Q (nearest rank) of all its key-to-repaint times
    vals latency "$1" all_ms | tr ',' '\n' | sort -g | awk -v q="$2" '{ v[NR] = $1 } END {
      r = int(q * NR + 0.999999); if (r < 1) r = 1; if (r > NR) r = NR; print v[r] }'
  }
  verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo "**missed**"; fi; }

  stamp="$(date -u '+%Y-%m-%d %H:%M UTC')"
  tree="$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?')"
  git -C "$root" diff --quiet HEAD -- src CMakeLists.txt 2>/dev/null || tree="$tree with uncommitted changes in src"
  cpu_model="$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
  qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | cut -d+ -f1)"
  gcalc_version="$(dpkg-query -W -f='${Version}' galculator)"
  scrunch_version="$(dpkg-query -W -f='${Version}' speedcrunch)"

  table="$work/table.md"
  {
    echo "$stamp, tree \`$tree\`, $(nproc) vCPUs ($cpu_model), Xvfb + openbox, Qt $qt_version," \
      "galculator $gcalc_version (GTK 3), speedcrunch $scrunch_version (Qt 5)."
    echo
    echo "### Start-up to the first mapped window and idle memory ($runs starts each, medians)"
    echo
    echo "| program | start-up (ms) | range | first paint (ms) | range | CPU by the map (ms) | VmRSS idle (MiB) | range | RssAnon (MiB) | RssFile (MiB) | start-up ÷ minimal | first paint ÷ minimal | VmRSS ÷ minimal | start-up ÷ jovik | VmRSS ÷ jovik |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
    m_ms="$(med startup minimal_qt_window map_ms)"; m_rss="$(med startup minimal_qt_window rss_kib)"
    m_paint="$(med startup minimal_qt_window paint_ms)"
    j_ms="$(med startup jovik map_ms)"; j_rss="$(med startup jovik rss_kib)"
    j_paint="$(med startup jovik paint_ms)"
    chart_args=()
    for name in "${programs[@]}"; do
      ms="$(med startup "$name" map_ms)"; rss="$(med startup "$name" rss_kib)"
      paint="$(med startup "$name" paint_ms)"
      printf '| %s | %.1f | %s | %.1f | %s | %.1f | %.1f | %s | %.1f | %.1f | %.2fx | %.2fx | %.2fx | %.2fx | %.2fx |\n' \
        "$name" "$ms" "$(range startup "$name" map_ms)" "$paint" "$(range startup "$name" paint_ms)" \
        "$(med startup "$name" cpu_ms)" \
        "$(calc %.3f "$rss / 1024")" "$(range startup "$name" rss_kib 1024)" \
        "$(calc %.3f "$(med startup "$name" anon_kib) / 1024")" \
        "$(calc %.3f "$(med startup "$name" file_kib) / 1024")" \
        "$(calc %.4f "$ms / $m_ms")" "$(calc %.4f "$paint / $m_paint")" "$(calc %.4f "$rss / $m_rss")" \
        "$(calc %.4f "$ms / $j_ms")" "$(calc %.4f "$rss / $j_rss")"
      chart_args+=("$name:$(calc %.1f "$ms"):$(calc %.2f "$rss / 1024")")
    done
    printf '\nFirst paint: the first DAMAGE on the program'"'"'s client window (-1: none within the time-out).'
    printf ' Median of the per-run ratios jovik ÷ minimal_qt_window (both started in the same run):'
    printf ' start-up %.2fx, first paint %.2fx, VmRSS %.2fx.\n' "$(paired map_ms)" "$(paired paint_ms)" \
      "$(paired rss_kib)"
    echo
    echo "### Key to repaint: an XTEST digit to the first DAMAGE of the window ($latency_keys digits each, from idle)"
    echo
    echo "| program | p50 (ms) | p90 (ms) | p99 (ms) | max (ms) | no repaint | p50 ÷ minimal | p99 ÷ minimal |"
    echo "|---|---|---|---|---|---|---|---|"
    m_p50="$(keylat_q minimal_keys_window 0.5)"; m_p99="$(keylat_q minimal_keys_window 0.99)"
    for name in "${latency_programs[@]}"; do
      p50="$(keylat_q "$name" 0.5)"; p99="$(keylat_q "$name" 0.99)"
      printf '| %s | %.2f | %.2f | %.2f | %.2f | %s | %.2fx | %.2fx |\n' "$name" "$p50" \
        "$(keylat_q "$name" 0.9)" "$p99" "$(keylat_q "$name" 1)" \
        "$(vals latency "$name" missed | awk '{ n += $1 } END { print n + 0 }')" \
        "$(calc %.4f "$p50 / $m_p50")" "$(calc %.4f "$p99 / $m_p99")"
    done
    round_p50() {  # round_p50 PROGRAM: "RUN P50" for each of its rounds
      awk -v p="program=$1" '$1 == "kind=latency" && $2 == p { split($3, r, "=");
        for (i = 4; i <= NF; i++) if (index($i, "all_ms=") == 1) print r[2], substr($i, 8) }' "$results" |
        while read -r run all; do
          echo "$run $(tr ',' '\n' <<<"$all" | median)"
        done
    }
    per_round="$(join <(round_p50 jovik | sort) <(round_p50 minimal_keys_window | sort) |
      awk '{ printf "%.2f\n", $2 / $3 }')"
    printf '\nEach round started every program afresh, one after the other. jovik ÷ minimal_keys_window'
    printf ' at p50 round by round: %s; their median %.2fx.\n' "$(sort -g <<<"$per_round" | paste -sd' ')" \
      "$(median <<<"$per_round")"
    echo
    echo "### CPU time per key stroke (${#stroke_keys[@]} strokes typed by xdotool, $key_delay ms apart, $key_runs runs each, medians)"
    echo
    j_key="$(vals keys jovik cpu_ms | median)"; m_key="$(vals keys minimal_keys_window cpu_ms | median)"
    j_tick="$(vals keys jovik tick_cpu_ms | median)"; m_tick="$(vals keys minimal_keys_window tick_cpu_ms | median)"
    n_keys=${#stroke_keys[@]}
    echo "| figure | jovik | minimal_keys_window | ratio |"
    echo "|---|---|---|---|"
    printf '| CPU per stroke, process clock (µs) | %.1f | %.1f | %.2fx |\n' \
      "$(calc %.3f "$j_key * 1000 / $n_keys")" "$(calc %.3f "$m_key * 1000 / $n_keys")" "$(calc %.4f "$j_key / $m_key")"
    printf '| CPU per stroke, utime+stime ticks (µs) | %.0f | %.0f | %.2fx |\n' \
      "$(calc %.1f "$j_tick * 1000 / $n_keys")" "$(calc %.1f "$m_tick * 1000 / $n_keys")" \
      "$(calc %.4f "$j_tick / ($m_tick > 0 ? $m_tick : 1)")"
    printf '| CPU for all strokes, per run (ms) | %s | %s | |\n' \
      "$(vals keys jovik cpu_ms | paste -sd' ')" "$(vals keys minimal_keys_window cpu_ms | paste -sd' ')"
    printf '| typing time, per run (ms) | %s | %s | |\n' \
      "$(vals keys jovik type_ms | paste -sd' ')" "$(vals keys minimal_keys_window type_ms | paste -sd' ')"
    echo
    echo "### One XTEST burst: 1000 × (\"1\", keypad plus), Return, Ctrl+C ($burst_runs runs each)"
    echo
    echo "| program | run | strokes | sent in (ms) | busy until (ms) | CPU (ms) | CPU per stroke (µs) | CLIPBOARD after | PRIMARY after |"
    echo "|---|---|---|---|---|---|---|---|---|"
    awk '$1 == "kind=burst" { for (i = 2; i <= NF; i++) { n = index($i, "="); f[substr($i, 1, n - 1)] = substr($i, n + 1) }
      printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", f["program"], f["run"], f["strokes"],
        f["sent_ms"], f["busy_ms"], f["cpu_ms"], f["cpu_us_per_stroke"], f["clipboard"], f["primary"] }' "$results" |
      sort -t'|' -k2,2 -k3,3n
    echo
    echo "### Paste of 10,000,000 digits by Ctrl+V ($paste_runs runs each, medians)"
    echo
    echo "| figure | jovik | minimal_keys_window | goal (jovik) |"
    echo "|---|---|---|---|"
    for k in repaint_ms busy_ms; do
      jv="$(med paste jovik "$k")"
      label="key to next repaint (ms)"; [[ "$k" == busy_ms ]] && label="key to last CPU use (ms)"
      printf '| %s | %.1f (%s) | %.1f (%s) | %s |\n' "$label" "$jv" "$(range paste jovik "$k")" \
        "$(med paste minimal_keys_window "$k")" "$(range paste minimal_keys_window "$k")" \
        "under 100 ms: $(verdict "$jv < 100")"
    done
    printf '| CPU of the program (ms) | %.1f | %.1f | |\n' "$(med paste jovik cpu_ms)" "$(med paste minimal_keys_window cpu_ms)"
    printf '| CPU of xclip, of Xvfb (ms) | %.1f, %.1f | %.1f, %.1f | |\n' \
      "$(med paste jovik other1_cpu_ms)" "$(med paste jovik other2_cpu_ms)" \
      "$(med paste minimal_keys_window other1_cpu_ms)" "$(med paste minimal_keys_window other2_cpu_ms)"
    for k in after peak; do
      label="VmRSS after − before (MiB)"; [[ "$k" == peak ]] && label="peak VmRSS − before (MiB)"
      jv="$(paste_extra jovik "$k" | median)"
      printf '| %s | %.1f | %.1f | %s |\n' "$label" "$jv" "$(paste_extra minimal_keys_window "$k" | median)" \
        "under 30 MiB: $(verdict "$jv < 30")"
    done
    shown() { vals paste "$1" entry | sort | uniq -c | awk '{ printf("%s%s (%d×)", (NR > 1 ? ", " : ""), $2, $1) }'; }
    printf '| what it shows after the paste (jovik: Enter, Ctrl+C) | %s | %s | |\n' "$(shown jovik)" \
      "$(shown minimal_keys_window | tr _ ' ')"
    echo
    echo "### Goals"
    echo
    g_ms="$(med startup galculator map_ms)"; s_ms="$(med startup speedcrunch map_ms)"
    g_rss="$(med startup galculator rss_kib)"; s_rss="$(med startup speedcrunch rss_kib)"
    j_burst_ok="$(vals burst jovik clipboard | grep -cx 1000 || true)"
    echo "| goal | figure | verdict |"
    echo "|---|---|---|"
    printf '| start-up faster than galculator and speedcrunch | %.1f ms against %.1f and %.1f ms | %s |\n' \
      "$j_ms" "$g_ms" "$s_ms" "$(verdict "$j_ms < $g_ms && $j_ms < $s_ms")"
    printf '| less memory than galculator and speedcrunch | %.1f MiB against %.1f and %.1f MiB | %s |\n' \
      "$(calc %.3f "$j_rss / 1024")" "$(calc %.3f "$g_rss / 1024")" "$(calc %.3f "$s_rss / 1024")" \
      "$(verdict "$j_rss < $g_rss && $j_rss < $s_rss")"
    printf '| start-up within 1.15x of the minimal Qt window | %.2fx | %s |\n' "$(calc %.4f "$j_ms / $m_ms")" \
      "$(verdict "$j_ms / $m_ms <= 1.15")"
    printf '| memory, with the help file, within 1.03x of the minimal Qt window | %.2fx | %s |\n' \
      "$(calc %.4f "$j_rss / $m_rss")" "$(verdict "$j_rss / $m_rss <= 1.03")"
    printf '| first paint at or below 1.0x of the minimal Qt window | %.2fx | %s |\n' \
      "$(calc %.4f "$j_paint / $m_paint")" "$(verdict "$j_paint / $m_paint <= 1.0")"
    j_p50="$(keylat_q jovik 0.5)"
    printf '| key to repaint (p50) at or below 1.0x of the minimal Qt window | %.2fx | %s |\n' \
      "$(calc %.4f "$j_p50 / $m_p50")" "$(verdict "$j_p50 / $m_p50 <= 1.0")"
    printf '| CPU per key stroke within 1.2x of the minimal Qt window | %.2fx | %s |\n' \
      "$(calc %.4f "$j_key / $m_key")" "$(verdict "$j_key / $m_key <= 1.2")"
    printf '| no key of the burst dropped (CLIPBOARD "1000") | %s of %s runs | %s |\n' "$j_burst_ok" "$burst_runs" \
      "$(verdict "$j_burst_ok == $burst_runs")"
    jp="$(med paste jovik repaint_ms)"; jb="$(med paste jovik busy_ms)"
    printf '| paste of 10 MB under 0.1 s | %.1f ms to the repaint, %.1f ms to the last CPU use | %s |\n' \
      "$jp" "$jb" "$(verdict "$jp < 100 && $jb < 100")"
    jx="$(paste_extra jovik peak | median)"
    printf '| paste of 10 MB under 30 MiB extra | %.1f MiB at the peak | %s |\n' "$jx" "$(verdict "$jx < 30")"
  } >"$table"
  cat "$table"

  if [[ -s "$work/programs.log" ]]; then
    echo
    echo "messages from the programs (most frequent first):"
    sed "s|$work/start-[0-9]*|START|g" "$work/programs.log" | sort | uniq -c | sort -rn | head -n 8
  fi

  mkdir -p "$out"
  mkdir -m 700 "$work/chart-runtime"
  XDG_RUNTIME_DIR="$work/chart-runtime" QT_QPA_PLATFORM=offscreen "$chart" "$out/startup_memory.png" \
    "Start-up and idle memory, medians of $runs starts, $stamp" "${chart_args[@]}"
  {
    echo "# Jovik beside a minimal Qt window, galculator and speedcrunch"
    echo
    echo "Written by \`bench/compare/run_compare.sh -n $runs\` (see README.md here for the method)."
    echo
    cat "$table"
    echo
    echo "![start-up and memory](startup_memory.png)"
  } >"$out/results.md"
  log "wrote $out/results.md and $out/startup_memory.png"
}
