#pragma once

#include <QString>

// A resume point as a row shows it after "resume ": minutes and seconds ("12:34", "0:05"), the
// hours before them from one hour on ("1:02:03"); a part of a second is dropped, as the player
// shows its clock.
QString resumeClock(double seconds);
