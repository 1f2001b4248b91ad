// Thousands of games played through the real main window, offscreen: a
// seeded player presses keys (real key events, shortcuts included), clicks
// the buttons and the start prompt, pauses, starts new games mid-game and
// lets the fall timer tick; the high-score window is either not set or a
// real one closed as soon as it opens. After every step the game's state
// must hold together and the well on the window must show the board.
//
//   STAKKO_SOAK_GAMES  games to play (default 2000)
//   STAKKO_SOAK_SEED   seed of the player and the figures (default 1)
//   STAKKO_SOAK_FIRST  number of the first game (default 0): a long soak
//                      runs as several processes side by side, each playing
//                      its own stretch of the same numbered games
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/speed_button.h"
#include "engine/figure_table.h"
#include "engine/random_source.h"
#include "resource_access/resources.h"
#include "scores/high_score_window.h"
#include "scores/score_file.h"
#include "screen/main_window.h"
#include "screen/play_field.h"

namespace stakko {
namespace {

constexpr int kDefaultGames = 2000;
constexpr unsigned kDefaultSeed = 1;
// A game that has not ended after this many steps is replaced by a new one.
constexpr int kMaxStepsPerGame = 3000;
// A fresh main window every so many games, so that its whole life, its
// destruction included, runs again and again under the leak checker.
constexpr int kGamesPerWindow = 250;
// The screen itself (not only the client area painted on its own) is compared
// this often.
constexpr int kStepsPerScreenCheck = 997;

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

// The game's random draws, reproducible from a seed.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(unsigned seed) : engine_(seed) {}
  void Reseed() override {}
  int Below(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

 private:
  std::mt19937 engine_;
};

// A private play folder holding the row sound; the score file is kept here.
class PlayFolder {
 public:
  PlayFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stakko-soak-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::copy_file(STAKKO_ROW_SOUND, path_ / "menu.wav");
    std::filesystem::current_path(path_);
  }
  ~PlayFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PlayFolder(const PlayFolder&) = delete;
  PlayFolder& operator=(const PlayFolder&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Closes every modal window as soon as its loop runs: the high-score window
// as the window system closes it, by its Close button, or after a name and
// Enter; any other
// (an error box) is a fault and is recorded.
class ModalCloser {
 public:
  explicit ModalCloser(std::mt19937& player) : player_(player) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { CloseModal(); });
    timer_.start(0);
  }

  int high_score_showings = 0;
  std::vector<std::string> unexpected;

 private:
  void CloseModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* form9 = qobject_cast<QDialog*>(modal);
        form9 != nullptr && modal->objectName() == "Form9") {
      ++high_score_showings;
      CloseHighScores(*form9);
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      unexpected.push_back(box->text().toStdString());
    } else {
      unexpected.push_back("modal window " + modal->objectName().toStdString());
    }
    modal->close();
  }

  void CloseHighScores(QDialog& form9) {
    switch (std::uniform_int_distribution<int>(0, 2)(player_)) {
      case 0:
        form9.close();
        break;
      case 1: {
        auto* edit = form9.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QTest::keyClicks(edit, QStringLiteral("Soak"));
        QTest::keyClick(edit, Qt::Key_Return);
        [[fallthrough]];
      }
      default:
        form9.findChild<QToolButton*>(QStringLiteral("RxSpeedButton1"))->click();
        break;
    }
    if (form9.isVisible()) form9.reject();
  }

  std::mt19937& player_;
  QTimer timer_;
};

// What a cell's middle shows when it holds a block, and when it is empty.
struct WellLook {
  static QPoint Middle(int column, int row) {
    return {PlayField::kCellPixels * (column - 1) + PlayField::kCellPixels / 2,
            PlayField::kCellPixels * (row - 1) + PlayField::kCellPixels / 2};
  }
  // The lines of pixels through the middles of the well's rows: all that
  // the check reads, and all that is painted after each of the many steps,
  // one line at a time (a clip of many rectangles is slow to paint through).
  static std::array<QRect, kWellRows> MiddleRows() {
    std::array<QRect, kWellRows> rows;
    for (int row = 1; row <= kWellRows; ++row) {
      rows[row - 1] = QRect(0, Middle(1, row).y(), PlayField::kWellRect.width(), 1);
    }
    return rows;
  }
  QRgb Block() const { return block.pixel(PlayField::kCellPixels / 2, PlayField::kCellPixels / 2); }
  QRgb Empty(int column, int row) const { return well.pixel(Middle(column, row)); }

