// SPDX-License-Identifier: MIT
// Types into the focused window through the XTEST extension and reads what it cost the
// program from /proc. One line of key=value figures on stdout.
//
//   xtest_drive cpu PID                 the program's CPU time now
//   xtest_drive idle PID [QUIET_MS]     waits until the program spends no CPU for QUIET_MS
//   xtest_drive burst PID REPEAT BODY [TAIL [GAP_MS]]
//                                       BODY REPEAT times, then TAIL, all in one stream with
//                                       no wait (or GAP_MS between strokes), then the CPU time
//                                       until the program is idle
//   xtest_drive paste PID [OTHER_PID...]
//                                       Ctrl+V: time to the window's next repaint and to idle,
//                                       CPU time, resident memory before, after and at peak
//   xtest_drive keylat PID COUNT GROUP RESET
//                                       COUNT digit strokes, each from an idle program: the time
//                                       from its press to the first DAMAGE on the window;
//                                       after every GROUP digits the RESET keys (untimed);
//                                       quantiles, and every time in all_ms
//
// KEYS: comma-separated keysym names (1, KP_Add, Return) or X keycodes of two or more digits
// (86); "ctrl+" before a key holds Control_L around it (ctrl+c). The focused window must belong
// to PID, so no stroke goes astray.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "proc_figures.h"

typedef struct {
  KeyCode code;
  int ctrl;
} Stroke;

// Parses "1,KP_Add,ctrl+c" into *out; returns the count.
static int ParseKeys(Display* dpy, const char* keys, Stroke** out) {
  char* copy = strdup(keys);
  int n = 0, cap = 8;
  Stroke* s = malloc(cap * sizeof *s);
  for (char *save = NULL, *tok = strtok_r(copy, ",", &save); tok;
       tok = strtok_r(NULL, ",", &save)) {
    Stroke k = {0, 0};
    if (strncmp(tok, "ctrl+", 5) == 0) {
      k.ctrl = 1;
      tok += 5;
    }
    char* end = NULL;
    const long code = strtol(tok, &end, 10);
    if (*end == '\0' && code >= 8 && code <= 255 && strlen(tok) > 1) {
      k.code = (KeyCode)code;  // a bare number of two or more digits is a keycode
    } else {
      const KeySym sym = XStringToKeysym(tok);
      if (sym == NoSymbol) Die("unknown keysym");
      k.code = XKeysymToKeycode(dpy, sym);
      if (k.code == 0) Die("keysym not on the keyboard map");
    }
    if (n == cap) s = realloc(s, (cap *= 2) * sizeof *s);
    s[n++] = k;
  }
  free(copy);
  *out = s;
  return n;
}

static int Send(Display* dpy, const Stroke* k, KeyCode ctrl) {
  int events = 2;
  if (k->ctrl) XTestFakeKeyEvent(dpy, ctrl, True, CurrentTime);
  XTestFakeKeyEvent(dpy, k->code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, k->code, False, CurrentTime);
  if (k->ctrl) {
    XTestFakeKeyEvent(dpy, ctrl, False, CurrentTime);
    events += 2;
  }
  return events;
}

static long PidOfWindow(Display* dpy, Window w) {
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && format == 32 && items == 1)
    pid = *(unsigned long*)data;
  if (data) XFree(data);
  return pid;
}

// The focused window, or the ancestor of it that carries the program's _NET_WM_PID.
static Window FocusOf(Display* dpy, pid_t pid) {
  Window w;
  int revert;
  XGetInputFocus(dpy, &w, &revert);
  while (w != None && w != PointerRoot) {
    if (PidOfWindow(dpy, w) == pid) return w;
    Window root, parent, *kids = NULL;
    unsigned int nkids;
    if (!XQueryTree(dpy, w, &root, &parent, &kids, &nkids)) break;
    if (kids) XFree(kids);
    if (parent == root) break;
    w = parent;
  }
  Die("the focused window does not belong to the program");
  return None;
}

static Display* Open(pid_t pid, Window* focus) {
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) Die("cannot open the display");
  int ev, err, major, minor;
  if (!XTestQueryExtension(dpy, &ev, &err, &major, &minor)) Die("no XTEST extension");
  *focus = FocusOf(dpy, pid);
  return dpy;
}

