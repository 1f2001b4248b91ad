#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/sanitizers.h"

namespace {

struct SimRun {
  std::vector<std::string> lines;  // stdout
  std::string errors;              // stderr
  int status = -1;
};

std::string RunBase() {
  return ::testing::TempDir() + "stakko_sim_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// A shell prefix that limits the driver's memory to `memory_kib` KiB (0:
// none). AddressSanitizer keeps terabytes of address space in reserve, so
// under it the limit is put on each allocation and on the resident memory
// instead.
std::string MemoryLimit(long memory_kib) {
  if (memory_kib <= 0) return "";
#if STAKKO_ADDRESS_SANITIZER
  const std::string mib = std::to_string(memory_kib / 1024);
  return "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=" + mib +
         ":hard_rss_limit_mb=" + mib + "\"; ";
#else
  return "ulimit -v " + std::to_string(memory_kib) + "; ";
#endif
}

// Runs the built driver with its standard input from a shell command, under
// a limit on its memory in KiB (0: none).
SimRun RunSimFrom(const std::string& producer, long memory_kib = 0) {
  const std::string base = RunBase();
  const std::string limit = MemoryLimit(memory_kib);
  const std::string command = producer + " | (" + limit + "exec '" + STAKKO_SIM_PATH + "' > '" +
                              base + ".out' 2> '" + base + ".err')";
  SimRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream out(base + ".out");
  for (std::string line; std::getline(out, line);) run.lines.push_back(line);
  std::ifstream err(base + ".err");
  run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return run;
}

// Runs the built driver on a script.
SimRun RunSim(const std::string& script) {
  const std::string input = RunBase() + ".in";
  std::ofstream(input, std::ios::binary) << script;
  return RunSimFrom("cat '" + input + "'");
}

bool Has(const std::string& json, const std::string& part) {
  return json.find(part) != std::string::npos;
}

TEST(Sim, PlaysAScriptAndPrintsOneJsonLinePerPrint) {
  const SimRun run = RunSim(
      "draw 5 0 0\n"
      "new\n"
      "print\n"
      "\n"
      "   tick  \n"
      "key 37\n"
      "key 192 shift\n"
      "pause\n"
      "tick\n"
      "print\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(run.lines.size(), 2u);
  const std::string& first = run.lines[0];
  EXPECT_EQ(first.front(), '{');
  EXPECT_EQ(first.back(), '}');
  EXPECT_TRUE(Has(first, "\"board\":[\"..........\","));
  EXPECT_TRUE(
      Has(first, "\"##########\"],\"CurKind\":6,\"CurRotation\":1,\"CurColumn\":3,\"CurRow\":0,"));
  EXPECT_TRUE(Has(first, "\"JustSpawned\":true,"));
  EXPECT_TRUE(Has(
      first,
      "\"Timer1Enabled\":true,\"Timer2Enabled\":true,\"Timer1Interval\":500,\"ScoreText\":\"0\","));

  const std::string& second = run.lines[1];
  EXPECT_TRUE(
      Has(second, "\"board\":[\"..........\",\"..........\",\"...##.....\",\"...##.....\","));
  EXPECT_TRUE(Has(second, "\"CurColumn\":2,\"CurRow\":1,"));
  EXPECT_TRUE(Has(second, "\"NextKind\":3,"));
  EXPECT_TRUE(Has(second, "\"ScoreCounter\":450,"));
  EXPECT_TRUE(Has(second, "\"Running\":false,"));
  EXPECT_TRUE(Has(second, "\"Paused\":true,\"Timer1Enabled\":false,"));
  EXPECT_TRUE(Has(second, "\"RowSounds\":0,\"GoalSounds\":0,\"HighScoreShows\":0}"));
}

TEST(Sim, StopsWithStatusTwoAtTheFirstBadLineKeepingWhatWasPrinted) {
  struct Case {
    const char* script;
    const char* line;  // expected in the message
  } cases[] = {
      {"print\njump\nprint\n", "line 2: unknown command 'jump': jump"},
      {"print\nkey 70000\n", "line 2: bad key code '70000'"},
      {"print\nkey 37 ctrl\n", "line 2: bad key modifier"},
      {"print\ndraw 1 x\n", "line 2: bad random value 'x'"},
      {"print\nnew now\n", "line 2: 'new' takes no argument"},
      {"print\ndraw 0\nnew\n",
       "line 3: a random number below 7 was drawn, but none is queued: new"},
      {"print\ndraw 7\nnew\n", "line 3: the queued random number 7 is not below 7: new"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_EQ(run.lines.size(), 1u) << c.script;
    EXPECT_NE(run.errors.find(c.line), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
  }
}

// Text from a script is quoted in a message cut to 60 characters, with
// control bytes shown as escapes, so that no line can flood or garble the
// terminal.
TEST(Sim, QuotesBadInputShortAndWithControlBytesEscaped) {
  const std::string long_word(100, 'q');
  struct Case {
    std::string script;
    std::string expected;  // in the message
  } cases[] = {
      {std::string("pri\0nt\n", 7), "unknown command 'pri\\x00nt': pri\\x00nt\n"},
      {"jump\x01\x1b[2J\x7f\n", "unknown command 'jump\\x01\\x1b[2J\\x7f'"},
      {"draw 1 x\ttab\r\n", "bad random value 'x': draw 1 x\\ttab\\r\n"},
      {"key \\x01\n", "bad key code '\\\\x01': key \\\\x01\n"},
      {long_word + "\n", "unknown command '" + long_word.substr(0, 60) +
                             "...': " + long_word.substr(0, 60) + "...\n"},
      // A cut never splits a character of several bytes.
      {std::string(59, 'a') + "\xd0\xaf\n", "unknown command '" + std::string(59, 'a') + "...'"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim(c.script);
    EXPECT_EQ(run.status, 2) << c.expected;
    EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
    for (const char byte : run.errors.substr(0, run.errors.size() - 1)) {
      EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f) << run.errors;
    }
  }
}

// A line may be as long as 1 MiB; a longer one is refused after reading no
// more than that, however long it goes on: the run stops with status 2 and a
// short message, within a small memory limit.
TEST(Sim, RefusesLinesLongerThanOneMebibyte) {
  constexpr std::size_t kMaxLine = 1 << 20;
  std::string longest = "print";
  longest.resize(kMaxLine, ' ');
  const SimRun fits = RunSim(longest + "\nprint\n");
  EXPECT_EQ(fits.status, 0) << fits.errors;
  EXPECT_EQ(fits.lines.size(), 2u);

  const std::string too_long = "line 2: the line is longer than 1048576 bytes: ";
  std::string draw_values = "draw";
  while (draw_values.size() < 60) draw_values += " 1";
  std::string nul_escapes;
  for (int i = 0; i < 60; ++i) nul_escapes += "\\x00";
  struct Case {
    std::string producer;
    std::string expected;  // the whole message
  } cases[] = {
      {"printf 'print\\n%s\\nprint\\n' \"$(printf '%-1048577s' print)\"",
       too_long + "print" + std::string(55, ' ') + "...\n"},
      {"{ echo print; printf draw; yes ' 1' | tr -d '\\n' | head -c 50000000; echo; }",
       too_long + draw_values + "...\n"},
      {"{ echo print; head -c 200000000 /dev/zero | tr '\\0' w; }",
       too_long + std::string(60, 'w') + "...\n"},
      {"{ echo print; head -c 200000000 /dev/zero; }", too_long + nul_escapes + "...\n"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSimFrom(c.producer, 64 * 1024);
    EXPECT_EQ(run.status, 2) << c.producer;
    EXPECT_EQ(run.lines.size(), 1u) << c.producer;
    EXPECT_EQ(run.errors, "stakko-sim: " + c.expected) << c.producer;
  }
}

// Lines of queued values, each under the length limit, without end: at
// most 1048576 values wait in the queue, and one more stops the run with
// status 2 and a short message, within a memory limit that the full queue
// fits in even under AddressSanitizer, and the values of the 200 MB do not.
TEST(Sim, BoundsTheQueueOfRandomValues) {
  constexpr long kMemoryKib = 256 * 1024;
  constexpr int kPerLine = 1000;
  std::string line = "draw";
  for (int i = 0; i < kPerLine; ++i) line += " 1";
  std::string last = "draw";
  for (int i = 0; i < 576; ++i) last += " 1";  // 1048 lines and these make 1048576
  const SimRun fits = RunSimFrom(
      "{ yes '" + line + "' | head -n 1048; echo '" + last + "'; echo new; echo print; }",
      kMemoryKib);
  EXPECT_EQ(fits.status, 0) << fits.errors;
  EXPECT_EQ(fits.lines.size(), 1u);

  const SimRun endless =
      RunSimFrom("{ echo print; yes '" + line + "' | head -c 200000000; }", kMemoryKib);
  EXPECT_EQ(endless.status, 2);
  EXPECT_EQ(endless.lines.size(), 1u);
  EXPECT_EQ(endless.errors,
            "stakko-sim: line 1050: more than 1048576 random values are queued and not yet "
            "drawn: " +
                line.substr(0, 60) + "...\n");
}

}  // namespace
