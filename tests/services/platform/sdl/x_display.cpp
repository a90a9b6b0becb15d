/*
 * Gives the window tests an X display and acts on the game's window as a window manager or a
 * keyboard would. The constructor uses the display DISPLAY names, or, when DISPLAY is empty or
 * unset, starts an Xvfb child and connects to the number it reports; the destructor closes the
 * connection and stops that child. windowOf finds the window that close, resize, size and press
 * then act on, and all of them use the connection without checking usable(). Errors about a window
 * that has gone are swallowed by the installed handler.
 */
#ifdef RUXA_WINDOW
#include "services/platform/sdl/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>


namespace ruxa::testing {

namespace {

::Display* of(void* display) { return static_cast<::Display*>(display); }

// The game's window may be gone by the time the test acts on it: that is
// no failure of the test's own.
int ignoreErrors(::Display*, XErrorEvent*) { return 0; }

// Starts Xvfb on a free display number, which it writes to a pipe once it
// listens. Returns the number, or -1.
int startXvfb(pid_t* server) {
  // Without Xvfb on the path, the fork could only reach _exit(127), so -1 comes back before
  // forking.
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return -1;
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    // -displayfd 3 names this descriptor, so the pipe's write end must sit there before exec.
    dup2(ready[1], 3);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
    // Reached only when exec fails; _exit skips the parent's copied exit handlers and stream
    // buffers.
    _exit(127);
  }
  // With the parent's write end closed, read sees end of file if the child dies without writing,
  // instead of blocking.
  close(ready[1]);
  std::string number;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  // A failed fork or an empty answer gives -1; server_ is set only on success, so the destructor
  // stops only a server that started.
  if (child < 0 || number.empty()) return -1;
  *server = child;
  return std::atoi(number.c_str());
}

}  // namespace

// Polls every 10 ms without blocking; past the deadline the child is killed and reaped, so no
// zombie remains. A child ended by a signal also gives -1.
int statusWithin(pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

XDisplay::XDisplay() {
  std::string name = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (name.empty()) {
    const int number = startXvfb(&server_);
    // environment_ stays empty and display_ null, so usable() is false.
    if (number < 0) return;
    name = ":" + std::to_string(number);
  }
  environment_ = "DISPLAY=" + name;
  display_ = XOpenDisplay(name.c_str());
  // Xlib keeps one error handler for the whole process, so X errors anywhere in the test are
  // ignored from here on.
  XSetErrorHandler(ignoreErrors);
}

XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(of(display_));
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

// Rescans the root window's children every 20 ms until the deadline, keeping the first whose
// _NET_WM_PID is the single value pid and that also has an icon.
unsigned long XDisplay::windowOf(pid_t pid, double seconds) {
  ::Display* d = of(display_);
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  const Atom iconAtom = XInternAtom(d, "_NET_WM_ICON", False);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &value) == Success &&
            value && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid)
          found = children[i];
        if (value) XFree(value);
        // SDL replaces the window it made first when the renderer wants
        // another visual; the game gives its icon to the one that stays.
        value = nullptr;
        if (found && (XGetWindowProperty(d, found, iconAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                         &after, &value) != Success ||
                      items != 1))
          found = 0;
        if (value) XFree(value);
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

void XDisplay::close(unsigned long window) {
  ::Display* d = of(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  // The event goes straight to the window rather than through a window manager; XSync makes the
  // server take it before the call returns.
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &event);
  XSync(d, False);
}

void XDisplay::resize(unsigned long window, int width, int height) {
  XResizeWindow(of(display_), window, width, height);
  XSync(of(display_), False);
}

}  // namespace ruxa::testing
#endif

#ifdef RUXA_WINDOW
namespace ruxa::testing {

std::pair<int, int> XDisplay::size(unsigned long window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(of(display_), window, &attributes)) return {0, 0};
  return {attributes.width, attributes.height};
}

void XDisplay::press(unsigned long window, const char* keyName) {
  ::Display* d = of(display_);
  XEvent event{};
  event.xkey.type = KeyPress;
  event.xkey.display = d;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(d);
  event.xkey.same_screen = True;
  event.xkey.time = CurrentTime;
  // The name is looked up as an X keysym, e.g. "Return", then mapped to this display's keycode.
  event.xkey.keycode = XKeysymToKeycode(d, XStringToKeysym(keyName));
  XSendEvent(d, window, True, KeyPressMask, &event);
  event.xkey.type = KeyRelease;
  XSendEvent(d, window, True, KeyReleaseMask, &event);
  XSync(d, False);
}

}  // namespace ruxa::testing
#endif
