/*
 * Checks how ScoreRecord turns UTF-8 names into code page 1251 bytes and back. StoredBytes shows
 * the raw bytes up to NameLength, while Name() decodes the same bytes again, so a test can tell a
 * storing error from a reading one.
 */
#include <gtest/gtest.h>

#include <string>

#include "scores/cp1251.h"
#include "scores/score_file.h"

namespace stakko {
namespace {

std::string StoredBytes(const ScoreRecord& record) {
  return std::string(reinterpret_cast<const char*>(record.NameChars.data()), record.NameLength);
}

TEST(ScoreName, CyrillicNamesAreStoredOneByteACharacterInCodePage1251) {
  ScoreRecord record;
  record.SetName("Ёжик №1 €");
  // The literal is split after \xB9 because a hex escape would take the 1 that follows as another
  // digit.
  EXPECT_EQ(StoredBytes(record),
            "\xA8\xE6\xE8\xEA \xB9"
            "1 \x88");
  EXPECT_EQ(record.Name(), "Ёжик №1 €");
}

TEST(ScoreName, CharactersTheCodePageLacksBecomeQuestionMarks) {
  struct Case {
    const char* given;
    const char* shown;
  };
  for (const Case& c : {Case{"Zoë", "Zo?"}, Case{"A😀B中C", "A?B?C"}, Case{"\xFF\xFEok", "??ok"}}) {
    ScoreRecord record;
    record.SetName(c.given);
    EXPECT_EQ(record.Name(), c.shown) << c.given;
  }
  // Byte 0x98 has no character in code page 1251, so decoding needs the question mark too.
  EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a?z");
}

TEST(ScoreName, NamesAreCutToTwentyCharacters) {
  ScoreRecord record;
  record.SetName("Абвгдежзийклмнопрстуфхцч");  // 24 characters
  EXPECT_EQ(record.NameLength, 20);
  EXPECT_EQ(record.Name(), "Абвгдежзийклмнопрсту");

  // Each of these takes four UTF-8 bytes but one stored byte.
  record.SetName("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
  EXPECT_EQ(record.Name(), std::string(20, '?'));
}

TEST(ScoreName, AShorterNameLeavesTheOldTailInPlace) {
  ScoreRecord record;
  record.SetName("Long name of twenty!");
  record.SetName("Bob");
  EXPECT_EQ(record.Name(), "Bob");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.NameChars.data()) + 3, 17),
            "g name of twenty!");

  record.SetName("");
  EXPECT_EQ(record.NameLength, 0);
  EXPECT_EQ(record.Name(), "");
}

}  // namespace
}  // namespace stakko
