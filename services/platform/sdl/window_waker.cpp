/*
 * On X11, wake() sends a ClientMessage carrying a private atom to the window over a second Xlib
 * connection that this object owns; otherwise it pushes an SDL user event. The mutex keeps wake()
 * and settle() from using that connection at the same moment.
 */
#include "services/platform/sdl/window_waker.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace ruxa {

WindowWaker::WindowWaker(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    ::Display* ours = XOpenDisplay(DisplayString(info.info.x11.display));
    if (ours) {
      display_ = ours;
      window_ = info.info.x11.window;
      wakeAtom_ = XInternAtom(ours, "_RUXA_WAKE", False);
      // SDL hands on X events it does not know only as window-system
      // events: without them our wake would not end SDL's wait.
      SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
      return;
    }
  }
#else
  (void)window;
#endif
  // Reached when X11 is not built in, the window is not an X window, or the connection fails to
  // open.
  wakeEvent_ = SDL_RegisterEvents(1);
}

WindowWaker::~WindowWaker() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (display_) XCloseDisplay(static_cast<::Display*>(display_));
#endif
}

void WindowWaker::wake() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (display_) {
    const std::lock_guard lock(mutex_);
    ::Display* ours = static_cast<::Display*>(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = wakeAtom_;
    event.xclient.format = 32;
    // With an empty event mask, the server delivers the event to the client that created the
    // window, which is SDL's connection.
    XSendEvent(ours, window_, False, NoEventMask, &event);
    // Xlib buffers requests, so this sends the wake now rather than at some later call.
    XFlush(ours);
    return;
  }
#endif
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

void WindowWaker::settle() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::lock_guard lock(mutex_);
  // The lock keeps a wake from starting partway through the round trip.
  if (display_) XSync(static_cast<::Display*>(display_), False);
#endif
}

}  // namespace ruxa