  QImage block = LoadBitmap("BITMAP_2").convertToFormat(QImage::Format_RGB32);
  QImage well = LoadBitmap("BITMAP_3").convertToFormat(QImage::Format_RGB32);
  std::array<QRect, kWellRows> middle_rows = MiddleRows();
};

// A failure names the step and the game it happened in.
struct Where {
  int game = 0;
  int step = 0;
  std::string action;
  std::string Text() const {
    return "game " + std::to_string(game) + ", step " + std::to_string(step) + ", after " + action;
  }
};

class WindowSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setApplicationName(QStringLiteral("Velmora Stakko"));
    for (int column = 1; column <= kWellColumns; ++column) {
      for (int row = 1; row <= kWellRows; ++row) {
        // Precondition of the pixel check: a block never looks like the
        // empty well at a cell's middle.
        ASSERT_NE(look_.Block(), look_.Empty(column, row));
      }
    }
  }

  void NewWindow(unsigned seed, bool with_high_scores) {
    form_.reset();
    form_ = std::make_unique<TForm1>(std::make_unique<SeededRandom>(seed));
    if (with_high_scores) {
      form9_ = std::make_unique<TForm9>([form = form_.get()] { return form->State().FinalScore; });
      form_->SetHighScoreWindow(form9_.get(), form9_.get());
    } else {
      form9_.reset();
    }
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  // One action of the player or of a timer; returns its name.
  std::string Step() {
    TForm1& form = *form_;
    const int roll = std::uniform_int_distribution<int>(0, 999)(player_);
    if (roll < 300) {
      if (!form.Timer1Enabled()) return "nothing (fall timer off)";
      form.Timer1Timer();
      return "fall tick";
    }
    if (roll < 340) {
      if (!form.Timer2Enabled()) return "nothing (repaint timer off)";
      form.Timer2Timer();
      return "repaint tick";
    }
    if (roll < 640) return Key(kGameKeys[roll % std::size(kGameKeys)], Qt::NoModifier, "game key");
    if (roll < 780) return Key(Qt::Key_Space, Qt::NoModifier, "Space");
    if (roll < 800) return Key(Qt::Key_Down, Qt::NoModifier, "Down");
    if (roll < 812)
      return Key(kOtherKeys[roll % std::size(kOtherKeys)], Qt::NoModifier, "other key");
    if (roll < 815) return Key(Qt::Key_QuoteLeft, Qt::ShiftModifier, "Shift+grave");
    if (roll < 830) return Key(Qt::Key_Insert, Qt::NoModifier, "Insert");
    if (roll < 835) {
      QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
      return "pause button";
    }
    if (roll < 838) {
      form.PauseGame1->trigger();
      return "pause menu item";
    }
    if (roll < 842) return Key(Qt::Key_N, Qt::ControlModifier, "Ctrl+N");
    if (roll < 844) {
      QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
      return "new game button";
    }
    if (roll < 846 && form.Label5->isVisible()) {
      QTest::mouseClick(form.Label5, Qt::LeftButton);
      return "start prompt";
    }
    // The player mostly lets a new game begin when the last one is over.
    if (!form.State().GameActive && roll < 900)
      return Key(Qt::Key_N, Qt::ControlModifier, "Ctrl+N");
    return "nothing";
  }

  std::string Key(int key, Qt::KeyboardModifiers modifiers, const char* name) {
    // The offscreen platform gives the activation back to no window when a
    // modal one closes; a window manager would give it to the main window,
    // and the menu shortcuts need it.
    if (QApplication::activeWindow() != form_.get()) QApplication::setActiveWindow(form_.get());
    QTest::keyClick(form_.get(), static_cast<Qt::Key>(key), modifiers);
    return std::string(name) + " " + QKeySequence(key | modifiers).toString().toStdString();
  }

  void CheckBoard(const Where& where) {
    const GameState& s = form_->State();
    const Board& board = s.board;
    for (int column = Board::kFirstColumn; column <= Board::kLastColumn; ++column) {
      for (int row = Board::kFirstRow; row <= Board::kLastRow; ++row) {
        const std::uint8_t cell = board.At(column, row);
        const bool in_well = column >= 1 && column <= kWellColumns && row >= 1 && row <= kFloorRow;
        ASSERT_TRUE(in_well ? cell <= 1 : cell == 0)
            << "cell " << column << "," << row << " holds " << int(cell) << "; " << where.Text();
      }
    }
    for (int column = 1; column <= kWellColumns; ++column) {
      ASSERT_EQ(board.At(column, kFloorRow), 1) << "floor broken; " << where.Text();
    }
    ASSERT_TRUE(s.KindCount == 7 || s.KindCount == 8 || s.KindCount == 9 || s.KindCount == 10 ||
                s.KindCount == 12)
        << int(s.KindCount) << "; " << where.Text();
    ASSERT_TRUE((s.NextKind >= 1 && s.NextKind <= s.KindCount) || s.NextKind == kStraightKind)
        << int(s.NextKind) << "; " << where.Text();
    ASSERT_GE(s.NextRotation, 1) << where.Text();
    ASSERT_LE(s.NextRotation, kRotations) << where.Text();
    ASSERT_GE(s.ScoreCounter, 0) << where.Text();
    ASSERT_GT(form_->Timer1Interval(), 0u) << where.Text();
    ASSERT_LE(form_->Timer1Interval(), 500u) << where.Text();
    if (s.GameActive && !s.JustSpawned) CheckFallingFigure(s, where);
  }

  // The falling figure stands in the grid where it was pasted, inside the
  // well.
  void CheckFallingFigure(const GameState& s, const Where& where) {
    ASSERT_TRUE(s.CurKind == s.PrevKind && s.CurRotation == s.PrevRotation &&
                s.CurColumn == s.PrevColumn && s.CurRow == s.PrevRow)
        << where.Text();
    ASSERT_GE(s.CurKind, 1) << where.Text();
    ASSERT_LE(s.CurKind, kFigureKinds) << where.Text();
    ASSERT_GE(s.CurRotation, 1) << where.Text();
    ASSERT_LE(s.CurRotation, kRotations) << where.Text();
    const std::uint8_t* mask = FigureMask(s.CurKind, s.CurRotation);
    for (int j = 1; j <= kMaskSize; ++j) {
      for (int i = 1; i <= kMaskSize; ++i) {
        if (mask[(j - 1) * kMaskSize + (i - 1)] != 1) continue;
        const int column = s.CurColumn + i;
        const int row = s.CurRow + j;
        ASSERT_TRUE(column >= 1 && column <= kWellColumns && row >= 1 && row <= kWellRows)
            << "figure cell at " << column << "," << row << "; " << where.Text();
        ASSERT_EQ(s.board.At(column, row), 1) << "figure cell missing; " << where.Text();
      }
    }
  }

  // The timers, the pause mark and the labels agree with the state the game
  // is in. (The pause button's look may differ: a click on it while no game
  // runs, or the music button of its group, moves it without a pause.)
  void CheckWindowState(const Where& where) {
    const GameState& s = form_->State();
    const TForm1& form = *form_;
    const bool paused = form.PauseChecked();
    if (!s.GameActive) {
      ASSERT_FALSE(form.Timer1Enabled()) << where.Text();
      ASSERT_FALSE(form.Timer2Enabled()) << where.Text();
      ASSERT_FALSE(paused) << where.Text();
      ASSERT_TRUE(s.Running) << where.Text();
      ASSERT_TRUE(form.Label5->isVisible()) << where.Text();
      ASSERT_EQ(form.Edit2->text(), QStringLiteral("0")) << where.Text();
      return;
    }
    ASSERT_EQ(s.Running, !paused) << where.Text();
    ASSERT_TRUE(form.Timer2Enabled()) << where.Text();
    ASSERT_TRUE(paused || form.Timer1Enabled()) << where.Text();
    ASSERT_FALSE(form.Label5->isVisible()) << where.Text();
  }

  // The well on the window: each cell's middle shows a block exactly where
  // the board holds one; with no game it shows the window's background.
  // On the screen, the start prompt's labels lie over the idle well: a cell
  // whose middle they cover is not compared there.
  bool UnderALabel(QPoint point) const {
    const QList<QLabel*> labels = form_->ClientArea()->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [point](const QLabel* label) {
      return label->isVisible() && label->geometry().contains(point);
    });
  }

  void CheckDrawnWell(const QImage& image, const Where& where, bool on_screen = false) {
    const GameState& s = form_->State();
    const QImage tile = form_->Field().BackgroundTile();
    for (int column = 1; column <= kWellColumns; ++column) {
      for (int row = 1; row <= kWellRows; ++row) {
        const QPoint middle = WellLook::Middle(column, row);
        if (on_screen && UnderALabel(middle)) continue;
        const QRgb shown = image.pixel(middle) | 0xFF000000;
        QRgb expected;
        if (!s.GameActive) {
          expected = tile.pixel(middle.x() % tile.width(), middle.y() % tile.height());
        } else if (s.JustSpawned) {
          return;  // nothing is drawn between a new game and its first move
        } else {
          expected = s.board.At(column, row) == 1 ? look_.Block() : look_.Empty(column, row);
        }
        ASSERT_EQ(shown, expected | 0xFF000000)
            << "cell " << column << "," << row << " drawn wrong; " << where.Text();
      }
    }
  }

  void CheckAfterStep(const Where& where) {
    if (started_) {
      ASSERT_NO_FATAL_FAILURE(CheckBoard(where));
    }
    ASSERT_NO_FATAL_FAILURE(CheckWindowState(where));
    {
      QPainter painter(&painted_);
      for (const QRect& line : look_.middle_rows) {
        form_->Field().Paint(painter, line);
      }
    }
    ASSERT_NO_FATAL_FAILURE(CheckDrawnWell(painted_, where));
    if (where.step % kStepsPerScreenCheck == 0) {
      ASSERT_NO_FATAL_FAILURE(
          CheckDrawnWell(form_->ClientArea()->grab().toImage(), where, /*on_screen=*/true));
    }
    ASSERT_TRUE(closer_.unexpected.empty()) << closer_.unexpected.front() << "; " << where.Text();
  }

  static constexpr int kGameKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                      Qt::Key_Left, Qt::Key_Right, Qt::Key_Up};
  static constexpr int kOtherKeys[] = {Qt::Key_A,      Qt::Key_Tab,       Qt::Key_Return,
                                       Qt::Key_Escape, Qt::Key_QuoteLeft, Qt::Key_F1};

  PlayFolder folder_;
  const unsigned seed_ = static_cast<unsigned>(EnvInt("STAKKO_SOAK_SEED", kDefaultSeed));
  const int first_game_ = EnvInt("STAKKO_SOAK_FIRST", 0);
  std::mt19937 player_{seed_ + static_cast<unsigned>(first_game_)};
  ModalCloser closer_{player_};
  WellLook look_;
  // The client area's own pixels along the lines that the check reads.
  QImage painted_{PlayField::kClientSize, QImage::Format_RGB32};
  std::unique_ptr<TForm9> form9_;
  std::unique_ptr<TForm1> form_;
  bool started_ = false;
};

