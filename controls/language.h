#pragma once

#include <QString>

namespace stakko {

// One text of the interface in both languages: what a switch to English
// writes and what a switch back to Russian writes. The Russian form is not
// always the text a window starts with: some texts read differently once
// the player has been to English and back.
struct Translation {
  const char* english;
  const char* russian;
};

inline QString Pick(const Translation& text, bool english) {
  return QString::fromUtf8(english ? text.english : text.russian);
}

// A window whose texts follow the main window's language switch: the switch
// hands each such window the new language, and the window writes its own
// texts in it.
class LanguageFollower {
 public:
  virtual void FollowLanguage(bool english) = 0;

 protected:
  ~LanguageFollower() = default;
};

}  // namespace stakko
