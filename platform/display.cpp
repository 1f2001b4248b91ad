#include "platform/display.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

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

// An X server that accepts the socket but never finishes the greeting
// would hold xcb_connect for ever: the greeting runs in a child of its own,
// given a bounded time.
bool XServerAnswers(const char* display) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool accepted = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    ::_exit(accepted ? 0 : 1);
  }
  const Clock::time_point deadline = Clock::now() + kAnswerWait;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(kChildPoll);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ---- Wayland ------------------------------------------------------------

// A request or an event of the Wayland wire protocol: the object, then the
// message's size in bytes (high half) and opcode (low half).
constexpr std::uint32_t kDisplayObject = 1;
constexpr std::uint32_t kCallbackObject = 2;
constexpr std::uint32_t kSyncOpcode = 0;
constexpr std::uint32_t kSyncBytes = 12;

// A relative socket name lives in the user's runtime folder.
std::string WaylandSocketPath(const char* name) {
  std::string path = name;
  if (path.front() == '/') return path;
  const char* runtime = Setting("XDG_RUNTIME_DIR");
  return runtime == nullptr ? std::string() : std::string(runtime) + "/" + path;
}

bool WriteAll(int fd, const void* bytes, std::size_t size) {
  return ::send(fd, bytes, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

// Connects and asks the compositor for a round trip (wl_display.sync): one
// that listens but never answers is no display.
bool WaylandCompositorAnswers(const char* name) {
  const std::string path = WaylandSocketPath(name);
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
    const std::array<std::uint32_t, 3> sync{kDisplayObject, (kSyncBytes << 16) | kSyncOpcode,
                                            kCallbackObject};
    if (WriteAll(fd, sync.data(), sizeof(sync))) {
      pollfd wait{fd, POLLIN, 0};
      const int ms = static_cast<int>(kAnswerWait.count());
      // The answer's first word names the object it speaks for; whatever
      // has come by then is read without waiting any further.
      std::uint32_t object = 0;
      answered = ::poll(&wait, 1, ms) == 1 && (wait.revents & POLLIN) != 0 &&
                 ::recv(fd, &object, sizeof(object), MSG_DONTWAIT) ==
                     static_cast<ssize_t>(sizeof(object)) &&
                 (object == kDisplayObject || object == kCallbackObject);
    }
  }
  ::close(fd);
  return answered;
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

// The folders the toolkit looks for platform plugins in, in its order.
QStringList PluginFolders() {
  QStringList folders;
  if (const char* own = Setting("QT_QPA_PLATFORM_PLUGIN_PATH")) {
    folders << QString::fromLocal8Bit(own);
  }
  if (const char* paths = Setting("QT_PLUGIN_PATH")) {
    for (const QString& path : QString::fromLocal8Bit(paths).split(QDir::listSeparator())) {
      if (!path.isEmpty()) folders << path + QStringLiteral("/platforms");
    }
  }
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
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

// Whether the display of that platform answers; platforms the program does
// not know (a framebuffer, a VNC server) are the player's to set up.
bool DisplayAnswers(const QString& name) {
  if (name == QLatin1String("xcb")) {
    const char* display = Setting("DISPLAY");
    return display != nullptr && XServerAnswers(display);
  }
  if (IsWayland(name)) {
    const char* wayland = Setting("WAYLAND_DISPLAY");
    return WaylandCompositorAnswers(wayland != nullptr ? wayland : "wayland-0");
  }
  return true;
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
    if (needs_no_display || (loads && DisplayAnswers(name))) {
      return {first ? std::string() : entry.trimmed().toStdString(), std::string()};
    }
    first = false;
    if (problem.empty()) problem = loads ? kNoDisplayMessage : MissingPlugin(name);
  }
  return {std::string(), problem.empty() ? kNoDisplayMessage : problem};
}

}  // namespace

DisplayChoice ChooseDisplay() {
  if (const char* own = Setting("QT_QPA_PLATFORM")) return CheckPlayersPlatform(own);
  const char* x_display = Setting("DISPLAY");
  const bool x_answers = x_display != nullptr && XServerAnswers(x_display);
  if (x_answers && PluginLoads(QStringLiteral("xcb"))) return {"xcb", std::string()};
  const char* wayland = Setting("WAYLAND_DISPLAY");
  if (wayland != nullptr && WaylandCompositorAnswers(wayland)) {
    if (PluginLoads(QStringLiteral("wayland"))) return {"wayland", std::string()};
    return {std::string(), MissingPlugin(QStringLiteral("wayland"))};
  }
  if (x_answers) return {std::string(), MissingPlugin(QStringLiteral("xcb"))};
  return {std::string(), kNoDisplayMessage};
}

}  // namespace stakko
