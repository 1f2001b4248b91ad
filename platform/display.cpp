#include "platform/display.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/wayland_probe.h"

namespace stakko {

namespace {

using Clock = std::chrono::steady_clock;

// How long a display may take to answer before it counts as unreachable.
constexpr std::chrono::milliseconds kAnswerWait{3000};
constexpr std::chrono::milliseconds kChildPoll{10};

constexpr char kProgram[] = "velmora-stakko: ";

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// ---- X ------------------------------------------------------------------

enum class XAnswer { kAccepted, kRefused, kUnreachable };

// The child's ways to end.
constexpr int kChildAccepted = 0;
constexpr int kChildUnreachable = 1;
constexpr int kChildRefused = 2;

// In the child: libxcb writes the reason a server gives for turning a
// client away ("Authorization required, ...") to standard error. That is
// the player's terminal, so the words go into a pipe instead, and their
// coming tells a refusal from a display that is not there.
[[noreturn]] void ConnectInChild(const char* display) {
  int reason[2];
  const bool caught = ::pipe(reason) == 0 && ::dup2(reason[1], STDERR_FILENO) >= 0;
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool accepted = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (accepted) ::_exit(kChildAccepted);
  pollfd said{reason[0], POLLIN, 0};
  const bool refused = caught && ::poll(&said, 1, 0) == 1;
  ::_exit(refused ? kChildRefused : kChildUnreachable);
}

// An X server that accepts the socket but never finishes the greeting
// would hold xcb_connect for ever: the greeting runs in a child of its own,
// given a bounded time, which lets the look at a Wayland compositor run
// meanwhile.
class XServerQuestion {
 public:
  explicit XServerQuestion(const char* display)
      : child_(display == nullptr ? -1 : ::fork()), deadline_(Clock::now() + kAnswerWait) {
    if (child_ == 0) ConnectInChild(display);
  }
  // A question no longer needed is not waited for.
  ~XServerQuestion() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  XServerQuestion(const XServerQuestion&) = delete;
  XServerQuestion& operator=(const XServerQuestion&) = delete;

  XAnswer Answer() {
    if (child_ <= 0) return answer_;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child_, &status, WNOHANG)) == 0 && Clock::now() < deadline_) {
      std::this_thread::sleep_for(kChildPoll);
    }
    if (ended == 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    child_ = -1;
    if (ended > 0 && WIFEXITED(status)) {
      if (WEXITSTATUS(status) == kChildAccepted) answer_ = XAnswer::kAccepted;
      if (WEXITSTATUS(status) == kChildRefused) answer_ = XAnswer::kRefused;
    }
    return answer_;
  }

 private:
  pid_t child_;
  Clock::time_point deadline_;
  XAnswer answer_ = XAnswer::kUnreachable;
};

std::string RefusedMessage(const char* display) {
  return kProgram + std::string("the X display \"") + display + "\" refused the connection";
}

// ---- Wayland ------------------------------------------------------------

const char* WaylandName() {
  const char* wayland = Setting("WAYLAND_DISPLAY");
  return wayland != nullptr ? wayland : "wayland-0";
}

// ---- The toolkit's platform plugins -------------------------------------

struct PlatformPlugin {
  const char* name;
  const char* file;
  const char* package;  // the Debian package that brings it
};

constexpr std::array<PlatformPlugin, 3> kKnownPlugins{{
    {"xcb", "libqxcb.so", "libqt6gui6"},
    {"wayland", "libqwayland-generic.so", "qt6-wayland"},
    {"wayland-egl", "libqwayland-egl.so", "qt6-wayland"},
}};

const PlatformPlugin* KnownPlugin(const QString& name) {
  for (const PlatformPlugin& plugin : kKnownPlugins) {
    if (name == QLatin1String(plugin.name)) return &plugin;
  }
  return nullptr;
}

QString PluginFile(const QString& name) {
  const PlatformPlugin* known = KnownPlugin(name);
  return known != nullptr ? QString::fromLatin1(known->file)
                          : QStringLiteral("libq%1.so").arg(name);
}

// The program's own folder, which the toolkit also searches for plugins.
QString ProgramFolder() {
  return QFileInfo(QStringLiteral("/proc/self/exe"))
      .canonicalFilePath()
      .section(QLatin1Char('/'), 0, -2);
}

// The toolkit's plugin folder: its built-in one, unless a qt.conf beside
// the program moves it (its Plugins path, relative to its Prefix, which is
// relative to the program's folder).
QString ToolkitPluginFolder(const QString& program_folder) {
  const QString conf = program_folder + QStringLiteral("/qt.conf");
  if (program_folder.isEmpty() || !QFileInfo::exists(conf)) {
    return QLibraryInfo::path(QLibraryInfo::PluginsPath);
  }
  QSettings settings(conf, QSettings::IniFormat);
  settings.beginGroup(QStringLiteral("Paths"));
  const QString prefix =
      QDir(program_folder)
          .absoluteFilePath(
              settings.value(QStringLiteral("Prefix"), QStringLiteral(".")).toString());
  return QDir::cleanPath(QDir(prefix).absoluteFilePath(
      settings.value(QStringLiteral("Plugins"), QStringLiteral("plugins")).toString()));
}

