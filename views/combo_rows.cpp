#include "views/combo_rows.h"

#include <QComboBox>

namespace kobuto {

int32_t SetComboDropRows(QComboBox* combo, int rows) {
  if (combo == nullptr || rows < 1) return -1;
  // Qt sizes the popup from the visible item count itself; no pixel
  // arithmetic on item heights is needed.
  combo->setMaxVisibleItems(rows);
  return 0;
}

}  // namespace kobuto
