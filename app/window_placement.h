// Where the main window opens: where the user last left it (the settings
// file's section "Window"), or a first size that shows the record list's main
// columns; either way inside the screen's free area.
#pragma once

#include <cstdint>

#include "app/user_settings.h"

namespace kobuto {

struct WindowRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const WindowRect&) const = default;
};

// The first size of the main window: wide enough for the record list's
// columns up to its rates and streaks on a 1280 x 800 screen.
inline constexpr int32_t kMainWindowWidth = 1240;
inline constexpr int32_t kMainWindowHeight = 720;  // and a title bar
// Smaller saved sizes are not taken: the window would open unusable.
inline constexpr int32_t kMainWindowMinWidth = 640;
inline constexpr int32_t kMainWindowMinHeight = 480;

// The window for the screen's free area: the saved place when there is one,
// else the first size centred; cut to the area and moved into it. Left and
// Top place the frame, Width and Height are the size inside it.
WindowRect PlaceMainWindow(const UserWindowInfo& saved, const WindowRect& available);

}  // namespace kobuto
