/*
 * Reads the keyboard repeat timing from the X server and refires a held input from a single timer.
 * Press fires at once and arms the timer with the delay; each timeout enters Repeat, which rearms
 * it with the interval until Release stops it or another Press takes over.
 */
#include "pads/key_repeat.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
// The XKB header names a field "explicit", which C++ reserves.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include <cstdlib>
#include <utility>

namespace stakko {

namespace {

KeyRepeatTiming X11KeyRepeat(xcb_connection_t* connection) {
  // The window system's connection already speaks XKB (its keyboard needs
  // it); asking again is harmless and makes sure of it.
  xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
      connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
      nullptr);
  const bool supported = use != nullptr && use->supported != 0;
  std::free(use);
  if (!supported) return kDefaultKeyRepeat;
  xcb_xkb_get_controls_reply_t* controls = xcb_xkb_get_controls_reply(
      connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
  if (controls == nullptr) return kDefaultKeyRepeat;
  KeyRepeatTiming timing{controls->repeatDelay, controls->repeatInterval,
                         (controls->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS) != 0};
  std::free(controls);
  // QTimer treats 0 ms as firing on every pass of the event loop, so a zero from the server must
  // not get through.
  if (timing.delay_ms <= 0 || timing.interval_ms <= 0) return kDefaultKeyRepeat;
  return timing;
}

}  // namespace

KeyRepeatTiming DesktopKeyRepeat() {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return kDefaultKeyRepeat;
  return X11KeyRepeat(x11->connection());
}

HeldKeyRepeat::HeldKeyRepeat(std::function<KeyRepeatTiming()> timing, std::function<void(int)> fire)
    : timing_source_(std::move(timing)), fire_(std::move(fire)) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Repeat(); });
}

void HeldKeyRepeat::Press(int input) {
  // Asked once and kept for this object's life; a later change on the desktop is not picked up.
  if (!timing_) timing_ = timing_source_();
  // A newly pressed input takes the repeat over, as on a keyboard.
  repeating_.reset();
  timer_.stop();
  if (timing_->repeats) {
    repeating_ = input;
    timer_.start(timing_->delay_ms);
  }
  // Called last, so a handler that calls Release or Press finds the timer and the repeating input
  // already set.
  fire_(input);
}

void HeldKeyRepeat::Release(int input) {
  // With 1 held and then 2 pressed, releasing 1 leaves 2 repeating; releasing 2 stops the timer,
  // and 1 does not resume.
  if (repeating_ != input) return;
  repeating_.reset();
  timer_.stop();
}

void HeldKeyRepeat::Repeat() {
  if (!repeating_) return;
  // Restarting replaces the first delay with the interval, 250 ms then 33 by default.
  timer_.start(timing_->interval_ms);
  fire_(*repeating_);
}

}  // namespace stakko
