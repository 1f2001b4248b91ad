/*
 * Composes the background music and returns it as a complete MIDI file in memory. ComposeMusic
 * moves a position counted in beats from section to section and has the helpers add the tune, the
 * accompaniment and the drums at that position. The helpers read small text notations for notes
 * and chords and put the results into tracks, which store events in ticks. Events may be added in
 * any order, because a track sorts them only when it is encoded. The encoded tracks then follow
 * the file header one after another.
 */
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/generator/audio.h"

namespace stakko::assets {
namespace {

constexpr int kTicksPerBeat = 480;
constexpr int kBeatsPerBar = 4;
constexpr int kTempoBpm = 100;
// MIDI channels count from zero here, so 9 is the channel that General MIDI reserves for
// percussion.
constexpr int kDrumChannel = 9;

// Zero-based General MIDI program numbers, one lower than in lists that start at 1.
enum Program {
  kPiano = 0,
  kElectricPiano = 4,
  kVibraphone = 11,
  kFingeredBass = 33,
  kStrings = 48,
  kFlute = 73
};

// Setup events have order 0, note-offs 1 and note-ons 2. The bytes hold the message without its
// delta time, which is known only after sorting.
struct Event {
  std::uint32_t tick;
  int order;  // note-offs before note-ons at the same tick
  std::vector<std::uint8_t> bytes;
};

class Track {
 public:
  explicit Track(int channel) : channel_(channel) {}
  void Control(double beat, int controller, int value) {
    Add(beat, 0,
        {static_cast<std::uint8_t>(0xB0 | channel_), static_cast<std::uint8_t>(controller),
         static_cast<std::uint8_t>(value)});
  }
  void Program(int program) {
    Add(0, 0, {static_cast<std::uint8_t>(0xC0 | channel_), static_cast<std::uint8_t>(program)});
  }
  // The key is released after 96% of the length, so a repeated note is struck anew: one beat lasts
  // 461 of its 480 ticks. The velocity is kept within 1 to 127, because a note-on with velocity 0
  // means a note-off and a data byte has only seven bits.
  void Note(double beat, double length, int key, int velocity) {
    Add(beat, 2,
        {static_cast<std::uint8_t>(0x90 | channel_), static_cast<std::uint8_t>(key),
         static_cast<std::uint8_t>(std::clamp(velocity, 1, 127))});
    Add(beat + length * 0.96, 1,
        {static_cast<std::uint8_t>(0x80 | channel_), static_cast<std::uint8_t>(key), 0});
  }
  // The event stores microseconds per beat in three bytes, highest first: 100 bpm gives 600000, or
  // 09 27 C0. Tempos below about 3.6 bpm would not fit.
  void Tempo(double beat, double bpm) {
    const auto us = static_cast<std::uint32_t>(60'000'000.0 / bpm);
    Add(beat, 0,
        {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
         static_cast<std::uint8_t>(us)});
  }
  QByteArray Encode() {
    // A stable sort keeps events of equal tick and order as they were added. Sorting also ensures
    // that the unsigned tick differences below cannot wrap around.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray body;
    std::uint32_t last = 0;
    for (const Event& e : events_) {
      PutVarLen(body, e.tick - last);
      last = e.tick;
      body.append(reinterpret_cast<const char*>(e.bytes.data()),
                  static_cast<qsizetype>(e.bytes.size()));
    }
    // The track ends one beat after its last event, which leaves the final notes room to fade.
    PutVarLen(body, kTicksPerBeat);
    // The length is given because the marker ends in a zero byte, which a plain C string append
    // would drop.
    body.append("\xFF\x2F\x00", 3);
    QByteArray out("MTrk");
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
  }
  static void PutU32(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xff));
  }

 private:
  void Add(double beat, int order, std::vector<std::uint8_t> bytes) {
    // Adding 0.5 rounds to the nearest tick, which works for beats from zero upwards.
    events_.push_back(
        {static_cast<std::uint32_t>(beat * kTicksPerBeat + 0.5), order, std::move(bytes)});
  }
  static void PutVarLen(QByteArray& out, std::uint32_t v) {
    // Seven bits go into each byte, so five bytes hold any 32-bit value. They are collected lowest
    // first and written in reverse, with the high bit set on all but the last: 480 becomes 83 60.
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7f;
    while ((v >>= 7) != 0) bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7f));
    while (n > 0) out.append(static_cast<char>(bytes[--n]));
  }
  int channel_;
  std::vector<Event> events_;
};

// "C5" is MIDI key 72; sharps as "#", flats as "b".
int Key(const QString& name) {
  static const std::map<QChar, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
  int key = steps.at(name[0]);
  int i = 1;
  if (name[i] == '#')
    ++key, ++i;
  else if (name[i] == 'b')
    --key, ++i;
  // "Bb5" gives 11 - 1 + 12 * 6 = 82. The octave number must follow the letter and its sign; an
  // unknown letter has already thrown in the lookup.
  return key + 12 * (name.mid(i).toInt() + 1);
}

