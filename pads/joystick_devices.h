#pragma once

#include <QFileSystemWatcher>
#include <QString>

#include <functional>

namespace stakko::pad {

inline constexpr char kInputDeviceFolder[] = "/dev/input";
inline constexpr char kInputDeviceClasses[] = "/sys/class/input";

// Where to look for joysticks: the folder of device nodes and the kernel's
// description of each input device by the same names.
struct DevicePlaces {
  QString device_folder = QString::fromLatin1(kInputDeviceFolder);
  QString device_classes = QString::fromLatin1(kInputDeviceClasses);
};

// Whether the kernel's button list of an input device (the hexadecimal words
// of capabilities/key, most significant first) holds a joystick or gamepad
// button.
bool HasJoystickButtons(const QString& key_capabilities);

// Whether the system has a joystick: a node of the joystick driver ("js0"),
// or an event node ("event3") of a device with joystick or gamepad buttons.
bool HasJoystickDevice(const DevicePlaces& places);

// Calls back when the device folder changes: a device came or went. A
// system without the folder yet, or whose folder was removed, is watched for
// its appearance. The kernel
// tells of changes (inotify): nothing runs while no device comes or goes.
class DeviceFolderWatch {
 public:
  DeviceFolderWatch(QString device_folder, std::function<void()> changed);

 private:
  void Watch();
  void FolderChanged();
  void ParentChanged();

  QString folder_;
  std::function<void()> changed_;
  QFileSystemWatcher watcher_;
};

}  // namespace stakko::pad
