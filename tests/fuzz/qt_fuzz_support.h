#pragma once

// The picture readers load Qt's image plugins (the icon and cursor reader),
// which look for them through the application object: one lives for the
// whole run.

#include <QCoreApplication>

namespace stakko::fuzz {

inline void MakeApplication() {
  static int argc = 1;
  static char name[] = "stakko-fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

}  // namespace stakko::fuzz
