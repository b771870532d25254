#pragma once

// How long a registered folder path may be. Both cuts keep the first 259 characters; they differ
// by one because a path of exactly 260 characters in a settings file is kept as written (files
// saved so far may hold one), while the folder edit dialog gives back at most 259.
inline constexpr int kLoadedSlotPathLimit = 260;
inline constexpr int kEditedSlotPathLimit = 259;