static int Burst(pid_t pid, int repeat, const char* body, const char* tail, double gapMs) {
  Window focus;
  Display* dpy = Open(pid, &focus);
  const KeyCode ctrl = XKeysymToKeycode(dpy, XK_Control_L);
  Stroke *b = NULL, *t = NULL;
  const int nb = ParseKeys(dpy, body, &b);
  const int nt = tail && *tail ? ParseKeys(dpy, tail, &t) : 0;
  WaitIdle(pid, 200, NowMs());
  const double cpu0 = CpuMs(pid), tick0 = TickMs(pid);
  const double t0 = NowMs();
  int events = 0, strokes = 0;
  for (int r = 0; r < repeat; ++r) {
    for (int i = 0; i < nb; ++i, ++strokes) {
      events += Send(dpy, &b[i], ctrl);
      if (gapMs > 0) {
        XFlush(dpy);
        SleepMs(gapMs);
      }
    }
  }
  for (int i = 0; i < nt; ++i, ++strokes) events += Send(dpy, &t[i], ctrl);
  XSync(dpy, False);  // every fake event has been handled by the server and queued to the program
  const double synced = NowMs();
  const double busyEnd = WaitIdle(pid, 300, synced);
  const double cpu = CpuMs(pid) - cpu0, ticks = TickMs(pid) - tick0;
  printf(
      "window=0x%lx strokes=%d events=%d sent_ms=%.1f busy_ms=%.1f cpu_ms=%.2f tick_cpu_ms=%.0f "
      "cpu_us_per_stroke=%.2f\n",
      focus, strokes, events, synced - t0, busyEnd - t0, cpu, ticks, cpu * 1e3 / strokes);
  XCloseDisplay(dpy);
  free(b);
  free(t);
  return 0;
}

static int Paste(pid_t pid, int others, char** otherPids) {
  Window focus;
  Display* dpy = Open(pid, &focus);
  int damageEvent, damageError;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) Die("no DAMAGE extension");
  const Damage damage = XDamageCreate(dpy, focus, XDamageReportRawRectangles);
  const KeyCode ctrl = XKeysymToKeycode(dpy, XK_Control_L), v = XKeysymToKeycode(dpy, XK_v);

  // Ctrl alone first, and whatever it repaints, so the timed key is V alone.
  XTestFakeKeyEvent(dpy, ctrl, True, CurrentTime);
  XSync(dpy, False);
  WaitIdle(pid, 200, NowMs());
  XSync(dpy, False);
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
  }
  const long rssBefore = StatusKib(pid, "VmRSS"), anonBefore = StatusKib(pid, "RssAnon");
  const int peakReset = ResetPeak(pid);
  const double cpu0 = CpuMs(pid);
  double otherCpu0[16] = {0};
  if (others > 16) others = 16;
  for (int i = 0; i < others; ++i) otherCpu0[i] = CpuMs(atoi(otherPids[i]));

  const double t0 = NowMs();
  XTestFakeKeyEvent(dpy, v, True, CurrentTime);
  XFlush(dpy);
  double repaint = -1, lastCpu = cpu0, lastBusy = t0;
  const int fd = ConnectionNumber(dpy);
  for (;;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == damageEvent + XDamageNotify && repaint < 0) repaint = NowMs() - t0;
    }
    struct pollfd p = {fd, POLLIN, 0};
    poll(&p, 1, kPollMs);
    const double now = NowMs(), cpu = CpuMs(pid);
    if (cpu < 0) Die("the program ended");
    if (cpu != lastCpu) {
      lastCpu = cpu;
      lastBusy = now;
    } else if (repaint >= 0 && now - lastBusy >= 300) {
      break;
    }
    if (now - t0 > kLimitMs) break;
  }
  const double cpu = CpuMs(pid) - cpu0;
  const long rssAfter = StatusKib(pid, "VmRSS"), anonAfter = StatusKib(pid, "RssAnon");
  const long hwm = StatusKib(pid, "VmHWM");
  XTestFakeKeyEvent(dpy, v, False, CurrentTime);
  XTestFakeKeyEvent(dpy, ctrl, False, CurrentTime);
  XSync(dpy, False);
  printf(
      "window=0x%lx repaint_ms=%.1f busy_ms=%.1f cpu_ms=%.1f rss_before_kib=%ld "
      "rss_after_kib=%ld anon_before_kib=%ld anon_after_kib=%ld peak_kib=%ld",
      focus, repaint, lastBusy - t0, cpu, rssBefore, rssAfter, anonBefore, anonAfter,
      peakReset ? hwm : -1L);
  for (int i = 0; i < others; ++i)
    printf(" other%d_cpu_ms=%.1f", i + 1, CpuMs(atoi(otherPids[i])) - otherCpu0[i]);
  printf("\n");
  XDamageDestroy(dpy, damage);
  XCloseDisplay(dpy);
  return 0;
}

