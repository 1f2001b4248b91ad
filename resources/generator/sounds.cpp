/*
 * Synthesizes two sound effects as buffers of float samples at kSampleRate. Each builder starts
 * from a silent buffer of fixed length, and the voices add into it, so notes may overlap. The tail
 * is then faded and the whole scaled to a set peak, so the levels given to the voices matter only
 * relative to one another.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "resources/generator/audio.h"

namespace stakko::assets {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Equal temperament: key 69 is 440 Hz and twelve keys double it, so key 81 gives 880.
double Frequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// Adds a tone of decaying partials (a bell or plucked bar) into `out`.
void AddBell(std::vector<float>& out, double start_s, double length_s, int key, double level,
             double decay_per_s) {
  const double f = Frequency(key);
  const double partials[][2] = {{1, 1.0}, {2, 0.42}, {3, 0.16}, {4.2, 0.08}};
  const auto first = static_cast<size_t>(start_s * kSampleRate);
  const auto count = static_cast<size_t>(length_s * kSampleRate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Rising from zero over 3 ms keeps the note from starting with a click.
    const double attack = std::min(1.0, t / 0.003);
    double v = 0;
    for (const auto& [ratio, amp] : partials) {
      // The ratio also scales the decay, so higher partials die sooner: at 14 per second the
      // second one fades at 28.
      v += amp * std::sin(kTwoPi * f * ratio * t) * std::exp(-decay_per_s * ratio * t);
    }
    out[first + i] += static_cast<float>(level * attack * v);
  }
}

// A brassy tone: many harmonics whose brightness follows the swell, with a
// slow vibrato once the note has settled.
void AddBrass(std::vector<float>& out, double start_s, double length_s, int key, double level) {
  const double f = Frequency(key);
  const auto first = static_cast<size_t>(start_s * kSampleRate);
  const auto count = static_cast<size_t>(length_s * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Up in 40 ms, down over the last 120 ms; a 0.16 s note just reaches full level.
    const double swell = std::min(1.0, t / 0.04) * std::min(1.0, (length_s - t) / 0.12);
    const double vibrato = t > 0.25 ? 0.006 * std::sin(kTwoPi * 5.2 * t) : 0;
    // Summed step by step, because the pitch varies: the wave stays continuous even where the
    // vibrato sets in.
    phase += kTwoPi * f * (1 + vibrato) / kSampleRate;
    double v = 0;
    const double brightness = 0.35 + 0.45 * swell;
    for (int h = 1; h <= 10; ++h) v += std::pow(brightness, h - 1) * std::sin(h * phase) / h;
    out[first + i] += static_cast<float>(level * swell * v);
  }
}

// A silent buffer is left as it is, which avoids dividing by zero.
void Normalize(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::abs(s));
  if (top <= 0) return;
  for (float& s : samples) s *= peak / top;
}

void FadeEdges(std::vector<float>& samples, double fade_out_s) {
  const auto n = samples.size();
  const auto fade = static_cast<size_t>(fade_out_s * kSampleRate);
  // Counts back from the last sample, which becomes zero; the start is untouched.
  for (size_t i = 0; i < fade && i < n; ++i) {
    samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

}  // namespace

std::vector<float> SynthesizeRowSound() {
  constexpr double kLength = 0.32;
  std::vector<float> out(static_cast<size_t>(kLength * kSampleRate), 0.0f);
  // A quick tick of bright noise, then two bell notes a fifth apart.
  std::mt19937 noise(7);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  float previous = 0;
  for (size_t i = 0; i < static_cast<size_t>(0.012 * kSampleRate); ++i) {
    const float white = uniform(noise);
    const float bright = white - previous;  // a first difference leans to the highs
    previous = white;
    out[i] += 0.25f * bright * std::exp(-static_cast<float>(i) / (0.003f * kSampleRate));
  }
  AddBell(out, 0.0, kLength, 88, 0.5, 14);    // E6
  // Runs past the buffer's end, where AddBell stops: 0.26 s of it is heard.
  AddBell(out, 0.06, kLength, 95, 0.45, 12);  // B6
  FadeEdges(out, 0.03);
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> SynthesizeGoalFanfare() {
  constexpr double kLength = 2.2;
  std::vector<float> out(static_cast<size_t>(kLength * kSampleRate), 0.0f);
  // Up the C major chord, then the top C held over the full chord.
  const int run[] = {60, 64, 67};
  // Notes start 0.14 s apart but last 0.16 s, so each overlaps the next.
  for (int i = 0; i < 3; ++i) AddBrass(out, i * 0.14, 0.16, run[i], 0.5);
  AddBrass(out, 0.42, 1.7, 72, 0.55);
  for (int k : {60, 64, 67}) AddBrass(out, 0.42, 1.7, k, 0.22);
  for (int i = 0; i < 6; ++i) AddBell(out, 0.42 + i * 0.09, 1.2, 84 + (i % 3) * 4, 0.12, 3);
  FadeEdges(out, 0.25);
  Normalize(out, 0.8f);
  return out;
}

}  // namespace stakko::assets
