// SPDX-License-Identifier: MIT
// Starts a program and reports, on one line:
//   map_ms   time from spawning it to the MapNotify of its first top-level window, taken from
//            SubstructureNotify on the root, so no polling delays the figure;
//   cpu_ms   CPU time of all its threads at that moment, to tell work from waiting;
//   paint_ms time from spawning it to the first DAMAGE on that window's client: its first
//            paint on screen (a damage object is made on every top-level as it is created,
//            before anything can be drawn in it); paint_cpu_ms its CPU time by then;
//   rss_kib  VmRSS once the process is idle after the map (and its anon / file / shmem parts).
// Then it ends the program by its PID.
//
// startup_probe [--dir DIR] [--idle-ms MS] [--timeout-ms MS] [--trace] -- PROGRAM [ARGS...]
// --trace prints every event seen on the root until the first paint, with its time and the
// program's CPU time by then, on stderr.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

volatile sig_atomic_t gChild = 0;

void OnSignal(int sig) {
  if (gChild > 0) {
    kill(gChild, SIGKILL);
    waitpid(gChild, nullptr, 0);  // reaped here, or it stays a zombie of init
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void SleepMs(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "startup_probe: %s\n", why.c_str());
  if (gChild > 0) {
    kill(gChild, SIGKILL);
    waitpid(gChild, nullptr, 0);
  }
  std::exit(2);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr), &free);
  if (!r) Die(std::string("cannot intern ") + name);
  return r->atom;
}

std::optional<std::uint32_t> PidOf(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                             nullptr),
      &free);
  if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return std::nullopt;
  return *static_cast<std::uint32_t*>(xcb_get_property_value(r.get()));
}

// The window itself or, under a reparenting window manager, a client inside its frame.
std::optional<xcb_window_t> ClientOfPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom,
                                        std::uint32_t pid, int depth) {
  if (PidOf(c, w, pidAtom) == pid) return w;
  if (depth == 0) return std::nullopt;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &free);
  if (!tree) return std::nullopt;
  const xcb_window_t* kids = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    if (auto found = ClientOfPid(c, kids[i], pidAtom, pid, depth - 1)) return found;
  }
  return std::nullopt;
}

// utime + stime of all threads, in clock ticks.
long long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = s.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(s.substr(close + 2));
  std::string f;
  long long utime = 0, stime = 0;
  for (int i = 3; fields >> f; ++i) {
    if (i == 14) utime = std::stoll(f);
    if (i == 15) {
      stime = std::stoll(f);
      break;
    }
  }
  return utime + stime;
}

// Nanoseconds on the CPU, summed over the threads (first field of each schedstat).
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(tasks.c_str());
  if (!d) return -1;
  double ns = 0;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
    double run = 0;
    if (in >> run) ns += run;
  }
  closedir(d);
  return ns / 1e6;
}

std::map<std::string, long> StatusKib(pid_t pid) {
  std::map<std::string, long> out;
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    if (ls >> key >> value && !key.empty() && key.back() == ':') {
      key.pop_back();
      out[key] = value;
    }
  }
  return out;
}

