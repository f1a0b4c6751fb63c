// Where the main window opens: the first size, a saved place, and a saved
// place that no longer fits the screen; the place kept in the settings file.
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// With a 1240 x 720 first size centred, (1280-1240)/2 = 20 and (770-720)/2 = 25; a 1024 x 738 area
// shrinks the width to 1024 and puts the top at (738-720)/2 = 9. A saved place past the right edge
// moves to 1280-900 = 380, one off to the left moves to 0,0, an oversized one shrinks to the area,
// and a 200 x 100 one falls back to the first size. On a second screen the offsets add to its left
// edge, 1280+340, with top (1050-720)/2 = 165.
TEST(PlaceMainWindow, SavedPlaceOrFirstSizeInsideTheScreen) {
  const WindowRect screen{0, 0, 1280, 770};  // 1280 x 800 less a task bar
  struct Case {
    const char* name;
    UserWindowInfo saved;
    WindowRect available;
    WindowRect expected;
  };
  const Case cases[] = {
      {"first size, centred", {}, screen, {20, 25, 1240, 720}},
      {"first size on a small screen", {}, {0, 0, 1024, 738}, {0, 9, 1024, 720}},
      {"saved place", {100, 50, 900, 600, 0}, screen, {100, 50, 900, 600}},
      {"saved beyond the right edge", {900, 50, 900, 600, 0}, screen, {380, 50, 900, 600}},
      {"saved on a screen to the left", {-1500, -20, 900, 600, 0}, screen, {0, 0, 900, 600}},
      {"saved larger than the screen", {0, 0, 1900, 1000, 0}, screen, {0, 0, 1280, 770}},
      {"too small to be kept", {100, 50, 200, 100, 0}, screen, {20, 25, 1240, 720}},
      {"a second screen's free area", {}, {1280, 0, 1920, 1050}, {1280 + 340, 165, 1240, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowRect r = PlaceMainWindow(c.saved, c.available);
    EXPECT_EQ(r.Left, c.expected.Left);
    EXPECT_EQ(r.Top, c.expected.Top);
    EXPECT_EQ(r.Width, c.expected.Width);
    EXPECT_EQ(r.Height, c.expected.Height);
  }
}

// A settings file without [Window] reads back with width 0. PutUserInfoWindow appends the section
// after the existing lines without changing them, and the negative Top comes back unchanged.
TEST(UserInfoWindow, KeptInItsOwnSectionOfTheSettingsFile) {
  TempFolder folder;
  const std::string settings = "[System]\r\nUserName=taro\r\n";
  WriteBytes(folder.File("MJ_User.dat"), settings);
  UserWindowInfo none;
  ASSERT_EQ(GetUserInfoWindow(folder.path(), none), 0);
  EXPECT_EQ(none.Width, 0);
  ASSERT_EQ(PutUserInfoWindow(folder.path(), {12, -3, 1100, 700, 1}), 0);
  EXPECT_EQ(ReadBytes(folder.File("MJ_User.dat")),
            settings + "[Window]\r\nLeft=12\r\nTop=-3\r\nWidth=1100\r\nHeight=700\r\nMaximized=1\r\n");
  UserWindowInfo back;
  ASSERT_EQ(GetUserInfoWindow(folder.path(), back), 0);
  EXPECT_EQ(back.Left, 12);
  EXPECT_EQ(back.Top, -3);
  EXPECT_EQ(back.Width, 1100);
  EXPECT_EQ(back.Height, 700);
  EXPECT_EQ(back.Maximized, 1);
}

}  // namespace
}  // namespace kobuto
