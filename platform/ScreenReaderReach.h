#pragma once

// Qt 6.4 asks the accessibility bus whether a screen reader runs only when the bus appears: a
// screen reader started after the program would never be served. Asked instead to join the
// bus whenever it runs, as GTK programs do, the toolkit serves one the moment it starts.
// Later versions of Qt follow the bus's status themselves and are left as they are.
class ScreenReaderReach {
 public:
  // Before the application object is made: the toolkit reads the request while it starts.
  ScreenReaderReach();
  // After it is made: the request leaves the environment again, so that the programs started
  // from here do not inherit it. The toolkit has read it by then.
  void toolkitStarted();

 private:
  bool fRequested = false;
};
