/*
 * Parses an animated cursor held in memory and decodes its single frames. ParseAni walks the RIFF
 * chunks, collects the header and the raw icon bytes, then builds one rate and one frame index per
 * step. DecodeCursorImage takes one such icon separately, so ParseAni does not look inside the
 * pictures. Damage found on either path ends in a PictureError through FailCursor.
 */
#include "resource_access/ani_file.h"

#include <string>

#include "resource_access/bitmap_reader.h"
#include "resource_access/resources.h"

namespace stakko {
namespace {

constexpr qsizetype kChunkHeaderBytes = 8;
constexpr std::uint32_t kAnihBytes = 36;
// The 6-byte directory head plus its first 16-byte entry, which covers the highest offset read
// directly from a frame, bytes 12 and 13.
constexpr qsizetype kIconDirBytes = 6 + 16;
// Far above any real cursor; keeps a damaged count from asking for gigabytes.
constexpr std::uint32_t kMaxFramesOrSteps = 4096;

[[noreturn]] void FailCursor(const std::string& why) {
  throw PictureError("Animated cursor is not valid: " + why);
}

// Little-endian read with no bounds check: the caller must have made sure that four bytes exist at
// this offset.
std::uint32_t U32(const QByteArray& d, qsizetype at) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData()) + at;
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t U16(const QByteArray& d, qsizetype at) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData()) + at;
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

struct Chunk {
  QByteArray tag;
  qsizetype body = 0;  // offset of the body in the file
  qsizetype size = 0;
};

// Walks the chunks between begin and end; each must lie wholly inside.
std::vector<Chunk> Chunks(const QByteArray& d, qsizetype begin, qsizetype end) {
  std::vector<Chunk> out;
  qsizetype at = begin;
  while (at < end) {
    if (end - at < kChunkHeaderBytes) FailCursor("chunk header cut short");
    const std::uint32_t size = U32(d, at + 4);
    // The header check above keeps the right side from going negative, so the cast to unsigned is
    // exact.
    if (size > static_cast<std::uint64_t>(end - at - kChunkHeaderBytes))
      FailCursor("chunk runs past its end");
    out.push_back({d.mid(at, 4), at + kChunkHeaderBytes, static_cast<qsizetype>(size)});
    // A 5-byte body moves on by 8 + 5 + 1 = 14. If the last odd body lacks its pad byte, at lands
    // one past end and the loop still stops.
    at += kChunkHeaderBytes + size + (size & 1);  // bodies are padded to even
  }
  return out;
}

std::vector<std::uint32_t> Words(const QByteArray& d, const Chunk& c, std::uint32_t count,
                                 const char* what) {
  // The product is taken in 64 bits so that it cannot wrap. A longer chunk is accepted and its
  // extra words are ignored.
  if (static_cast<std::uint64_t>(c.size) < static_cast<std::uint64_t>(count) * 4) {
    FailCursor(std::string(what) + " chunk too short");
  }
  std::vector<std::uint32_t> out;
  for (std::uint32_t i = 0; i < count; ++i) out.push_back(U32(d, c.body + 4 * i));
  return out;
}

AniHeader ReadHeader(const QByteArray& d, const Chunk& c) {
  if (c.size < kAnihBytes) FailCursor("anih chunk too short");
  AniHeader h;
  // The array follows the order of the words in the file, nine of four bytes each, 36 in all.
  // Reordering it would put values in the wrong fields.
  std::uint32_t* fields[] = {&h.size,      &h.frames, &h.steps,        &h.width, &h.height,
                             &h.bit_count, &h.planes, &h.default_rate, &h.flags};
  for (int i = 0; i < 9; ++i) *fields[i] = U32(d, c.body + 4 * i);
  if (h.frames == 0 || h.steps == 0) FailCursor("no frames or no steps");
  if (h.frames > kMaxFramesOrSteps || h.steps > kMaxFramesOrSteps)
    FailCursor("too many frames or steps");
  if ((h.flags & kAniIconFrames) == 0) FailCursor("raw frames are not supported");
  return h;
}

}  // namespace

AniFile ParseAni(const QByteArray& d) {
  if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "ACON")
    FailCursor("not a RIFF ACON file");
  const std::uint32_t riff_size = U32(d, 4);
  // The RIFF size counts from byte 8 and includes the 4-byte form type. A 100-byte file may
  // therefore state 4 to 92, and bytes after the stated end are not read.
  if (riff_size < 4 || riff_size > static_cast<std::uint64_t>(d.size() - kChunkHeaderBytes)) {
    FailCursor("RIFF size does not match the file");
  }
  AniFile ani;
  bool have_header = false, have_rate = false, have_seq = false;
  Chunk rate, seq;
  for (const Chunk& c : Chunks(d, 12, kChunkHeaderBytes + riff_size)) {
    if (c.tag == "anih") {
      ani.header = ReadHeader(d, c);
      have_header = true;
    } else if (c.tag == "rate") {
      // Only remembered here, because its length depends on the header's step count and the header
      // may come later. If the chunk is repeated, the last one counts.
      rate = c, have_rate = true;
    } else if (c.tag == "seq ") {
      seq = c, have_seq = true;
    } else if (c.tag == "LIST" && c.size >= 4 && d.mid(c.body, 4) == "fram") {
      for (const Chunk& icon : Chunks(d, c.body + 4, c.body + c.size)) {
        if (icon.tag == "icon") ani.icons.push_back(d.mid(icon.body, icon.size));
      }
    }
  }
  if (!have_header) FailCursor("anih chunk missing");
  const AniHeader& h = ani.header;
  if (ani.icons.size() != h.frames) FailCursor("frame count does not match the icons");
  // Without a rate chunk each step gets the header's default rate, so rates has h.steps entries
  // either way.
  ani.rates = have_rate ? Words(d, rate, h.steps, "rate")
                        : std::vector<std::uint32_t>(h.steps, h.default_rate);
  if (have_seq) {
    ani.sequence = Words(d, seq, h.steps, "seq");
  } else {
    // With no sequence the steps play the frames in order, 0, 1, 2 and so on, which works only if
    // the counts agree.
    if (h.steps != h.frames) FailCursor("steps without a sequence must match the frames");
    for (std::uint32_t i = 0; i < h.steps; ++i) ani.sequence.push_back(i);
  }
  // After this check each sequence entry can index icons directly, since icons holds exactly
  // h.frames items.
  for (std::uint32_t frame : ani.sequence) {
    if (frame >= h.frames) FailCursor("sequence names a frame that does not exist");
  }
  return ani;
}

CursorImage DecodeCursorImage(const QByteArray& cur) {
  if (cur.size() < kIconDirBytes || U16(cur, 0) != 0 || (U16(cur, 2) != 1 && U16(cur, 2) != 2) ||
      U16(cur, 4) == 0) {
    FailCursor("frame is not an icon or cursor");
  }
  CursorImage out;
  out.image = ReadIconFile(cur, U16(cur, 2) == 2 ? "CUR" : "ICO");
  if (out.image.isNull()) FailCursor("frame picture cannot be decoded");
  // Type 2 marks a cursor, whose first entry holds the hot spot at 6 + 4 and 6 + 6. In an icon
  // those bytes mean something else, so they are not read as a position.
  if (U16(cur, 2) == 2) out.hot_spot = QPoint(U16(cur, 10), U16(cur, 12));
  return out;
}

}  // namespace stakko