// A tune written as "note:beats" words; "R" rests.
struct Phrase {
  const char* notes;
};

// One chord per half bar or per bar: root, third and fifth as keys in the
// octave below middle C.
struct Chord {
  int root;
  int third;
  int fifth;
};

Chord ChordOf(const char* name) {
  // G7 carries its seventh, F (53), in the place of the fifth, so the bass and the arpeggio play
  // that note too.
  static const std::map<std::string, Chord> chords = {
      {"C", {48, 52, 55}},  {"Am", {45, 48, 52}}, {"F", {41, 45, 48}},  {"G", {43, 47, 50}},
      {"Dm", {50, 53, 57}}, {"Em", {40, 43, 47}}, {"Bb", {46, 50, 53}}, {"G7", {43, 47, 53}}};
  return chords.at(name);
}

// Each bar: one or two chord names.
const std::vector<std::vector<const char*>> kVerseChords = {{"C"}, {"Am"}, {"F"},       {"G"},
                                                            {"C"}, {"Am"}, {"Dm", "G"}, {"C"}};
const std::vector<std::vector<const char*>> kBridgeChords = {{"Am"}, {"Em"}, {"F"},  {"C"},
                                                             {"Dm"}, {"Am"}, {"Bb"}, {"G7"}};

// The bar signs only help the reader, and PlayTune skips them. The lengths must add up to 32
// beats, since ComposeMusic moves on by eight bars whatever the tune's real length.
const char* kVerseTune =
    "G4:0.5 C5:0.5 E5:1 D5:0.5 E5:0.5 G5:1 | A5:1.5 G5:0.5 E5:2 | F5:1 A5:1 G5:0.5 F5:0.5 E5:1 | "
    "D5:3 G4:1 | G4:0.5 C5:0.5 E5:1 D5:0.5 E5:0.5 G5:1 | C6:1.5 B5:0.5 A5:2 | "
    "A5:1 F5:1 G5:1 D5:1 | C5:3 R:1";
const char* kBridgeTune =
    "E5:1.5 A5:0.5 C6:1 B5:1 | B5:1.5 G5:0.5 E5:2 | A5:1 C6:1 F5:1 A5:1 | G5:3 E5:1 | "
    "F5:1.5 E5:0.5 D5:1 F5:1 | E5:1.5 C5:0.5 A4:2 | D5:1 F5:1 Bb5:1.5 A5:0.5 | G5:2 F5:1 D5:1";
const char* kLastVerseEnding = "A5:1 F5:1 G5:1 B4:1 | C5:4";

// Returns the beat after the last note or rest. Longer notes are louder: at velocity 84 a
// half-beat note plays at 86 and a three-beat note at 96.
double PlayTune(Track& t, double beat, const char* tune, int velocity, int transpose = 0) {
  for (const QString& word : QString(tune).split(' ', Qt::SkipEmptyParts)) {
    if (word == "|") continue;
    const QStringList parts = word.split(':');
    const double length = parts[1].toDouble();
    if (parts[0] != "R") {
      // A gentle swell toward the longer notes keeps the line singing.
      t.Note(beat, length, Key(parts[0]) + transpose, velocity + static_cast<int>(length * 4));
    }
    beat += length;
  }
  return beat;
}

void Accompany(Track& bass, Track& keys, Track* pad, double beat,
               const std::vector<std::vector<const char*>>& bars) {
  constexpr int kArpeggio[] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (const auto& bar : bars) {
    // Two chords share a bar with two beats each. The bass pattern for that case has a fixed
    // length of two beats, so a bar should hold no more than two chords.
    const double span = static_cast<double>(kBeatsPerBar) / bar.size();
    for (size_t i = 0; i < bar.size(); ++i) {
      const Chord c = ChordOf(bar[i]);
      const double at = beat + i * span;
      if (bar.size() == 1) {
        bass.Note(at, 1.5, c.root - 12, 88);
        bass.Note(at + 1.5, 0.5, c.fifth - 12, 70);
        bass.Note(at + 2, 1, c.root, 78);
        bass.Note(at + 3, 1, c.fifth - 12, 72);
      } else {
        bass.Note(at, 1, c.root - 12, 86);
        bass.Note(at + 1, 1, c.fifth - 12, 72);
      }
      // For C this gives 60, 67, 72 and 76, an open chord whose third is on top. The arpeggio
      // numbers index this array.
      const int voicing[] = {c.root + 12, c.fifth + 12, c.root + 24, c.third + 24};
      // A whole bar plays all eight steps of the arpeggio, a half bar only the first four, which
      // climb from the lowest note to the highest.
      for (int e = 0; e < static_cast<int>(span * 2); ++e) {
        keys.Note(at + e * 0.5, 0.5, voicing[kArpeggio[e]], e % 2 == 0 ? 56 : 46);
      }
      if (pad != nullptr) {
        for (int k : {c.root + 12, c.third + 12, c.fifth + 12}) pad->Note(at, span, k, 44);
      }
    }
    beat += kBeatsPerBar;
  }
}

