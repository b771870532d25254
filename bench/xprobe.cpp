// Times a program's window from the X server's side.
//
//   korvana-bench-xprobe [--settle MS] [--idle MS] [--keys K,K,...] [--rounds N]
//                        [--key-quiet MS] [--final-key K] -- PROGRAM [ARGS...]
//
// It selects SubstructureNotify on the root window first and only then starts PROGRAM, so no
// event can be missed. Every top-level window the program creates gets a DAMAGE object at
// once (CreateNotify), before the program can map or draw it. It prints, in milliseconds from
// just before the fork:
//   start pid=P map_ms=   the first MapNotify of a top-level window (not override-redirect)
//         paint_ms=       the first drawing into that window
//         drawn_ms=       the last drawing before --settle MS (default 300) passed without any
//         cpu_ms=         the CPU time the program had used by then (its threads still alive)
// then, after --idle MS (default 1000) more, the memory of the process from /proc/P/status:
//   memory rss_kib= hwm_kib=
// Keys (X keysym names, "ctrl+" for Control; sent with XTEST like a keyboard) are pressed
// --rounds N times in the given order; before each press the window has been quiet for
// --key-quiet MS (default 150):
//   key name=K first_ms= last_ms=    the first and the last drawing after the press
// --final-key K is pressed once at the end, with the memory before and after; its last drawing
// is the one before 1 s of quiet:
//   final name=K first_ms= last_ms= rss_before_kib= hwm_after_kib= rss_after_kib=
// The program is then ended with SIGTERM.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

Display* display;
int damageEventBase = 0;
double startTime = 0;

double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }  // a window may be gone already

// The next event, or false once the deadline (in nowMs() terms) has passed.
bool nextEvent(XEvent& event, double deadline) {
  while (!XPending(display)) {
    const double left = deadline - nowMs();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, int(left) + 1);
  }
  XNextEvent(display, &event);
  return true;
}

struct Watch {
  std::map<Window, Damage> created;  // top-level windows of the program and their damage
  Window target = 0;
  double mapped = -1, firstPaint = -1, lastPaint = -1;

  // Handles one event; returns true when it was drawing into the target window.
  bool handle(const XEvent& event) {
    if (event.type == CreateNotify) {
      const XCreateWindowEvent& e = event.xcreatewindow;
      if (!e.override_redirect && !created.count(e.window))
        created[e.window] = XDamageCreate(display, e.window, XDamageReportRawRectangles);
    } else if (event.type == MapNotify) {
      const XMapEvent& e = event.xmap;
      if (!target && !e.override_redirect && created.count(e.window)) {
        target = e.window;
        mapped = nowMs();
      }
    } else if (event.type == damageEventBase + XDamageNotify) {
      const auto& e = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (target && e.drawable == target) {
        const double t = nowMs();
        if (firstPaint < 0) firstPaint = t;
        lastPaint = t;
        return true;
      }
    }
    return false;
  }

  // Waits until the target has not been drawn into for quietMs; returns false on timeout.
  bool waitQuiet(double quietMs, double timeoutMs) {
    const double giveUp = nowMs() + timeoutMs;
    double quietFrom = nowMs();
    XEvent event;
    for (;;) {
      const double deadline = std::min(giveUp, quietFrom + quietMs);
      if (!nextEvent(event, deadline)) return nowMs() < giveUp;
      if (handle(event)) quietFrom = nowMs();
    }
  }
};

std::map<std::string, long> memoryOf(pid_t pid) {
  std::map<std::string, long> values;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    if (key == "VmRSS" || key == "VmHWM") values[key] = std::atol(line.c_str() + colon + 1);
  }
  return values;
}

// CPU time the process has used so far, from the scheduler's own account of each thread still
// alive (a thread that has ended takes its share with it).
double cpuMsOf(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total = 0;
  if (DIR* folder = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      double runNs = 0;
      if (schedstat >> runNs) total += runNs / 1e6;
    }
    closedir(folder);
  }
  return total;
}

struct KeyStroke {
  std::string name;
  bool ctrl = false;
  KeyCode code = 0;
};

KeyStroke parseKey(const std::string& text) {
  KeyStroke key;
  key.name = text;
  std::string sym = text;
  if (sym.rfind("ctrl+", 0) == 0) {
    key.ctrl = true;
    sym = sym.substr(5);
  }
  const KeySym keysym = XStringToKeysym(sym.c_str());
  if (keysym == NoSymbol || !(key.code = XKeysymToKeycode(display, keysym))) {
    std::fprintf(stderr, "korvana-bench-xprobe: unknown key %s\n", text.c_str());
    std::exit(2);
  }
  return key;
}

