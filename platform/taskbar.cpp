/*
 * Adds or removes one window-manager state on an X11 window, by a route that depends on whether
 * the window is visible. Both routes need the two atoms, so these are looked up first and a
 * failure ends the call quietly. A hidden window has its state property rewritten in place, while
 * a visible one has a client message sent to its root. The closing flush serves both routes.
 */
#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace stakko {

namespace {

// _NET_WM_STATE client message actions (EWMH).
constexpr std::uint32_t kNetWmStateRemove = 0;
constexpr std::uint32_t kNetWmStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;
// The property request counts in 32-bit units, and an atom fills one unit.
constexpr std::uint32_t kMaxStateAtoms = 64;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  // The 0 means the atom is created if the server does not have it yet, so XCB_ATOM_NONE comes
  // back only on failure. The reply is heap memory that the caller must free.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) {
    return XCB_ATOM_NONE;
  }
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (reply == nullptr) {
    return XCB_WINDOW_NONE;
  }
  const xcb_window_t root = reply->root;
  std::free(reply);
  return root;
}

// A window that is not mapped yet carries its wished states in the property;
// the window manager reads it when the window is mapped.
void EditStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                       xcb_atom_t skip, bool shown) {
  std::vector<xcb_atom_t> atoms;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, kMaxStateAtoms),
      nullptr);
  if (reply != nullptr) {
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 12 bytes give three atoms, and an absent property gives none.
    atoms.assign(first, first + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
    std::free(reply);
  }
  // Removing before adding keeps a single copy however often this is called, and leaves the other
  // states in their order.
  atoms.erase(std::remove(atoms.begin(), atoms.end(), skip), atoms.end());
  if (!shown) {
    atoms.push_back(skip);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

// A mapped window asks the window manager through the root window.
void SendStateMessage(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                      xcb_atom_t skip, bool shown) {
  const xcb_window_t root = RootOf(connection, window);
  if (root == XCB_WINDOW_NONE) {
    return;
  }
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = state;
  // The state means "skip the taskbar", so showing the button removes it and hiding the button
  // adds it.
  message.data.data32[0] = shown ? kNetWmStateRemove : kNetWmStateAdd;
  message.data.data32[1] = skip;
  message.data.data32[3] = kSourceApplication;
  // A window manager listens on the root with these masks, which is how the event reaches it.
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
}

}  // namespace

void SetTaskbarButtonShown(QWidget& window, bool shown) {
  auto* app = qGuiApp;
  if (app == nullptr) {
    return;
  }
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  // winId() creates the native window if there is none yet, so a widget never shown still has an
  // id to edit.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t skip = InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
    return;
  }
  if (window.isVisible()) {
    SendStateMessage(connection, id, state, skip, shown);
  } else {
    EditStateProperty(connection, id, state, skip, shown);
  }
  // xcb only queues these requests; without the flush they could sit in its buffer.
  xcb_flush(connection);
}

}  // namespace stakko
