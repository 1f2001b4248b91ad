#pragma once

#include <QString>

namespace stakko {

// Build-time settings of the game (CMake cache variables STAKKO_HOME_PAGE and
// STAKKO_AUTHOR_MAIL).
QString HomePageAddress();
QString AuthorMailAddress();

// The home-page address as the main window's link shows it: without its
// scheme and without a final slash ("https://a.org/" reads "a.org").
QString HomePageLabelText(const QString& address);

}  // namespace stakko
