// SPDX-License-Identifier: MIT
// What a running program costs, read from /proc and the kernel's clocks.
#define _GNU_SOURCE
#include "proc_figures.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

void Die(const char* why) {
  fprintf(stderr, "xtest_drive: %s\n", why);
  exit(2);
}

double NowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void SleepMs(double ms) {
  struct timespec ts = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// CPU time of the whole process in ms, exited threads included: the kernel's process clock,
// which is exact to the nanosecond, unlike the clock ticks of /proc/PID/stat.
double CpuMs(pid_t pid) {
  clockid_t clock;
  struct timespec ts;
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) return -1;
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double TickMs(pid_t pid) {
  char path[64], buf[4096];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = '\0';
  char* p = strrchr(buf, ')');
  if (!p) return -1;
  unsigned long long utime = 0, stime = 0;
  // After ")": state is field 3; utime and stime are fields 14 and 15.
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
    return -1;
  return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

long StatusKib(pid_t pid, const char* key) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long value = -1;
  const size_t len = strlen(key);
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, key, len) == 0 && line[len] == ':') {
      value = strtol(line + len + 1, NULL, 10);
      break;
    }
  }
  fclose(f);
  return value;
}

int ResetPeak(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/clear_refs", (int)pid);
  FILE* f = fopen(path, "w");
  if (!f) return 0;
  const int ok = fputs("5", f) >= 0;
  return fclose(f) == 0 && ok;
}

double WaitIdle(pid_t pid, double quietMs, double since) {
  double last = CpuMs(pid), lastBusy = since;
  const double start = NowMs();
  for (;;) {
    SleepMs(kPollMs);
    const double now = NowMs(), cpu = CpuMs(pid);
    if (cpu < 0) Die("the program ended");
    if (cpu != last) {
      last = cpu;
      lastBusy = now;
    } else if (now - lastBusy >= quietMs && now - since >= quietMs) {
      return lastBusy;
    }
    if (now - start > kLimitMs) Die("the program did not become idle");
  }
}
