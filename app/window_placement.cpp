/*
 * Picks the main window's rectangle: a saved size at least the minimum keeps its size and place,
 * otherwise the default size is centred; the size is cut to the available area and the window
 * moved inside it.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace kobuto {

WindowRect PlaceMainWindow(const UserWindowInfo& saved, const WindowRect& available) {
  const bool known = saved.Width >= kMainWindowMinWidth && saved.Height >= kMainWindowMinHeight;
  WindowRect r;
  r.Width = std::min(known ? saved.Width : kMainWindowWidth, available.Width);
  r.Height = std::min(known ? saved.Height : kMainWindowHeight, available.Height);
  if (known) {
    r.Left = saved.Left;
    r.Top = saved.Top;
  } else {
    r.Left = available.Left + (available.Width - r.Width) / 2;
    r.Top = available.Top + (available.Height - r.Height) / 2;
  }
  // A place saved on a larger or another screen comes back into this one.
  r.Left = std::clamp(r.Left, available.Left, available.Left + available.Width - r.Width);
  r.Top = std::clamp(r.Top, available.Top, available.Top + available.Height - r.Height);
  return r;
}

}  // namespace kobuto
