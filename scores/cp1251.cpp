#include "scores/cp1251.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace stakko {
namespace {

constexpr char kUtf8[] = "UTF-8";
constexpr char kCp1251[] = "CP1251";
constexpr char kReplacement = '?';

// One conversion descriptor, closed on every path out.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("No text conversion from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false with `in` at the first
  // character that has no counterpart or is not valid input.
  bool Run(std::string_view& in, std::string& out) {
    char buffer[256];
    while (!in.empty()) {
      char* src = const_cast<char*>(in.data());
      std::size_t src_left = in.size();
      char* dst = buffer;
      std::size_t dst_left = sizeof buffer;
      const std::size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
      const int error = errno;
      out.append(buffer, dst);
      in.remove_prefix(in.size() - src_left);
      if (rc == static_cast<std::size_t>(-1) && error != E2BIG) {
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// Bytes to pass over at a UTF-8 character that cannot be converted: the
// byte itself and the continuation bytes after it, so that one character
// gives one "?" and a stray byte never swallows the valid text behind it.
std::size_t Utf8CharacterLength(std::string_view text) {
  constexpr std::size_t kLongestSequence = 4;
  std::size_t length = 1;
  while (length < kLongestSequence && length < text.size() &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

std::string Convert(std::string_view text, const char* to, const char* from, bool from_utf8) {
  Converter converter(to, from);
  std::string out;
  out.reserve(text.size());
  while (!converter.Run(text, out) && !text.empty()) {
    out += kReplacement;
    text.remove_prefix(from_utf8 ? Utf8CharacterLength(text) : 1);
  }
  return out;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) { return Convert(utf8, kCp1251, kUtf8, true); }

std::string Cp1251ToUtf8(std::string_view cp1251) { return Convert(cp1251, kUtf8, kCp1251, false); }

}  // namespace stakko
