// Window helper of the views: how many entries a combo box's drop-down list shows.
#pragma once

#include <cstdint>

class QComboBox;

namespace kobuto {

// Makes the drop-down list of combo show rows entries without scrolling
// (fewer when it has fewer). 0; -1 when rows < 1 or combo is null.
int32_t SetComboDropRows(QComboBox* combo, int rows);

}  // namespace kobuto
