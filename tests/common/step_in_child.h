#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/common/sanitizers.h"

namespace stakko::test {

// Runs `step` in a child process that an alarm ends after `seconds`, so that
// a step that waits for ever or eats memory fails the test and nothing else.
// With a `memory_limit` in bytes the child's address space is bounded too;
// AddressSanitizer keeps terabytes of it in reserve, so under it only the
// alarm bounds the child. Returns the text the step returned, or how the
// child was killed.
inline std::string StepInChild(const std::function<std::string()>& step, unsigned seconds,
                               rlim_t memory_limit = 0) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::alarm(seconds);
    if (!STAKKO_ADDRESS_SANITIZER && memory_limit > 0) {
      const rlimit limit{memory_limit, memory_limit};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    const std::string text = step();
    (void)!::write(out[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return text;
}

}  // namespace stakko::test