// The folders the toolkit looks for platform plugins in: its own setting
// for them, then the platforms folder of every library folder (those of
// QT_PLUGIN_PATH, its plugin folder, the program's folder).
QStringList PluginFolders() {
  QStringList folders;
  if (const char* own = Setting("QT_QPA_PLATFORM_PLUGIN_PATH")) {
    folders << QString::fromLocal8Bit(own);
  }
  QStringList libraries;
  if (const char* paths = Setting("QT_PLUGIN_PATH")) {
    libraries << QString::fromLocal8Bit(paths).split(QDir::listSeparator(), Qt::SkipEmptyParts);
  }
  const QString program_folder = ProgramFolder();
  libraries << ToolkitPluginFolder(program_folder);
  if (!program_folder.isEmpty()) libraries << program_folder;
  for (const QString& library : libraries) folders << library + QStringLiteral("/platforms");
  return folders;
}

// Whether the plugin is there and loads with the libraries it needs.
bool PluginLoads(const QString& name) {
  for (const QString& folder : PluginFolders()) {
    const QString file = folder + QLatin1Char('/') + PluginFile(name);
    if (!QFileInfo::exists(file)) continue;
    QPluginLoader loader(file);
    if (loader.load()) return true;
  }
  return false;
}

std::string MissingPlugin(const QString& name) {
  const PlatformPlugin* known = KnownPlugin(name);
  std::string line = kProgram + std::string("the toolkit's platform plugin \"") +
                     name.toStdString() + "\" cannot be loaded";
  if (known != nullptr) line += std::string(" (install the package ") + known->package + ")";
  return line;
}

// ---- Choosing -----------------------------------------------------------

bool IsWayland(const QString& name) { return name.startsWith(QLatin1String("wayland")); }

// Why the display of that platform cannot be used, or empty where it
// answers; platforms the program does not know (a framebuffer, a VNC
// server) are the player's to set up.
std::string DisplayProblem(const QString& name) {
  if (name == QLatin1String("xcb")) {
    const char* display = Setting("DISPLAY");
    switch (XServerQuestion(display).Answer()) {
      case XAnswer::kAccepted:
        return {};
      case XAnswer::kRefused:
        return RefusedMessage(display);
      case XAnswer::kUnreachable:
        return kNoDisplayMessage;
    }
  }
  if (IsWayland(name) && !AskWaylandCompositor(WaylandName()).answers) return kNoDisplayMessage;
  return {};
}

// The player's QT_QPA_PLATFORM: a list of names tried in turn, each with
// its options after a colon. The first one whose plugin loads and whose
// display answers serves; where an earlier one would not, it is named
// alone for this run, since the toolkit would wait for ever on a display
// that never answers.
DisplayChoice CheckPlayersPlatform(const char* setting) {
  std::string problem;
  bool first = true;
  for (const QString& entry : QString::fromLocal8Bit(setting).split(QLatin1Char(';'))) {
    const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
    if (name.isEmpty()) continue;
    const bool needs_no_display =
        name == QLatin1String("offscreen") || name == QLatin1String("minimal");
    const bool loads = needs_no_display || PluginLoads(name);
    const std::string display_problem =
        needs_no_display || !loads ? std::string() : DisplayProblem(name);
    if (needs_no_display || (loads && display_problem.empty())) {
      return {first ? std::string() : entry.trimmed().toStdString(), std::string()};
    }
    first = false;
    if (problem.empty()) problem = loads ? display_problem : MissingPlugin(name);
  }
  return {std::string(), problem.empty() ? kNoDisplayMessage : problem};
}

}  // namespace

DisplayChoice ChooseDisplay() {
  if (const char* own = Setting("QT_QPA_PLATFORM")) return CheckPlayersPlatform(own);
  const char* x_display = Setting("DISPLAY");
  XServerQuestion x_question(x_display);
  const char* wayland = Setting("WAYLAND_DISPLAY");
  const WaylandAnswer compositor =
      wayland != nullptr ? AskWaylandCompositor(wayland) : WaylandAnswer();
  const bool wayland_loads = compositor.answers && PluginLoads(QStringLiteral("wayland"));
  // On a scaled output the toolkit draws crisply only natively: through X
  // the compositor would enlarge every pixel.
  if (wayland_loads && compositor.largest_scale > 1) return {"wayland", std::string()};
  const XAnswer x = x_question.Answer();
  if (x == XAnswer::kAccepted && PluginLoads(QStringLiteral("xcb"))) return {"xcb", std::string()};
  if (wayland_loads) return {"wayland", std::string()};
  if (compositor.answers) return {std::string(), MissingPlugin(QStringLiteral("wayland"))};
  if (x == XAnswer::kAccepted) return {std::string(), MissingPlugin(QStringLiteral("xcb"))};
  if (x == XAnswer::kRefused) return {std::string(), RefusedMessage(x_display)};
  return {std::string(), kNoDisplayMessage};
}

}  // namespace stakko