bool ChildExited(pid_t pid, int* status) {
  return waitpid(pid, status, WNOHANG) == pid;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  int idleMs = 300;
  int timeoutMs = 10000;
  bool trace = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--trace") {
      trace = true;
      continue;
    }
    if (i + 1 >= argc) Die("missing value for " + a);
    if (a == "--dir")
      dir = argv[++i];
    else if (a == "--idle-ms")
      idleMs = std::atoi(argv[++i]);
    else if (a == "--timeout-ms")
      timeoutMs = std::atoi(argv[++i]);
    else
      Die("unknown option " + a);
  }
  if (i >= argc)
    Die("usage: startup_probe [--dir DIR] [--idle-ms MS] [--timeout-ms MS] [--trace] -- PROGRAM "
        "[ARGS...]");

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) Die("cannot connect to the X server");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // Checked, so the selection is in force before the program starts.
  if (xcb_generic_error_t* e = xcb_request_check(
          c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask))) {
    free(e);
    Die("cannot select SubstructureNotify on the root");
  }
  const int xfd = xcb_get_file_descriptor(c);
  const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damageExt || !damageExt->present) Die("no DAMAGE extension");
  free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const int damageNotify = damageExt->first_event + XCB_DAMAGE_NOTIFY;
  std::map<xcb_window_t, double> firstDamage;  // top-level window -> time of its first damage

  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGHUP, OnSignal);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, xfd);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  pid_t pid = 0;
  const double t0 = NowMs();
  const int rc = posix_spawnp(&pid, argv[i], &actions, nullptr, argv + i, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) Die(std::string("cannot start ") + argv[i] + ": " + std::strerror(rc));
  gChild = pid;
  if (trace) std::fprintf(stderr, "spawned pid %d at %.3f ms CLOCK_MONOTONIC\n", pid, t0);

  std::optional<double> mapMs;
  std::optional<double> paintMs;
  double cpuMs = -1;
  double paintCpuMs = -1;
  xcb_window_t client = 0;
  int status = 0;
  // Until the map, then until the client's first damage (or a second past the time-out).
  while (!mapMs || !paintMs) {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
      const double t = NowMs();
      const int type = ev->response_type & 0x7f;
      if (type == damageNotify) {
        const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
        firstDamage.emplace(d->drawable, t);
        if (trace) {
          std::fprintf(stderr, "%8.2f ms  cpu %6.2f ms  damage  window 0x%x  %dx%d+%d+%d\n", t - t0,
                       CpuMs(pid), d->drawable, d->area.width, d->area.height, d->area.x,
                       d->area.y);
        }
      } else if (trace && type != 0) {
        // create, map, reparent, configure... all carry the window right after the event field.
        const auto* any = reinterpret_cast<xcb_map_notify_event_t*>(ev);
        std::fprintf(stderr, "%8.2f ms  cpu %6.2f ms  event %d  window 0x%x\n", t - t0, CpuMs(pid),
                     type, any->window);
      }
      if (type == XCB_CREATE_NOTIFY) {
        // Watched from its creation: nothing can be drawn in a window before it is mapped.
        const auto* cr = reinterpret_cast<xcb_create_notify_event_t*>(ev);
        if (cr->parent == root) {
          xcb_damage_create(c, xcb_generate_id(c), cr->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          xcb_flush(c);
        }
      }
      if (type == XCB_MAP_NOTIFY && !mapMs) {
        const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
        if (auto w = ClientOfPid(c, m->window, pidAtom, static_cast<std::uint32_t>(pid), 2)) {
          mapMs = t - t0;
          cpuMs = CpuMs(pid);
          client = *w;
        }
      }
      free(ev);
      if (mapMs && !paintMs && firstDamage.count(client)) {
        paintMs = firstDamage.at(client) - t0;
        paintCpuMs = CpuMs(pid);
      }
      if (mapMs && paintMs) break;
    }
    if (mapMs && paintMs) break;
    if (xcb_connection_has_error(c)) Die("lost the X connection");
    if (ChildExited(pid, &status)) {
      gChild = 0;
      Die(mapMs ? "the program ended before it painted"
                : "the program ended before it mapped a window");
    }
    if (!mapMs && NowMs() - t0 > timeoutMs) Die("no window within the time-out");
    if (mapMs && NowMs() - t0 > timeoutMs + 1000) {
      paintMs = -1;  // never painted: reported as -1
      break;
    }
    pollfd p{xfd, POLLIN, 0};
    poll(&p, 1, 20);
  }

  int width = 0, height = 0;
  if (auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr)) {
    width = g->width;
    height = g->height;
    free(g);
  }

  // Idle: the wait has passed and no CPU tick was spent in the last 100 ms (at most 3 s more).
  SleepMs(idleMs);
  long long ticks = CpuTicks(pid);
  const double settleStart = NowMs();
  for (int quiet = 0; quiet < 2 && NowMs() - settleStart < 3000;) {
    SleepMs(50);
    const long long now = CpuTicks(pid);
    quiet = now == ticks ? quiet + 1 : 0;
    ticks = now;
  }
  const double idleAfterMapMs = NowMs() - t0 - *mapMs;
  const auto kib = StatusKib(pid);
  if (ChildExited(pid, &status)) {
    gChild = 0;
    Die("the program ended while it was measured");
  }

  std::printf(
      "map_ms=%.2f paint_ms=%.2f cpu_ms=%.2f paint_cpu_ms=%.2f rss_kib=%ld anon_kib=%ld "
      "file_kib=%ld shmem_kib=%ld hwm_kib=%ld threads=%ld "
      "client=%dx%d measured_after_map_ms=%.0f\n",
      *mapMs, *paintMs, cpuMs, paintCpuMs, kib.count("VmRSS") ? kib.at("VmRSS") : -1L,
      kib.count("RssAnon") ? kib.at("RssAnon") : -1L,
      kib.count("RssFile") ? kib.at("RssFile") : -1L,
      kib.count("RssShmem") ? kib.at("RssShmem") : -1L, kib.count("VmHWM") ? kib.at("VmHWM") : -1L,
      kib.count("Threads") ? kib.at("Threads") : -1L, width, height, idleAfterMapMs);
  std::fflush(stdout);

  kill(pid, SIGTERM);
  const double killStart = NowMs();
  while (!ChildExited(pid, &status)) {
    if (NowMs() - killStart > 2000) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    SleepMs(10);
  }
  gChild = 0;
  xcb_disconnect(c);
  return 0;
}
