#include "engine/sim/sim_driver.h"

#include <charconv>
#include <exception>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/recording_host.h"
#include "engine/sim/queued_random.h"
#include "engine/sim/state_json.h"

namespace stakko {

namespace {

// A line the driver cannot run; the text says why.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A script line may be this long; a longer one is refused once this much of
// it has been read, so that no input can make the driver hold more.
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
// Script text quoted in a message is cut to this many bytes.
constexpr std::size_t kMaxQuotedBytes = 60;

enum class LineRead { kLine, kEnd, kTooLong };

// Reads one line without its line break, as std::getline does, but stops
// with kTooLong once the line holds kMaxLineBytes and goes on.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  using Traits = std::streambuf::traits_type;
  for (bool any = false;; any = true) {
    const Traits::int_type next = buffer.sbumpc();
    if (Traits::eq_int_type(next, Traits::eof())) return any ? LineRead::kLine : LineRead::kEnd;
    const char byte = Traits::to_char_type(next);
    if (byte == '\n') return LineRead::kLine;
    if (line.size() == kMaxLineBytes) return LineRead::kTooLong;
    line.push_back(byte);
  }
}

// Script text as a message shows it: cut to kMaxQuotedBytes (never inside a
// character of several bytes) with "..." where it was cut, and every control
// byte written as an escape (and a backslash doubled, so that an escape is
// never mistaken for text), so that a message stays one short line and
// cannot act on the terminal.
std::string Quoted(const std::string& text) {
  std::size_t length = text.size();
  if (length > kMaxQuotedBytes) {
    length = kMaxQuotedBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += static_cast<char>(byte);
    }
  }
  if (length < text.size()) shown += "...";
  return shown;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::optional<long long> WholeNumber(const std::string& word, long long max) {
  long long value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || stop != end || value < 0 || value > max) return std::nullopt;
  return value;
}

class Sim {
 public:
  explicit Sim(std::ostream& out) : out_(out), game_(host_, random_) { game_.WindowCreated(); }

  void Run(const std::vector<std::string>& words) {
    const std::string& command = words.front();
    const std::size_t arguments = words.size() - 1;
    if (command == "draw") {
      Draw(words);
    } else if (command == "key") {
      Key(words);
    } else if (command == "new" || command == "tick" || command == "pause" ||
               command == "pictures" || command == "print") {
      if (arguments != 0) throw ScriptError("'" + Quoted(command) + "' takes no argument");
      Simple(command);
    } else {
      throw ScriptError("unknown command '" + Quoted(command) + "'");
    }
  }

 private:
  void Draw(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScriptError("'draw' needs at least one value");
    for (std::size_t i = 1; i < words.size(); ++i) {
      const auto value = WholeNumber(words[i], std::numeric_limits<int>::max());
      if (!value) throw ScriptError("bad random value '" + Quoted(words[i]) + "'");
      random_.Push(static_cast<int>(*value));
    }
  }

  void Key(const std::vector<std::string>& words) {
    if (words.size() < 2 || words.size() > 3)
      throw ScriptError("'key' needs a key code and may take 'shift'");
    const auto code = WholeNumber(words[1], std::numeric_limits<std::uint16_t>::max());
    if (!code) throw ScriptError("bad key code '" + Quoted(words[1]) + "'");
    if (words.size() == 3 && words[2] != "shift")
      throw ScriptError("bad key modifier '" + Quoted(words[2]) + "'");
    game_.FormKeyDown(static_cast<std::uint16_t>(*code), words.size() == 3);
  }

  void Simple(const std::string& command) {
    if (command == "new") {
      game_.NewGame();
    } else if (command == "tick") {
      if (host_.timer1_enabled) game_.Timer1Timer();
    } else if (command == "pause") {
      game_.TogglePause();
    } else if (command == "pictures") {
      game_.ConfirmPicture();
    } else {
      out_ << StateJson(game_.State(), host_) << '\n';
    }
  }

  std::ostream& out_;
  RecordingHost host_;
  QueuedRandom random_;
  Game game_;
};

}  // namespace

int RunSim(std::istream& in, std::ostream& out, std::ostream& err) {
  Sim sim(out);
  std::string line;
  line.reserve(kMaxLineBytes);
  for (long long number = 1;; ++number) {
    const LineRead read = ReadLine(in, line);
    if (read == LineRead::kEnd) break;
    try {
      if (read == LineRead::kTooLong) {
        throw ScriptError("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      }
      const std::vector<std::string> words = Words(line);
      if (words.empty()) continue;
      sim.Run(words);
    } catch (const std::exception& error) {
      out.flush();
      err << "stakko-sim: line " << number << ": " << error.what() << ": " << Quoted(line) << '\n';
      err.flush();
      return kSimBadInput;
    }
  }
  out.flush();
  return kSimOk;
}

}  // namespace stakko