void Drums(Track& d, double beat, int bars) {
  constexpr int kKick = 36, kSideStick = 37, kClosedHat = 42;
  for (int b = 0; b < bars; ++b) {
    const double at = beat + b * kBeatsPerBar;
    for (int e = 0; e < 8; ++e) d.Note(at + e * 0.5, 0.25, kClosedHat, e % 2 == 0 ? 42 : 28);
    d.Note(at, 0.5, kKick, 70);
    d.Note(at + 2, 0.5, kKick, 58);
    d.Note(at + 1, 0.5, kSideStick, 40);
    d.Note(at + 3, 0.5, kSideStick, 44);
  }
}

}  // namespace

QByteArray ComposeMusic() {
  // The conductor holds only tempo events, which carry no channel, so it does not clash with the
  // melody on channel 0.
  Track conductor(0), melody(0), second(1), bass(2), keys(3), pad(4), drums(kDrumChannel);
  conductor.Tempo(0, kTempoBpm);
  struct Setup {
    Track* t;
    int program;
    int volume;
    int pan;
  };
  for (const Setup& s : {Setup{&melody, kFlute, 100, 60}, Setup{&second, kVibraphone, 80, 74},
                         Setup{&bass, kFingeredBass, 100, 64}, Setup{&keys, kElectricPiano, 84, 50},
                         Setup{&pad, kStrings, 76, 80}}) {
    s.t->Program(s.program);
    // Controllers 7, 10 and 91 are volume, pan and reverb; pan 64 is the centre.
    s.t->Control(0, 7, s.volume);
    s.t->Control(0, 10, s.pan);
    s.t->Control(0, 91, 56);  // a little room
  }
  drums.Control(0, 7, 80);
  drums.Control(0, 91, 40);

  constexpr double bar = kBeatsPerBar;
  double at = 0;
  // Intro: the keys alone over the verse's last four chords.
  Accompany(bass, keys, nullptr, at, {{"F"}, {"G"}, {"Dm", "G"}, {"C"}});
  at += 4 * bar;
  // Verse on the flute, verse again with the vibraphone answering an octave
  // below, the bridge with strings, the last verse with everyone.
  PlayTune(melody, at, kVerseTune, 84);
  Accompany(bass, keys, nullptr, at, kVerseChords);
  Drums(drums, at, 8);
  at += 8 * bar;
  PlayTune(melody, at, kVerseTune, 80);
  PlayTune(second, at, kVerseTune, 60, -12);
  Accompany(bass, keys, nullptr, at, kVerseChords);
  Drums(drums, at, 8);
  at += 8 * bar;
  PlayTune(second, at, kBridgeTune, 82);
  Accompany(bass, keys, &pad, at, kBridgeChords);
  Drums(drums, at, 8);
  at += 8 * bar;
  // The verse is cut before its last two bars and given another ending. If the searched text were
  // changed in the tune, nothing would be cut and the ending would run past the eight bars.
  const std::string last_verse =
      std::string(kVerseTune).substr(0, std::string(kVerseTune).rfind("A5:1 F5:1")) +
      kLastVerseEnding;
  PlayTune(melody, at, last_verse.c_str(), 88);
  PlayTune(second, at, last_verse.c_str(), 56, -12);
  Accompany(bass, keys, &pad, at, kVerseChords);
  Drums(drums, at, 8);
  at += 8 * bar;
  // Outro: slowing down onto a long C major chord.
  Accompany(bass, keys, &pad, at, {{"F"}, {"G"}, {"C"}});
  // The second outro bar runs at 90 bpm; the third and the closing chord run at 75.
  conductor.Tempo(at + bar, kTempoBpm * 0.9);
  conductor.Tempo(at + 2 * bar, kTempoBpm * 0.75);
  at += 3 * bar;
  for (int k : {48, 55, 60, 64, 67, 72}) keys.Note(at, 4, k, 60);
  for (int k : {60, 64, 67}) pad.Note(at, 4, k, 50);
  bass.Note(at, 4, 36, 80);
  melody.Note(at, 4, 72, 70);

  QByteArray out("MThd");
  Track::PutU32(out, 6);
  // Format 1, seven tracks and 480 ticks as 01 E0. The track count must match the list below,
  // where the conductor comes first because format 1 keeps its tempo map in the first track.
  const char header[] = {
      0, 1, 0, 7, static_cast<char>(kTicksPerBeat >> 8), static_cast<char>(kTicksPerBeat & 0xff)};
  out.append(header, sizeof header);
  for (Track* t : {&conductor, &melody, &second, &bass, &keys, &pad, &drums})
    out.append(t->Encode());
  return out;
}

}  // namespace stakko::assets
