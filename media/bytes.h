#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The numbers and tags of the two file kinds the players read and rebuild:
// RIFF keeps its numbers little-endian, MIDI big-endian. The readers expect
// the bytes to be there; callers check the length first.
namespace stakko::media {

using Bytes = std::vector<unsigned char>;

inline bool HasTag(const Bytes& bytes, std::uint64_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

inline std::uint32_t Little32(const Bytes& b, std::uint64_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

inline unsigned Little16(const Bytes& b, std::uint64_t at) { return b[at] | b[at + 1] << 8; }

inline std::uint32_t Big32(const Bytes& b, std::uint64_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

inline unsigned Big16(const Bytes& b, std::uint64_t at) { return b[at] << 8 | b[at + 1]; }

// Writes the low 32 bits of `v` over the four bytes at `at`.
inline void SetLittle32(Bytes& out, std::uint64_t at, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) out[at + std::uint64_t(i)] = (v >> (8 * i)) & 0xff;
}

// Appends the low 32 bits of `v`.
inline void PutLittle32(Bytes& out, std::uint64_t v) {
  out.resize(out.size() + 4);
  SetLittle32(out, out.size() - 4, v);
}

inline void PutBig32(Bytes& out, std::uint64_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((v >> shift) & 0xff);
}

}  // namespace stakko::media
