/*
 * Stands in for the character manager's host, answering each query from a public field that a test
 * sets beforehand. The constructor installs the object as the current host and the destructor
 * installs null, so destroying any FakeHost clears the installed host. Dropped litter and follow
 * views are appended to vectors that a test reads back afterwards. Object lookups know one object
 * only, the main entrance.
 */
#pragma once
// The character manager's host for tests and benchmarks: the demo park's
// folder and texts, a clock hour the caller sets, an entrance, flat land,
// and a record of the litter dropped.
#include <set>
#include <utility>
#include <vector>

#include "characters/CPorvikAiClassHost.h"
#include "characters/CharacterTexts.h"
#include "tests/characters/FakeCharacterWorld.h"

namespace managertest {

class FakeHost : public CPorvikAiClassHost {
 public:
  FakeHost() { CPorvikAiClassHost::Install(this); }
  ~FakeHost() override { CPorvikAiClassHost::Install(nullptr); }

  EngineString GetBaseFolder() const override { return baseFolder; }
  CharacterTexts& GetTexts() override { return texts; }
  int32_t GetParkHour() const override { return hour; }
  int32_t GetGameMonth() const override { return month; }
  bool IsRaining() const override { return raining; }
  float GetTerrainHeight(float, float) const override { return terrainHeight; }
  // Cells with x at or above zero count as path, and negative x counts as off the path.
  bool IsPathCellAt(const plat::Vec3& point) const override { return point.x >= 0; }
  // Either the blanket flag or a listed (i, j) pair marks a cell as littered.
  bool IsCellLittered(int32_t i, int32_t j) const override { return littered || litteredCells.contains({i, j}); }
  void DropLitterAt(const plat::Vec3& point) override { litterDropped.push_back(point); }
  // A cell drop is recorded as a point with i in x, zero in y and j in z.
  void DropLitterInCell(int32_t i, int32_t j) override { litterInCells.push_back({float(i), 0, float(j)}); }
  // Only "Attr_MainEntrance" is found, and only while hasEntrance is set; on a miss the entrance
  // argument is left untouched and null is returned.
  CAttraction* FindObjectByName(const EngineString& name, plat::Vec3* entrance) override {
    if (!hasEntrance || name != "Attr_MainEntrance") return nullptr;
    *entrance = entrancePoint;
    return chartest::Handle(entranceObject);
  }
  // The id is ignored, so lookup goes by name alone.
  CAttraction* FindObjectByIdAndName(int32_t, const EngineString& name, plat::Vec3* entrance) override {
    return FindObjectByName(name, entrance);
  }
  std::vector<std::vector<Topping>> GetToppingTypes() const override { return toppings; }
  plat::Vec3 GetCameraPosition() const override { return camera; }
  int32_t GetFollowedCharacterId() const override { return followed; }
  bool IsFollowSuppressed() const override { return false; }
  void SetFollowView(const plat::Vec3& eye, const plat::Vec3& direction, const plat::Vec3& up) override {
    // Each call stores eye, direction and up, in that order, as one three-element vector.
    followViews.push_back({eye, direction, up});
  }

  // Defaults to the demo park's folder, so the texts and files load from there unless a test
  // points elsewhere.
  EngineString baseFolder = HALVENOR_PARK_DIR;
  CharacterTexts texts;
  int32_t hour = 10;
  int32_t month = 3;
  bool raining = false;
  // Every cell littered, or the cells listed.
  bool littered = false;
  std::set<std::pair<int32_t, int32_t>> litteredCells;
  float terrainHeight = 0;
  bool hasEntrance = true;
  plat::Vec3 entrancePoint{20, 0, 0};
  chartest::FakeObject entranceObject;
  std::vector<std::vector<Topping>> toppings;
  plat::Vec3 camera{};
  // -1 means no character is followed.
  int32_t followed = -1;
  std::vector<std::vector<plat::Vec3>> followViews;
  std::vector<plat::Vec3> litterDropped, litterInCells;
};

}  // namespace managertest
