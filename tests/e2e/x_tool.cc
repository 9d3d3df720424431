// Small X11 helper for the real-window tests, doing what xdotool cannot:
//   x_tool wait TITLE [TIMEOUT_MS [PID]]
//                                    prints the id of a mapped top-level window named TITLE
//                                    (of process PID when given)
//   x_tool gone ID [TIMEOUT_MS]      waits until window ID is unmapped or destroyed
//   x_tool close ID                  asks window ID to close, as a window manager does
//                                    (WM_DELETE_WINDOW), rather than killing it
//   x_tool launch PROGRAM            starts PROGRAM and prints "PID MAPPED_MS PAINTED_MS": the
//                                    time until its window is mapped and until its logo shows
// Exits 0 on success, 1 on a timeout, 2 on bad use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr char kMainTitle[] = "Tovrin v2.0";

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

bool IsMappedWithTitle(Display* display, Window window, const char* title) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  if (attributes.map_state != IsViewable) return false;
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || name == nullptr) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

// The process that owns a window, from the _NET_WM_PID its toolkit sets; 0 when unknown.
long PidOf(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// A mapped top-level window named `title`, of process `pid` when that is not 0.
Window FindWindow(Display* display, const char* title, long pid = 0) {
  Window root_return, parent_return;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent_return, &children,
                 &count)) {
    for (unsigned int i = count; i-- > 0 && found == 0;) {
      if (IsMappedWithTitle(display, children[i], title) &&
          (pid == 0 || PidOf(display, children[i]) == pid)) {
        found = children[i];
      }
    }
    if (children != nullptr) XFree(children);
  }
  return found;
}

template <class Done>
bool Poll(int timeoutMs, Done done) {
  const auto start = Clock::now();
  while (!done()) {
    if (MillisecondsSince(start) > timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// True once the logo's left beam is drawn: red at the left edge, halfway down the logo.
bool LogoShows(Display* display, Window window) {
  XImage* image = XGetImage(display, window, 3, 32, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  const unsigned red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF;
  return red > 150 && green < 80;
}

int Launch(Display* display, char** argv) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    // The caller reads this tool's output to its end: the program must not hold it open.
    if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
    if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
    execv(argv[0], argv);
    std::perror("execv");
    std::_Exit(127);
  }
  // On a timeout the program is stopped here: nobody else knows its pid.
  const auto fail = [pid] {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
  };
  Window window = 0;
  if (!Poll(10000, [&] { return (window = FindWindow(display, kMainTitle, pid)) != 0; })) {
    return fail();
  }
  const double mapped = MillisecondsSince(start);
  if (!Poll(10000, [&] { return LogoShows(display, window); })) return fail();
  const double painted = MillisecondsSince(start);
  std::printf("%d %.1f %.1f\n", static_cast<int>(pid), mapped, painted);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x_tool: cannot open the display\n", stderr);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const std::string command = argv[1];
  const int timeoutMs = argc > 3 ? std::atoi(argv[3]) : 5000;
  if (command == "wait") {
    Window window = 0;
    const long pid = argc > 4 ? std::atol(argv[4]) : 0;
    if (!Poll(timeoutMs, [&] { return (window = FindWindow(display, argv[2], pid)) != 0; })) {
      return 1;
    }
    std::printf("%lu\n", window);
    return 0;
  }
  const Window window = std::strtoul(argv[2], nullptr, 0);
  if (command == "gone") {
    return Poll(timeoutMs,
                [&] {
                  XWindowAttributes attributes;
                  return !XGetWindowAttributes(display, window, &attributes) ||
                         attributes.map_state != IsViewable;
                })
               ? 0
               : 1;
  }
  if (command == "close") {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
  }
  if (command == "launch") return Launch(display, argv + 2);
  return 2;
}
