#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct SimRun {
  std::vector<std::string> lines;  // stdout
  std::string errors;              // stderr
  int status = -1;
};

// Runs the built driver on a script.
SimRun RunSim(const std::string& script) {
  const std::string base = ::testing::TempDir() + "stakko_sim_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::ofstream(base + ".in") << script;
  const std::string command =
      std::string("'") + STAKKO_SIM_PATH + "' < '" + base + ".in' > '" + base + ".out' 2> '" + base + ".err'";
  SimRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream out(base + ".out");
  for (std::string line; std::getline(out, line);) run.lines.push_back(line);
  std::ifstream err(base + ".err");
  std::getline(err, run.errors, '\0');
  return run;
}

bool Has(const std::string& json, const std::string& part) { return json.find(part) != std::string::npos; }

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
  EXPECT_TRUE(Has(first, "\"##########\"],\"CurKind\":6,\"CurRotation\":1,\"CurColumn\":3,\"CurRow\":0,"));
  EXPECT_TRUE(Has(first, "\"JustSpawned\":true,"));
  EXPECT_TRUE(Has(first, "\"Timer1Enabled\":true,\"Timer2Enabled\":true,\"Timer1Interval\":500,\"ScoreText\":\"0\","));

  const std::string& second = run.lines[1];
  EXPECT_TRUE(Has(second, "\"board\":[\"..........\",\"..........\",\"...##.....\",\"...##.....\","));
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
      {"print\ndraw 0\nnew\n", "line 3: a random number below 7 was drawn, but none is queued: new"},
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

}  // namespace
