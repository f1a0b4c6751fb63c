// The master lists' records (players and yaku share GeneralListRec), byte for
// byte as stored.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kobuto {

// Order of an entry the analysis added and the user has not placed yet.
constexpr int32_t kUnorderedOrder = 999999;

#pragma pack(push, 1)

struct GeneralListRec {
  int32_t ID = 0;
  int32_t Order = 0;
  int32_t MasterID = 0;  // the entry this one is an alias of; 0 = none
  char Name[32] = {};    // as written in score logs; the merge key
  char DispName[20] = {};
  int32_t LastRate = 0;  // players only
  char reserved[40] = {};
  char Comment[20] = {};
};

struct TakuTypeListRec {
  int32_t ID = 0;
  int32_t Order = 0;
  char Name[8] = {};
  int32_t PlayerCount = 0;
  char reserved[12] = {};
};

struct TakuNameListRec {
  int32_t ID = 0;
  int32_t Order = 0;
  char Name[32] = {};
  char reserved[24] = {};
};

#pragma pack(pop)

static_assert(sizeof(GeneralListRec) == 128);
static_assert(offsetof(GeneralListRec, Order) == 4);
static_assert(offsetof(GeneralListRec, MasterID) == 8);
static_assert(offsetof(GeneralListRec, Name) == 12);
static_assert(offsetof(GeneralListRec, DispName) == 44);
static_assert(offsetof(GeneralListRec, LastRate) == 64);
static_assert(offsetof(GeneralListRec, reserved) == 68);
static_assert(offsetof(GeneralListRec, Comment) == 108);

static_assert(sizeof(TakuTypeListRec) == 32);
static_assert(offsetof(TakuTypeListRec, Order) == 4);
static_assert(offsetof(TakuTypeListRec, Name) == 8);
static_assert(offsetof(TakuTypeListRec, PlayerCount) == 16);
static_assert(offsetof(TakuTypeListRec, reserved) == 20);

static_assert(sizeof(TakuNameListRec) == 64);
static_assert(offsetof(TakuNameListRec, Order) == 4);
static_assert(offsetof(TakuNameListRec, Name) == 8);
static_assert(offsetof(TakuNameListRec, reserved) == 40);

}  // namespace kobuto
