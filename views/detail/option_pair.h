// An option pair of the detail tab (optPointRate, optTop10): two radio buttons
// in one row that switch what a grid shows.
#pragma once

#include <functional>

class QHBoxLayout;
class QRadioButton;
class QWidget;

namespace kobuto {

// The buttons name_0 (checked) and name_1 with their captions, in a row
// ending in a stretch; onChange runs whenever the choice changes.
QHBoxLayout* MakeOptionPair(QWidget* parent, const char* name, const char* first, const char* second,
                            QRadioButton* (&options)[2], const std::function<void()>& onChange);

}  // namespace kobuto
