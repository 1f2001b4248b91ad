// Damaged or cut-short picture data gives a clear PictureError, never a
// crash, an exit or a half-grey picture.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "resource_access/ani_file.h"
#include "resource_access/bitmap_reader.h"
#include "resource_access/jpeg_decoder.h"
#include "resource_access/resources.h"

namespace stakko {
namespace {

// Overwrites four bytes in place, low byte first: 4000 becomes a0 0f 00 00. The array must already
// reach past at + 3.
void PutU32(QByteArray& d, int at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// damage gets its own copy of the good data, so one case's changes don't reach the next. An empty
// message_part is found in any text, which leaves the wording open while still demanding a
// PictureError.
struct DamageCase {
  const char* what;
  std::function<QByteArray(QByteArray)> damage;
  const char* message_part;  // a piece of the expected message
};

template <typename Decode>
void ExpectPictureErrors(const QByteArray& good, const std::vector<DamageCase>& cases,
                         Decode decode) {
  // The undamaged data must decode first; otherwise a case could pass for a reason that has
  // nothing to do with its damage.
  ASSERT_NO_THROW(decode(good));
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      decode(c.damage(good));
      // Reached only when the decoder took the damaged data without throwing. An exception of
      // another type isn't caught here and fails the test through GoogleTest.
      ADD_FAILURE() << "accepted";
    } catch (const PictureError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
  }
}

TEST(PictureDamage, JpegFaultsBecomeErrorsWithLibjpegsText) {
  const QByteArray good = LoadRawData("RCDATA_6");  // progressive
  ExpectPictureErrors(
      good,
      {{"empty", [](QByteArray) { return QByteArray(); }, "mpty"},
       {"not a JPEG", [](QByteArray) { return QByteArray("not a picture at all"); },
        "Not a JPEG file: starts with 0x6e 0x6f"},
       {"header only", [](QByteArray d) { return d.left(300); }, ""},
       {"cut in half", [](QByteArray d) { return d.left(d.size() / 2); }, "Premature end"},
       {"end marker lost", [](QByteArray d) { return d.left(d.size() - 2); }, "Premature end"},
       {"frame header broken",
        [](QByteArray d) {
          // FF C2 starts the frame header of a progressive JPEG. Two length bytes and one
          // precision byte follow the marker, so the height lies at offsets 5 and 6.
          const qsizetype sof = d.indexOf("\xff\xc2");
          d[sof + 5] = 0;  // height 0 and more
          d[sof + 6] = 0;
          return d;
        },
        ""},
       {"scan data scrambled",
        [](QByteArray d) {
          // 400 bytes of 0xff, starting a third of the way in, leave the start and end of the file
          // intact.
          for (qsizetype i = d.size() / 3; i < d.size() / 3 + 400; ++i)
            d[i] = static_cast<char>(0xff);
          return d;
        },
        ""}},
      [](const QByteArray& d) { return DecodeJpeg(d); });
  // The baseline splash, cut short, too.
  EXPECT_THROW(DecodeJpeg(LoadRawData("TForm2.Image1").left(20000)), PictureError);
}

// libjpeg is opened for each picture and closed after it, whether the
// picture was read or refused, so that it leaves no code in memory.
TEST(PictureDamage, JpegLibraryIsClosedAfterEachPicture) {
  constexpr char kLibrary[] = "libjpeg.so.62";
  const auto loaded = [&] {
    // RTLD_NOLOAD gives a handle only if the library is already in memory, and so doesn't load it
    // by asking. A handle that is given counts as one more user, hence the dlclose; without it the
    // probe itself would keep the library loaded.
    void* handle = dlopen(kLibrary, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
  };
  // If another part of the process already holds the library, its presence says nothing about our
  // decoder, so the test can't judge.
  if (loaded()) GTEST_SKIP() << "something else in this process holds " << kLibrary;
  EXPECT_FALSE(LoadJpeg("TForm2.Image1").isNull());
  EXPECT_FALSE(loaded()) << "after a picture";
  EXPECT_THROW(DecodeJpeg(LoadRawData("RCDATA_6").left(2000)), PictureError);
  EXPECT_FALSE(loaded()) << "after a damaged picture";
  EXPECT_GT(ReadJpegHeader(LoadRawData("RCDATA_6")).width, 0);
  EXPECT_FALSE(loaded()) << "after a header";
}

TEST(PictureDamage, BitmapHeaderFaultsAreRefused) {
  // The offsets patched below are those of a BMP file: a 14-byte file header with the pixel offset
  // at 10, then the info header with its size at 14, width at 18, height at 22, bit depth at 28
  // and compression at 30.
  const QByteArray good = LoadBitmapData("BITMAP_2");
  ExpectPictureErrors(
      good,
      {{"empty", [](QByteArray) { return QByteArray(); }, "too short"},
       {"not BM", [](QByteArray d) { return d.replace(0, 2, "XY"); }, "not a BMP"},
       {"32 bits",
        [](QByteArray d) {
          d[28] = 32;
          return d;
        },
        "24 bits"},
       {"compressed",
        [](QByteArray d) {
          d[30] = 1;
          return d;
        },
        "compressed"},
       {"small info header",
        [](QByteArray d) {
          PutU32(d, 14, 12);
          return d;
        },
        "header too short"},
       {"zero width",
        [](QByteArray d) {
          PutU32(d, 18, 0);
          return d;
        },
        "dimensions"},
       {"negative width",
        [](QByteArray d) {
          // As a signed number this is -25.
          PutU32(d, 18, 0xffffffe7u);
          return d;
        },
        "dimensions"},
       {"giant height",
        [](QByteArray d) {
          // The largest positive height: multiplied by the bytes in a row it no longer fits 32
          // bits.
          PutU32(d, 22, 0x7fffffffu);
          return d;
        },
        "dimensions"},
       {"most negative height",
        [](QByteArray d) {
          // A negative height means rows stored top down, but this one, -2147483648, has no
          // positive counterpart in 32 bits to turn it into.
          PutU32(d, 22, 0x80000000u);
          return d;
        },
        "dimensions"},
       {"wider than the data",
        [](QByteArray d) {
          // 4000 is a believable width, so it is the comparison with the data present that refuses
          // it: a row would need 12000 bytes.
          PutU32(d, 18, 4000);
          return d;
        },
        "truncated"},
       {"pixels cut short", [](QByteArray d) { return d.left(d.size() - 1); }, "truncated"},
       {"offset past the end",
        [](QByteArray d) {
          // So close to 4 GB that adding the size of the pixels in 32 bits would wrap round to a
          // small number.
          PutU32(d, 10, 0xfffffff0u);
          return d;
        },
        "truncated"},
       {"offset inside the header",
        [](QByteArray d) {
          // The two headers take 14 + 40 = 54 bytes, so pixels can't begin at 20.
          PutU32(d, 10, 20);
          return d;
        },
        "overlaps"}},
      [](const QByteArray& d) { return ReadBitmap(d); });
}

TEST(PictureDamage, BitmapRowsReadBottomUpAndTopDown) {
  // A 1 x 2 picture: red in the file's first row, blue in its second.
  QByteArray bmp = LoadBitmapData("BITMAP_4").left(54);
  PutU32(bmp, 18, 1);
  PutU32(bmp, 22, 2);
  // Pixels are stored blue, green, red, and a row is padded to four bytes: 00 00 ff 00 is one red
  // pixel and its padding. The length is given because the literal contains zero bytes, at which
  // it would otherwise end.
  bmp.append(QByteArray("\x00\x00\xff\x00\xff\x00\x00\x00", 8));
  const QImage bottom_up = ReadBitmap(bmp);
  EXPECT_EQ(bottom_up.pixel(0, 1), qRgb(255, 0, 0));
  EXPECT_EQ(bottom_up.pixel(0, 0), qRgb(0, 0, 255));
  // The same pixel bytes with height -2: the file's first row is now the top one.
  PutU32(bmp, 22, static_cast<std::uint32_t>(-2));
  const QImage top_down = ReadBitmap(bmp);
  EXPECT_EQ(top_down.pixel(0, 0), qRgb(255, 0, 0));
}

// Offsets into our cursor file, whose layout is fixed: RIFF header 12,
// anih chunk at 12 (body 20), rate at 56 (body 64), seq at 80 (body 88),
// LIST at 104, "fram" at 112, first icon chunk at 116.
constexpr int kAnihBody = 20, kRateChunk = 56, kSeqBody = 88, kListChunk = 104, kFirstIcon = 116;

TEST(PictureDamage, AnimatedCursorFaultsAreRefused) {
  const QByteArray good = LoadCursorData("ANICURSOR_1");
  ExpectPictureErrors(
      good,
      {{"empty", [](QByteArray) { return QByteArray(); }, "RIFF ACON"},
       {"other form", [](QByteArray d) { return d.replace(8, 4, "WAVE"); }, "RIFF ACON"},
       {"RIFF longer than the file", [](QByteArray d) { return d.left(d.size() - 10); },
        "RIFF size"},
       {"RIFF size near 4 GB",
        [](QByteArray d) {
          // Adding the 8 bytes before the RIFF body to this in 32 bits would wrap round to 4,
          // which looks smaller than the file.
          PutU32(d, 4, 0xfffffffcu);
          return d;
        },
        "RIFF size"},
       {"anih too short",
        [](QByteArray d) {
          // The chunk's size field, cut from 36 to 8, too short to hold the whole header.
          PutU32(d, 16, 8);
          return d;
        },
        ""},
       {"no frames",
        [](QByteArray d) {
          PutU32(d, kAnihBody + 4, 0);
          return d;
        },
        "no frames"},
       {"a billion steps",
        [](QByteArray d) {
          // At four bytes a step, a table for these 1073741824 steps would take 4 GB.
          PutU32(d, kAnihBody + 8, 1u << 30);
          return d;
        },
        "too many"},
       {"more frames than icons",
        [](QByteArray d) {
          // The header now promises five frames where the file has four icons.
          PutU32(d, kAnihBody + 4, 5);
          return d;
        },
        "frame count"},
       {"sequence out of range",
        [](QByteArray d) {
          // The third entry of the sequence; frames are numbered 0 to 3, so 4 is the first number
          // out of range.
          PutU32(d, kSeqBody + 8, 4);
          return d;
        },
        "sequence"},
       {"rate chunk short",
        [](QByteArray d) {
          // Eight bytes hold two rates, but there are four steps.
          PutU32(d, kRateChunk + 4, 8);
          return d;
        },
        ""},
       {"list overruns",
        [](QByteArray d) {
          PutU32(d, kListChunk + 4, 0x7ffffff0u);
          return d;
        },
        "past its end"},
       {"icon overruns its list",
        [](QByteArray d) {
          PutU32(d, kFirstIcon + 4, 5000);
          return d;
        },
        "past its end"},
       {"icon garbage",
        [](QByteArray d) {
          // Only the icon's contents change; its chunk keeps its name and size.
          for (int i = kFirstIcon + 8; i < kFirstIcon + 8 + 40; ++i) d[i] = 'x';
          return d;
        },
        "icon"}},
      [](const QByteArray& d) {
        const AniFile ani = ParseAni(d);
        // Parsing alone hands the icons over as raw bytes, so they are decoded here too, to bring
        // out damage inside an icon.
        for (const QByteArray& icon : ani.icons) DecodeCursorImage(icon);
        return ani;
      });
}

TEST(PictureDamage, CursorWithoutRateOrSequenceChunksUsesTheHeader) {
  QByteArray d = LoadCursorData("ANICURSOR_1");
  // Turn "rate" and "seq " into chunks of no meaning.
  d.replace(kRateChunk, 4, "junk");
  // The chunk's name stands 8 bytes before its body. A name of the same length keeps the later
  // offsets as they are.
  d.replace(kSeqBody - 8, 4, "junk");
  const AniFile ani = ParseAni(d);
  // Four steps at the header's rate of 10, and the frames in plain order. The parentheses matter:
  // braces would make a list of the two numbers 4 and 10.
  EXPECT_EQ(ani.rates, (std::vector<std::uint32_t>(4, 10)));
  EXPECT_EQ(ani.sequence, (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace stakko
