/*
 * Resets the key, then sets date type 6, ten games and the default player count.
 */
#include "stats/select_key.h"

namespace kobuto {

void SelectKeyInit(SelectKey& key, int32_t fourPlayerDefault) {
  key = SelectKey{};
  key.DateType = 6;
  key.TakuNinsuu = fourPlayerDefault ? 4 : 0;
  key.GameCount = 10;
}

}  // namespace kobuto
