/*
 * Turns a bus id into the text of a lock file and back, with one strict check in both directions,
 * so that malformed text becomes an empty id.
 */
#include "platform/SessionNote.h"

#include <algorithm>

namespace {

// The bus gives its id as 16 bytes in lowercase hexadecimal.
bool isBusId(const QByteArray& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

QByteArray sessionNote(const QByteArray& busId) {
  return isBusId(busId) ? busId + '\n' : QByteArray();
}

QByteArray busIdInNote(const QByteArray& content) {
  // One line end at most is removed; a second one would make 33 characters and fail the check.
  const QByteArray id = content.endsWith('\n') ? content.chopped(1) : content;
  return isBusId(id) ? id : QByteArray();
}

bool runsInAnotherSession(const QByteArray& notedBusId, const QByteArray& ownBusId) {
  return !notedBusId.isEmpty() && notedBusId != ownBusId;
}
