// The floor of bench/peers.sh: the least a Qt Widgets program of our window's
// kind costs. A main window of the play screen's size with a menu bar and a
// label, shown, and nothing else. Like the game it goes without the GL
// integration of the window system, so the two load the same toolkit.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  }
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("Game"));
  window.setCentralWidget(new QLabel(QStringLiteral("A bare window")));
  window.resize(581, 502);
  window.show();
  return QApplication::exec();
}
