#pragma once

#include <QByteArray>

#include "settings/Settings.h"

// A settings file with every key, each with a value unlike its load default.
inline QByteArray fullSettingsFixture() {
  const auto number = [](int n) { return QByteArray::number(n); };
  QByteArray text =
      "[Setting]\nlast_pos_x=-7\nlast_pos_y=8\nkrv_w=300\nkrv_h=400\nSortByNew=1\nhigh_contrast=1\nfull_screen=1\npreview=1\ntype_size=64\nomit_ext=.exe\n";
  for (int n = 1; n <= kSlotCount; ++n) text += "folder" + number(n) + "=/pre/" + number(n) + "\n";
  text += "[Log]\nhalf_width=0\ncur_file_no=9\ncur_folder_no=42\ncur_folder=/somewhere\n";
  for (int n = 1; n <= kSlotCount; ++n)
    text += "folder" + number(n) + "_no=" + number(100 + n) + "\n";
  return text;
}
