// Another X client that holds a key chord: grabs Ctrl+Shift+KEY on the root
// window, prints "hazir" and waits until killed.
//   tus_tutucu KEYSYM_NAME
#include <X11/Xlib.h>

#include <unistd.h>
#include <cstdio>

int main(int argc, char** argv) {
  Display* ekran = XOpenDisplay(nullptr);
  if (ekran == nullptr || argc < 2) return 2;
  const KeyCode tus = XKeysymToKeycode(ekran, XStringToKeysym(argv[1]));
  XGrabKey(ekran, tus, ControlMask | ShiftMask, DefaultRootWindow(ekran), True, GrabModeAsync,
           GrabModeAsync);
  XSync(ekran, False);
  std::printf("hazir\n");
  std::fflush(stdout);
  for (;;) pause();
}
