#pragma once

// The list's type size, in pixels: a few steps around the size it has always had, for low vision
// (larger) and small screens (more rows). Its rows and its number column grow with it.
inline constexpr int kUsualTypeSize = 43;

bool isTypeSize(int pixels);
// The next step up or down from `pixels`; the same at the ends; `step` 0 is the usual size.
int steppedTypeSize(int pixels, int step);
// A length drawn for the usual type size, at `typeSize`.
int scaledForType(int usual, int typeSize);
int rowHeightFor(int typeSize);
int numberColumnWidthFor(int typeSize);
