// The animated cursor file: ParseAni on the fuzz bytes; whatever it accepts
// must hold together, and each frame it returns goes to the icon decoder.
#include <QByteArray>

#include <cstdint>

#include "resource_access/ani_file.h"
#include "resource_access/resources.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/qt_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  stakko::fuzz::MakeApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  stakko::AniFile ani;
  try {
    ani = stakko::ParseAni(bytes);
  } catch (const stakko::PictureError&) {
    return 0;
  }
  const stakko::AniHeader& h = ani.header;
  FUZZ_CHECK(h.frames > 0 && h.steps > 0);
  FUZZ_CHECK(ani.icons.size() == h.frames);
  FUZZ_CHECK(ani.rates.size() == h.steps);
  FUZZ_CHECK(ani.sequence.size() == h.steps);
  for (std::uint32_t frame : ani.sequence) FUZZ_CHECK(frame < h.frames);
  for (const QByteArray& icon : ani.icons) {
    FUZZ_CHECK(icon.size() <= bytes.size());
    try {
      const stakko::CursorImage frame = stakko::DecodeCursorImage(icon);
      FUZZ_CHECK(!frame.image.isNull());
    } catch (const stakko::PictureError&) {
    }
  }
  return 0;
}
