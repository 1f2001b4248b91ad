#pragma once

#include <QByteArray>

#include <vector>

namespace stakko::assets {

constexpr int kSampleRate = 44100;

// Our background piece as a General MIDI file (format 1).
QByteArray ComposeMusic();
// The crisp sound of a cleared row, and the short fanfare of the goal.
std::vector<float> SynthesizeRowSound();
std::vector<float> SynthesizeGoalFanfare();

}  // namespace stakko::assets
