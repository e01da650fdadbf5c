#pragma once

// One bird character: a species (gid) at a level (lev). Its id is lev * 1000 + gid, so 1001 is the
// first species at level 1 and 4017 the last at level 4.
struct UnitData {
  constexpr UnitData() = default;
  constexpr explicit UnitData(int id) : id(id), gid(id % 1000), lev(id / 1000) {}
  constexpr UnitData(int gid, int lev) : id(lev * 1000 + gid), gid(gid), lev(lev) {}
  constexpr UnitData(int id, int gid, int lev) : id(id), gid(gid), lev(lev) {}

  bool operator==(const UnitData&) const = default;

  int id = 0;
  int gid = 0;
  int lev = 0;
};
