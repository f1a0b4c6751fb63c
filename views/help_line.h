// The layout of a grid tab: the grid above, and below it the help line that
// tells what the column under the mouse shows.
#pragma once

class QLabel;
class QWidget;

namespace kobuto {

// Lays grid out in owner (which gets the layout) with a help line named
// labelName below it, three text lines high; returns the help line.
QLabel* LayOutGridWithHelpLine(QWidget* owner, QWidget* grid, const char* labelName);

}  // namespace kobuto
