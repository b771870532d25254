#pragma once

// A game controller's button in the standard layout every pad maps to (named after the positions
// of the usual layout: A the lower face button, B the right one), and the analogue controls seen
// as buttons: the left stick's four directions past its dead zone and the two triggers pulled.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,  // the left stick pressed in
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  StickUp,
  StickDown,
  StickLeft,
  StickRight,
  LeftTrigger,
  RightTrigger,
};