static int CompareMs(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

// The value at rank ceil(q * n) of the sorted values (nearest rank).
static double Quantile(const double* sorted, int n, double q) {
  int rank = (int)(q * n + 0.999999);
  if (rank < 1) rank = 1;
  if (rank > n) rank = n;
  return sorted[rank - 1];
}

// Waits for the next DAMAGE on the window; the time since t0, or -1 after limitMs.
static double NextDamage(Display* dpy, int damageEvent, double t0, double limitMs) {
  const int fd = ConnectionNumber(dpy);
  for (;;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == damageEvent + XDamageNotify) return NowMs() - t0;
    }
    const double left = limitMs - (NowMs() - t0);
    if (left <= 0) return -1;
    struct pollfd p = {fd, POLLIN, 0};
    poll(&p, 1, (int)left + 1);
  }
}

static int KeyLatency(pid_t pid, int count, int group, const char* reset) {
  Window focus;
  Display* dpy = Open(pid, &focus);
  int damageEvent, damageError;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) Die("no DAMAGE extension");
  // One event each time the damage goes from empty to not empty; emptied before each key.
  const Damage damage = XDamageCreate(dpy, focus, XDamageReportNonEmpty);
  const KeyCode ctrl = XKeysymToKeycode(dpy, XK_Control_L);
  Stroke* resetKeys = NULL;
  const int nReset = ParseKeys(dpy, reset, &resetKeys);
  KeyCode digits[9];
  for (int d = 0; d < 9; ++d) digits[d] = XKeysymToKeycode(dpy, XK_1 + d);
  double* ms = malloc(sizeof *ms * (count > 0 ? count : 1));
  int measured = 0, missed = 0;
  double sum = 0;
  for (int k = 0; k < count; ++k) {
    if (k > 0 && k % group == 0) {
      for (int i = 0; i < nReset; ++i) Send(dpy, &resetKeys[i], ctrl);
      XSync(dpy, False);
    }
    // From an idle program with its damage emptied and every event read.
    WaitIdle(pid, 20, NowMs());
    XDamageSubtract(dpy, damage, None, None);
    XSync(dpy, False);
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
    }
    const KeyCode code = digits[k % group % 9];
    const double t0 = NowMs();
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XFlush(dpy);
    const double latency = NextDamage(dpy, damageEvent, t0, 2000);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XFlush(dpy);
    if (latency < 0) {
      ++missed;
      continue;
    }
    ms[measured++] = latency;
    sum += latency;
  }
  if (measured > 0) {
    printf("window=0x%lx keys=%d repainted=%d missed=%d all_ms=", focus, count, measured, missed);
    for (int i = 0; i < measured; ++i) printf(i > 0 ? ",%.3f" : "%.3f", ms[i]);
    qsort(ms, measured, sizeof *ms, CompareMs);
    printf(" p50_ms=%.3f p90_ms=%.3f p99_ms=%.3f mean_ms=%.3f min_ms=%.3f max_ms=%.3f\n",
           Quantile(ms, measured, 0.5), Quantile(ms, measured, 0.9), Quantile(ms, measured, 0.99),
           sum / measured, ms[0], ms[measured - 1]);
  } else {
    printf("window=0x%lx keys=%d repainted=0 missed=%d\n", focus, count, missed);
  }
  free(ms);
  free(resetKeys);
  XDamageDestroy(dpy, damage);
  XCloseDisplay(dpy);
  return measured > 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc < 3) Die("usage: xtest_drive cpu|idle|burst|paste|keylat PID ...");
  const pid_t pid = atoi(argv[2]);
  if (pid <= 0 || CpuMs(pid) < 0) Die("no such process");
  const char* cmd = argv[1];
  if (strcmp(cmd, "cpu") == 0) {
    printf("cpu_ms=%.3f tick_cpu_ms=%.0f\n", CpuMs(pid), TickMs(pid));
    return 0;
  }
  if (strcmp(cmd, "idle") == 0) {
    const double t0 = NowMs();
    const double end = WaitIdle(pid, argc > 3 ? atof(argv[3]) : 300, t0);
    printf("busy_ms=%.1f cpu_ms=%.3f tick_cpu_ms=%.0f\n", end - t0, CpuMs(pid), TickMs(pid));
    return 0;
  }
  if (strcmp(cmd, "burst") == 0 && argc >= 5) {
    return Burst(pid, atoi(argv[3]), argv[4], argc > 5 ? argv[5] : NULL,
                 argc > 6 ? atof(argv[6]) : 0);
  }
  if (strcmp(cmd, "paste") == 0) return Paste(pid, argc - 3, argv + 3);
  if (strcmp(cmd, "keylat") == 0 && argc >= 6 && atoi(argv[3]) > 0 && atoi(argv[4]) > 0) {
    return KeyLatency(pid, atoi(argv[3]), atoi(argv[4]), argv[5]);
  }
  Die("unknown command or missing arguments");
}
