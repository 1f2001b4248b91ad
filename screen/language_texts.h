#pragma once

#include "controls/language.h"

// The main window's texts in both languages. The other windows keep their
// own.
namespace stakko::language {

// The state captions of the Options menu, by the state they show.
inline constexpr Translation kTaskbarShown{"Hide", "Спрятать"};
inline constexpr Translation kTaskbarHidden{"Show", "Показать"};
inline constexpr Translation kMusicOn{"Music on", "Музыка вкл."};
inline constexpr Translation kMusicOff{"Music off", "Музыка выкл."};

// The main window's menu. English1 names the language the next switch
// leads to.
inline constexpr Translation kScreenSaver1{"Screen saver", "Хранитель экрана"};
inline constexpr Translation kEnglish1{"Русский", "English"};
inline constexpr Translation kExit1{"New", "Новая"};
inline constexpr Translation kExit2{"Exit", "Выход"};
inline constexpr Translation kPauseGame1{"Pause", "Пауза"};
inline constexpr Translation kNew1{"Game", "Игра"};
inline constexpr Translation kEdit1{"Options", "Опции"};
inline constexpr Translation kHelp1{"Help", "Помощь"};
inline constexpr Translation kHelp2{"Help", "Помощь"};
inline constexpr Translation kHomePage1{"Home page", "Домашняя страница"};
inline constexpr Translation kMailToAuthor1{"Mail to author", "Написать автору"};
inline constexpr Translation kAbout1{"About", "О программе"};

// The main window's labels and caption.
inline constexpr Translation kLabel1{"Score", "Очки"};
inline constexpr Translation kLabel6{"Press here to", "Нажмите здесь для"};
inline constexpr Translation kLabel5{"Start new game", "Запуска новой игры"};
inline constexpr Translation kLabel2{"Wisit", "Посетите"};
inline constexpr Translation kLabel3{"Home page", "Домашнюю страницу"};
inline constexpr Translation kForm1Caption{"Velmora Stakko", "Velmora Стакко"};

// The main window's hints.
inline constexpr Translation kBevel2Hint{"Next figure", "Следущая фигура"};
inline constexpr Translation kSpeedButton3Hint{"New game", "Новая игра"};
inline constexpr Translation kSpeedButton6Hint{"Choice Me", "Выбери меня"};
inline constexpr Translation kSpeedButton1Hint{"Pause game", "Пауза"};
inline constexpr Translation kSpeedButton5Hint{"Music on/off", "Музыка вкл/выкл"};
inline constexpr Translation kSpeedButton2Hint{"Exit!", "Выход"};
inline constexpr Translation kSpeedButton4Hint{"Help", "Помощь"};
inline constexpr Translation kPanel1Hint{"Your score", "Ваши очки"};

}  // namespace stakko::language
