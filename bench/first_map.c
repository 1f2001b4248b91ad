/* Starts a program and reports how long it took until its first top-level
 * window was mapped: the X server is asked for substructure events on the
 * root window before the fork, so no map can slip past unseen.
 * Usage: first_map TIMEOUT_MS PROGRAM [ARGS...]
 * Prints "<milliseconds> <pid>" and leaves the program running; its output
 * goes to the file named by FIRST_MAP_LOG, or nowhere. */
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const double timeout_ms = atof(argv[1]);
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "first_map: cannot open the display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    perror("fork");
    return 2;
  }
  if (pid == 0) {
    close(ConnectionNumber(display));
    /* A session of its own, so the script can end it with everything it
     * started; its output goes to a log, not to our report. */
    setsid();
    const char* log = getenv("FIRST_MAP_LOG");
    const int out = open(log != NULL ? log : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      close(out);
    }
    execvp(argv[2], argv + 2);
    perror("exec");
    _exit(127);
  }

  struct pollfd watch = {ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) {
        printf("%.1f %d\n", NowMs() - start, (int)pid);
        return 0;
      }
    }
    const double left = timeout_ms - (NowMs() - start);
    if (left <= 0) {
      printf("timeout %d\n", (int)pid);
      return 1;
    }
    poll(&watch, 1, (int)left + 1);
  }
}
