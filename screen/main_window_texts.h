#pragma once

namespace stakko::texts {

// The main window's own texts, as the game starts (in Russian).
inline constexpr char kCaption[] = "Velmora Стакко";

inline constexpr char kLabel1[] = "Очки";
inline constexpr char kLabel2[] = "Посетите";
inline constexpr char kLabel3[] = "домашнюю страницу игры";
inline constexpr char kLabel5[] = "запуска новой игры";
inline constexpr char kLabel6[] = "Нажмите здесь для";
inline constexpr char kScoreZero[] = "0";

inline constexpr char kBevel2Hint[] = "Следущая фигура";
inline constexpr char kPanel1Hint[] = "Your scores";
inline constexpr char kSpeedButton1Hint[] = "Пауза";
inline constexpr char kSpeedButton2Hint[] = "Выход";
inline constexpr char kSpeedButton3Hint[] = "Новая игра";
inline constexpr char kSpeedButton4Hint[] = "Помощь";
inline constexpr char kSpeedButton5Hint[] = "Музыка";
inline constexpr char kSpeedButton6Hint[] = "Выбери меня.";

inline constexpr char kNew1[] = "Игра";
inline constexpr char kExit1[] = "Новая";
inline constexpr char kExit2[] = "Выход";
inline constexpr char kEdit1[] = "Опции";
inline constexpr char kEnglish1[] = "English";
inline constexpr char kScreenSaver1[] = "Хранитель экрана";
inline constexpr char kPauseGame1[] = "Пауза";
inline constexpr char kHelp1[] = "Помощь";
inline constexpr char kHelp2[] = "Помощь";
inline constexpr char kHomePage1[] = "Домашняя страница";
inline constexpr char kMailToAuthor1[] = "Написать автору";
inline constexpr char kAbout1[] = "О программе";

// The language is the caption of English1: "English" while the interface is
// Russian, "Русский" while it is English.
inline constexpr char kEnglishWhileRussian[] = "English";
inline constexpr char kEnglishWhileEnglish[] = "Русский";

// The taskbar button state is the caption of Hide1.
inline constexpr char kHideRu[] = "Спрятать";
inline constexpr char kHideEn[] = "Hide";
inline constexpr char kShowRu[] = "Показать";
inline constexpr char kShowEn[] = "Show";

// The music state is the caption of MusicOn1.
inline constexpr char kMusicOffRu[] = "Музыка выкл.";
inline constexpr char kMusicOffEn[] = "Music off";
inline constexpr char kMusicOnRu[] = "Музыка вкл.";
inline constexpr char kMusicOnEn[] = "Music on";

// Files the window names.
inline constexpr char kHelpFile[] = "vshelp.CHM";
inline constexpr char kSystemHelpFile[] = "WINHELP.HLP";
inline constexpr char kMusicFile[] = "music.MID";
inline constexpr char kRowSoundFile[] = "menu.wav";
inline constexpr char kGoalSoundFile[] = "win.wav";

}  // namespace stakko::texts