void press(const KeyStroke& key) {
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  if (key.ctrl) XTestFakeKeyEvent(display, control, True, CurrentTime);
  XTestFakeKeyEvent(display, key.code, True, CurrentTime);
  XTestFakeKeyEvent(display, key.code, False, CurrentTime);
  if (key.ctrl) XTestFakeKeyEvent(display, control, False, CurrentTime);
  XFlush(display);
}

// Presses a key and waits for the repaint it causes; first and last drawing after the press.
std::pair<double, double> pressAndTime(Watch& watch, const KeyStroke& key, double quietMs) {
  watch.firstPaint = watch.lastPaint = -1;
  const double pressed = nowMs();
  press(key);
  // However long the program works before it draws: first the drawing, then the quiet.
  XEvent event;
  while (watch.firstPaint < 0)
    if (!nextEvent(event, pressed + 60000)) return {-1, -1};
    else watch.handle(event);
  if (!watch.waitQuiet(quietMs, 60000)) return {-1, -1};
  return {watch.firstPaint - pressed, watch.lastPaint - pressed};
}

}  // namespace

int main(int argc, char** argv) {
  double settleMs = 300, idleMs = 1000, keyQuietMs = 150;
  int rounds = 1;
  std::string keys, finalKey;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc) break;
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--settle") settleMs = std::atof(value.c_str());
    else if (option == "--idle") idleMs = std::atof(value.c_str());
    else if (option == "--keys") keys = value;
    else if (option == "--rounds") rounds = std::atoi(value.c_str());
    else if (option == "--key-quiet") keyQuietMs = std::atof(value.c_str());
    else if (option == "--final-key") finalKey = value;
    else {
      std::fprintf(stderr, "korvana-bench-xprobe: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (i >= argc - 1 || std::strcmp(argv[i], "--") != 0) {
    std::fprintf(stderr, "usage: %s [options] -- PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  char** command = argv + i + 1;

  display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "korvana-bench-xprobe: cannot open the display\n");
    return 1;
  }
  int damageErrorBase = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase) ||
      !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
    std::fprintf(stderr, "korvana-bench-xprobe: the X server lacks DAMAGE or XTEST\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  startTime = nowMs();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    close(ConnectionNumber(display));
    execvp(command[0], command);
    std::perror("korvana-bench-xprobe: exec");
    _exit(127);
  }

  Watch watch;
  XEvent event;
  const double giveUp = startTime + 60000;
  while (watch.firstPaint < 0) {
    if (!nextEvent(event, giveUp)) {
      std::printf("start pid=%d error=no-window\n", int(pid));
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return 1;
    }
    watch.handle(event);
  }
  watch.waitQuiet(settleMs, 60000);
  std::printf("start pid=%d map_ms=%.3f paint_ms=%.3f drawn_ms=%.3f cpu_ms=%.3f\n", int(pid),
              watch.mapped - startTime, watch.firstPaint - startTime,
              watch.lastPaint - startTime, cpuMsOf(pid));
  std::fflush(stdout);

  // Idle: events are still read, so the program is never held up by a full connection.
  const double idleUntil = nowMs() + idleMs;
  while (nextEvent(event, idleUntil)) watch.handle(event);
  auto memory = memoryOf(pid);
  std::printf("memory rss_kib=%ld hwm_kib=%ld\n", memory["VmRSS"], memory["VmHWM"]);
  std::fflush(stdout);

  std::vector<KeyStroke> strokes;
  std::stringstream list(keys);
  for (std::string item; std::getline(list, item, ',');)
    if (!item.empty()) strokes.push_back(parseKey(item));
  if (!strokes.empty() || !finalKey.empty()) {
    // Without a window manager nothing else gives the window the keyboard for sure.
    XSetInputFocus(display, watch.target, RevertToPointerRoot, CurrentTime);
    XFlush(display);
    watch.waitQuiet(keyQuietMs, 60000);
  }
  for (int round = 0; round < rounds; ++round) {
    for (const KeyStroke& key : strokes) {
      const auto [first, last] = pressAndTime(watch, key, keyQuietMs);
      std::printf("key name=%s first_ms=%.3f last_ms=%.3f\n", key.name.c_str(), first, last);
      std::fflush(stdout);
    }
  }
  if (!finalKey.empty()) {
    const KeyStroke key = parseKey(finalKey);
    const long before = memoryOf(pid)["VmRSS"];
    // A read that lasts shows the busy sign first and the list a good while later.
    constexpr double kFinalQuietMs = 1000;
    const auto [first, last] = pressAndTime(watch, key, std::max(keyQuietMs, kFinalQuietMs));
    memory = memoryOf(pid);
    std::printf(
        "final name=%s first_ms=%.3f last_ms=%.3f rss_before_kib=%ld hwm_after_kib=%ld "
        "rss_after_kib=%ld\n",
        key.name.c_str(), first, last, before, memory["VmHWM"], memory["VmRSS"]);
    std::fflush(stdout);
  }

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(display);
  return 0;
}