TEST_F(WindowSoak, ThousandsOfGamesKeepTheBoardAndTheDrawnWellInStep) {
  const int games = EnvInt("STAKKO_SOAK_GAMES", kDefaultGames);
  const int end = first_game_ + games;
  std::printf("seed %u, games %d to %d\n", seed_, first_game_, end - 1);
  int ended = 0;
  int step = 0;
  for (int game = first_game_; game < end; ++game) {
    if (game == first_game_ || game % kGamesPerWindow == 0) {
      // Every other window plays without a high-score window.
      ASSERT_NO_FATAL_FAILURE(NewWindow(seed_ + game, (game / kGamesPerWindow) % 2 == 0));
      started_ = false;
    }
    Where where{game, step, "Ctrl+N"};
    Key(Qt::Key_N, Qt::ControlModifier, "Ctrl+N");
    started_ = true;
    ASSERT_TRUE(form_->State().GameActive) << where.Text();
    ASSERT_NO_FATAL_FAILURE(CheckAfterStep(where));
    for (int in_game = 0; in_game < kMaxStepsPerGame; ++in_game) {
      where = {game, ++step, Step()};
      ASSERT_NO_FATAL_FAILURE(CheckAfterStep(where));
      if (!form_->State().GameActive) {
        ++ended;
        break;
      }
    }
  }
  form_.reset();
  form9_.reset();
  std::printf("%d steps, %d games over, high-score window shown %d times\n", step, ended,
              closer_.high_score_showings);
  // The scores survived every showing: still ten records, best first.
  ScoreTable table{};
  if (QFile::exists(QString::fromLatin1(kScoreFileName))) {
    ASSERT_EQ(QFile(QString::fromLatin1(kScoreFileName)).size(),
              static_cast<qint64>(kStoredEntries * kRecordSize));
    LoadScores(table);
    for (std::size_t k = 1; k < kStoredEntries; ++k)
      EXPECT_GE(table[k - 1].Score(), table[k].Score());
  }
  EXPECT_GT(ended, games / 2);
}

}  // namespace
}  // namespace stakko
