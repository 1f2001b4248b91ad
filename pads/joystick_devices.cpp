#include "pads/joystick_devices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <utility>

namespace stakko::pad {
namespace {

// The button codes from BTN_JOYSTICK (the first joystick trigger) to the
// last gamepad button (BTN_THUMBR).
constexpr int kFirstJoystickButton = 0x120;
constexpr int kLastJoystickButton = 0x13e;
// The kernel writes the list in words of its own long.
constexpr int kBitsPerWord = sizeof(long) * CHAR_BIT;

QString ReadSmallFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.read(4096));
}

bool IsJoystickEventDevice(const DevicePlaces& places, const QString& name) {
  return HasJoystickButtons(ReadSmallFile(places.device_classes + u'/' + name +
                                          QStringLiteral("/device/capabilities/key")));
}

}  // namespace

bool HasJoystickButtons(const QString& key_capabilities) {
  const QStringList words = key_capabilities.simplified().split(u' ', Qt::SkipEmptyParts);
  for (int bit = kFirstJoystickButton; bit <= kLastJoystickButton; ++bit) {
    const qsizetype word_from_end = bit / kBitsPerWord;
    if (word_from_end >= words.size()) return false;
    bool ok = false;
    const qulonglong word = words[words.size() - 1 - word_from_end].toULongLong(&ok, 16);
    if (ok && (word >> (bit % kBitsPerWord) & 1U) != 0) return true;
  }
  return false;
}

bool HasJoystickDevice(const DevicePlaces& places) {
  const QDir folder(places.device_folder);
  if (!folder.entryList({QStringLiteral("js*")}, QDir::System | QDir::Files).isEmpty()) {
    return true;
  }
  const QStringList events =
      folder.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files);
  for (const QString& name : events) {
    if (IsJoystickEventDevice(places, name)) return true;
  }
  return false;
}

DeviceFolderWatch::DeviceFolderWatch(QString device_folder, std::function<void()> changed)
    : folder_(std::move(device_folder)), changed_(std::move(changed)) {
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                   [this](const QString& path) {
                     if (path == folder_) {
                       FolderChanged();
                     } else {
                       ParentChanged();
                     }
                   });
  Watch();
}

void DeviceFolderWatch::Watch() {
  if (QFileInfo(folder_).isDir()) {
    watcher_.addPath(folder_);
  } else {
    watcher_.addPath(QFileInfo(folder_).absolutePath());
  }
}

void DeviceFolderWatch::FolderChanged() {
  changed_();
  // A folder removed is no longer watched: its parent is, for its return.
  if (!watcher_.directories().contains(folder_)) {
    Watch();
    // It may have come back already, with devices in it.
    if (QFileInfo(folder_).isDir()) changed_();
  }
}

void DeviceFolderWatch::ParentChanged() {
  if (!QFileInfo(folder_).isDir()) return;
  // The folder came with the first input device: from now on it is watched
  // itself, and what it already holds counts as a change.
  watcher_.removePaths(watcher_.directories());
  watcher_.addPath(folder_);
  changed_();
}

}  // namespace stakko::pad
