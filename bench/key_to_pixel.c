// Times what a player sees of a game, from outside it, on an X server:
//
//   key_to_pixel X Y W H fall SECONDS
//       the time between one change of the area and the next for SECONDS,
//       with no key pressed: a falling figure's steps ("fall MS" a line);
//   key_to_pixel X Y W H keys COUNT KEY...
//       COUNT times: waits for a change of the area (a fall step), then a
//       while (80 to 200 ms, so that the key never meets the next step),
//       presses the next of the KEYs through XTest and reports the time from
//       the press to the first change of the area that the server shows
//       ("key MS", or "key none" when nothing changed within 300 ms);
//   key_to_pixel X Y W H first COUNT DELAY_MS KEY
//       COUNT times: Ctrl+N, DELAY_MS later KEY, and the time from that key
//       to each change of the area within 600 ms ("first MS MS..."): the
//       first key of a new game, which meets the fall steps wherever the
//       game puts them.
//
// A change is seen through XDamage on the root window and confirmed by
// reading the area's pixels back: the time is that of pixels on the screen,
// not of the program's own drawing calls.
#include <poll.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum {
  kFirstWatchMs = 600,
  kKeyAnswerMs = 300,
  kStepWaitMs = 5000,
  kQuietMinMs = 80,
  kQuietSpreadMs = 120
};

typedef struct {
  Display* display;
  Window root;
  Damage damage;
  int damage_event;
  int x, y, w, h;
  XImage* shown;  // the area as last read
} Watch;

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void SleepMs(double ms) {
  struct timespec t = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
  nanosleep(&t, NULL);
}

static XImage* ReadArea(Watch* s) {
  return XGetImage(s->display, s->root, s->x, s->y, (unsigned)s->w, (unsigned)s->h, AllPlanes,
                   ZPixmap);
}

static int SameImage(const XImage* a, const XImage* b) {
  return memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

// Reads the area again (the damage is taken first, so that nothing drawn
// meanwhile goes unnoticed) and keeps it if it differs; true then.
static int AreaChanged(Watch* s) {
  XDamageSubtract(s->display, s->damage, None, None);
  XImage* now = ReadArea(s);
  if (now == NULL) return 0;
  if (SameImage(now, s->shown)) {
    XDestroyImage(now);
    return 0;
  }
  XDestroyImage(s->shown);
  s->shown = now;
  return 1;
}

// The time at which the area was seen changed, or -1 at the deadline.
static double WaitForChange(Watch* s, double deadline) {
  for (;;) {
    int damaged = 0;
    while (XPending(s->display)) {
      XEvent event;
      XNextEvent(s->display, &event);
      if (event.type == s->damage_event + XDamageNotify) damaged = 1;
    }
    if (damaged && AreaChanged(s)) return NowMs();
    const double left = deadline - NowMs();
    if (left <= 0) return -1;
    // Events read along with the pixels wait in Xlib's queue, not on the
    // connection.
    if (XQLength(s->display) > 0) continue;
    struct pollfd connection = {ConnectionNumber(s->display), POLLIN, 0};
    poll(&connection, 1, (int)left + 1);
  }
}

static void Fall(Watch* s, double seconds) {
  const double end = NowMs() + seconds * 1000;
  double last = WaitForChange(s, end);
  while (last >= 0) {
    const double step = WaitForChange(s, end);
    if (step < 0) break;
    printf("fall %.2f\n", step - last);
    fflush(stdout);
    last = step;
  }
}

static void Keys(Watch* s, int count, char** keys, int key_count) {
  for (int i = 0; i < count; ++i) {
    if (WaitForChange(s, NowMs() + kStepWaitMs) < 0) {
      printf("no fall step\n");
      return;
    }
    SleepMs(kQuietMinMs + rand() % kQuietSpreadMs);
    // Whatever came after the step is the picture the key must change.
    AreaChanged(s);
    const KeyCode code = XKeysymToKeycode(s->display, XStringToKeysym(keys[i % key_count]));
    const double pressed = NowMs();
    XTestFakeKeyEvent(s->display, code, True, CurrentTime);
    XFlush(s->display);
    const double seen = WaitForChange(s, pressed + kKeyAnswerMs);
    XTestFakeKeyEvent(s->display, code, False, CurrentTime);
    XFlush(s->display);
    if (seen < 0) {
      printf("key none\n");
    } else {
      printf("key %.2f\n", seen - pressed);
    }
    fflush(stdout);
  }
}

static void Tap(Display* display, const char* name, Bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(name)), down, CurrentTime);
}

static void FirstKeys(Watch* s, int count, double delay, const char* key) {
  for (int i = 0; i < count; ++i) {
    Tap(s->display, "Control_L", True);
    Tap(s->display, "n", True);
    Tap(s->display, "n", False);
    Tap(s->display, "Control_L", False);
    XFlush(s->display);
    SleepMs(delay);
    AreaChanged(s);
    const double pressed = NowMs();
    Tap(s->display, key, True);
    XFlush(s->display);
    printf("first");
    for (double seen; (seen = WaitForChange(s, pressed + kFirstWatchMs)) >= 0;) {
      printf(" %.2f", seen - pressed);
    }
    printf("\n");
    fflush(stdout);
    Tap(s->display, key, False);
    XFlush(s->display);
    SleepMs(400 + rand() % 800);
  }
}

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: %s X Y W H fall SECONDS | X Y W H keys COUNT KEY...\n", argv[0]);
    return 2;
  }
  Watch s = {0};
  s.display = XOpenDisplay(NULL);
  if (s.display == NULL) {
    fprintf(stderr, "key_to_pixel: no display\n");
    return 1;
  }
  int error_base = 0;
  int test_event = 0;
  int major = 0;
  int minor = 0;
  if (!XDamageQueryExtension(s.display, &s.damage_event, &error_base) ||
      !XTestQueryExtension(s.display, &test_event, &error_base, &major, &minor)) {
    fprintf(stderr, "key_to_pixel: the X server lacks XDamage or XTest\n");
    return 1;
  }
  s.root = DefaultRootWindow(s.display);
  s.x = atoi(argv[1]);
  s.y = atoi(argv[2]);
  s.w = atoi(argv[3]);
  s.h = atoi(argv[4]);
  s.damage = XDamageCreate(s.display, s.root, XDamageReportNonEmpty);
  s.shown = ReadArea(&s);
  if (s.shown == NULL) {
    fprintf(stderr, "key_to_pixel: cannot read the area\n");
    return 1;
  }
  srand((unsigned)NowMs());
  if (strcmp(argv[5], "fall") == 0) {
    Fall(&s, atof(argv[6]));
  } else if (strcmp(argv[5], "first") == 0 && argc >= 9) {
    FirstKeys(&s, atoi(argv[6]), atof(argv[7]), argv[8]);
  } else if (strcmp(argv[5], "keys") == 0 && argc >= 8) {
    Keys(&s, atoi(argv[6]), argv + 7, argc - 7);
  } else {
    fprintf(stderr, "key_to_pixel: unknown command %s\n", argv[5]);
    return 2;
  }
  XDestroyImage(s.shown);
  XDamageDestroy(s.display, s.damage);
  XCloseDisplay(s.display);
  return 0;
}
