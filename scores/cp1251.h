#pragma once

#include <string>
#include <string_view>

namespace stakko {

// Names in the score file are 8-bit text in the Windows Cyrillic code page
// (1251); everything else in the game is Unicode. These two functions are the
// only crossing between the two. A character that the other side cannot hold
// becomes "?", so a name is never refused and never lost as a whole.

// UTF-8 to code page 1251, one byte per character.
std::string Utf8ToCp1251(std::string_view utf8);
// Code page 1251 to UTF-8.
std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace stakko
