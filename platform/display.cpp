#include "platform/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace stakko {

namespace {

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool XServerAccepts(const char* display) {
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool accepted = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return accepted;
}

// A relative socket name lives in the user's runtime folder.
bool WaylandCompositorListens(const char* name) {
  std::string path = name;
  if (path.front() != '/') {
    const char* runtime = Setting("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return false;
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) return false;
  const bool listens =
      ::connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(socket_fd);
  return listens;
}

}  // namespace

bool GraphicalDisplayFound() {
  if (Setting("QT_QPA_PLATFORM") != nullptr) return true;
  const char* x_display = Setting("DISPLAY");
  if (x_display != nullptr && XServerAccepts(x_display)) return true;
  const char* wayland = Setting("WAYLAND_DISPLAY");
  return wayland != nullptr && WaylandCompositorListens(wayland);
}

}  // namespace stakko
