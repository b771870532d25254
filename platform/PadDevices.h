#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The input devices that are game controllers but that this user may not open. SDL passes over
// a device it cannot open without a word, so the kernel's own description of each device
// (sysfs, readable by everyone) tells which of them are pads.

// Whether an input device's key capabilities (its sysfs `capabilities/key`: hexadecimal words of
// the kernel's long, the highest first) hold a joystick's or a gamepad's buttons.
bool keyBitsMarkPad(const QByteArray& keyBits);

struct PadNode {
  QString path;  // /dev/input/event5
  QString name;  // as the device calls itself
};

// The event devices of `deviceFolder` (/dev/input) that `classFolder` (/sys/class/input)
// describes as pads.
std::vector<PadNode> padNodes(const QString& deviceFolder, const QString& classFolder);
// Those of them that cannot be opened for reading.
std::vector<PadNode> refusedPadNodes(const QString& deviceFolder, const QString& classFolder);
