// A player or yaku master entry for tests.
#pragma once

#include <cstdint>

#include "common/fixed_bytes.h"
#include "database/master_records.h"

namespace kobuto::testing {

// dispName nullptr: the display name is the name.
inline GeneralListRec MasterEntry(int32_t id, int32_t order, const char* name, const char* dispName = nullptr,
                                  const char* comment = "") {
  GeneralListRec rec;
  rec.ID = id;
  rec.Order = order;
  ToFixedBytes(name, rec.Name);
  ToFixedBytes(dispName ? dispName : name, rec.DispName);
  ToFixedBytes(comment, rec.Comment);
  return rec;
}

}  // namespace kobuto::testing
