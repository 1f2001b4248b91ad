#pragma once

// The animated cursor file (RIFF form "ACON"): its header, its frames (each
// a whole .cur file) and the steps that show them.

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

namespace stakko {

// The "anih" chunk, field by field.
struct AniHeader {
  std::uint32_t size = 0;
  std::uint32_t frames = 0;
  std::uint32_t steps = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bit_count = 0;
  std::uint32_t planes = 0;
  std::uint32_t default_rate = 0;  // jiffies, for steps without a "rate" entry
  std::uint32_t flags = 0;
};

constexpr std::uint32_t kAniIconFrames = 1;   // frames are .ico/.cur files
constexpr std::uint32_t kAniHasSequence = 2;  // a "seq " chunk orders the steps

struct AniFile {
  AniHeader header;
  std::vector<QByteArray> icons;        // one .cur file per frame
  std::vector<std::uint32_t> rates;     // jiffies per step (1/60 s)
  std::vector<std::uint32_t> sequence;  // frame index per step
};

// Parses and checks the whole file: every chunk inside its parent, the
// header complete, as many icons as frames, one rate and one frame index per
// step, indices within the frames. A missing "rate" chunk gives every step
// the header's rate; a missing "seq " chunk shows the frames in order.
// Throws PictureError saying what is wrong.
AniFile ParseAni(const QByteArray& data);

// One frame as a picture with its hot spot (from the .cur directory entry).
struct CursorImage {
  QImage image;
  QPoint hot_spot;
};
// Throws PictureError when the icon cannot be decoded.
CursorImage DecodeCursorImage(const QByteArray& cur_file);

}  // namespace stakko
