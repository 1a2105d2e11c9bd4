// SPDX-License-Identifier: MIT
// What a running program costs, read from /proc and the kernel's clocks, for xtest_drive.
#pragma once
#include <sys/types.h>

enum { kPollMs = 1, kLimitMs = 60000 };

void Die(const char* why);
double NowMs(void);
void SleepMs(double ms);
// CPU time of the whole process in ms, exited threads included.
double CpuMs(pid_t pid);
// utime + stime from /proc/PID/stat, in ms (multiples of the clock tick).
double TickMs(pid_t pid);
// A "Key:  value kB" line of /proc/PID/status, -1 when missing.
long StatusKib(pid_t pid, const char* key);
// Sets VmHWM back to the current VmRSS, so the next reading is the peak of what follows.
int ResetPeak(pid_t pid);
// Waits until the process spends no CPU for quietMs; returns when it last did (ms, monotonic).
double WaitIdle(pid_t pid, double quietMs, double since);
