#pragma once

#include <QString>
#include <QStringList>

#include "navigation/CursorMoves.h"

// Where the cursor goes once a folder move has listed the folder.
struct Landing {
  enum class Rule {
    First,       // the first row
    Kept,        // exactly where it stood
    Remembered,  // a slot's place; the last entry where the list got shorter; a missing
                 // folder, the first row
    StartUp,     // the file number the settings file kept, on the sixth line from file 11 on
    Restored,    // an undo record's place, its row limited to the last entry
    Named,       // the entry of that name, on the sixth line
    Returned,    // back from a find: the entry of exactly that name where it is listed, on the
                 // sixth line; else the place before the find
  };

  static Landing first() { return {Rule::First, {}, {}}; }
  static Landing kept(CursorPlace place) { return {Rule::Kept, place, {}}; }
  static Landing remembered(int fileNo, int topRow) {
    return {Rule::Remembered, {fileNo - 1, topRow}, {}};
  }
  static Landing startUp(int fileNo) { return {Rule::StartUp, {fileNo - 1, 0}, {}}; }
  static Landing restored(CursorPlace place) { return {Rule::Restored, place, {}}; }
  static Landing named(const QString& name) { return {Rule::Named, {}, name}; }
  static Landing returned(const QString& name, CursorPlace before) {
    return {Rule::Returned, before, name};
  }

  Rule rule = Rule::First;
  CursorPlace place;
  QString name;
};

// The place for the entries the folder lists now; `folderExists` tells an empty folder from a
// missing one.
CursorPlace landingPlace(const Landing& landing, const QStringList& entries, bool folderExists);

// Where the cursor waits while the folder is read: the place the landing will give, as far as
// it can be told without the entries; `here` where it cannot.
CursorPlace awaitedPlace(const Landing& landing, CursorPlace here);
