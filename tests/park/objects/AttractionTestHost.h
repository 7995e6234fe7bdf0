#pragma once
// A host for placed objects in tests: a base folder, a type catalogue, and
// a record of every call the objects make on it.
#include <string>
#include <vector>

#include "park/objects/CAttraction.h"
#include "park/objects/CObjectTypeCatalog.h"
#include "park/objects/IAttractionHost.h"

namespace attractiontest {

// One AddBillboardIcon call as it arrived; object is the caller's address, kept but not owned, so
// it is only good while that object lives.
struct IconCall {
  const CAttraction* object;
  plat::Vec3 position;
  int32_t kind;
};

class TestHost : public IAttractionHost {
 public:
  // Registration happens in the constructor, so any object that reaches the host through
  // g_attractionHost sees this instance from the moment the fixture member is built.
  TestHost() { g_attractionHost = this; }
  ~TestHost() override { g_attractionHost = nullptr; }

  EngineString GetBaseDirectory() const override { return base.c_str(); }
  const CObjectTypeCatalog* GetObjectTypes() const override { return &types; }
  // Only the name is kept, as "sound <name>"; the position and the last argument are dropped, so
  // tests can check which sounds played and in what order, but not where.
  void PlaySoundAt(const plat::Vec3&, const EngineString& name, uint8_t) override { calls.push_back("sound " + name.Std()); }
  void AddBillboardIcon(CAttraction& object, const plat::Vec3& position, int32_t kind) override {
    icons.push_back({&object, position, kind});
  }
  void SwitchOffWaterEffectOf(const EngineString& id) override { calls.push_back("water " + id.Std()); }
  ParkClockReading GetParkClock() const override { return clock; }
  bool AreSoundEffectsOn() const override { return effectsOn; }
  // These four record the object as id#objectNumber through Describe, so two objects of one type
  // are told apart only by their numbers.
  void OnObjectRemoved(CAttraction& object) override { calls.push_back("removed " + Describe(object)); }
  void MarkSelectedObjectCells(CAttraction& object) override { calls.push_back("cells " + Describe(object)); }
  void RemoveObjectIcons(CAttraction& object) override { calls.push_back("icons " + Describe(object)); }
  void RemovePlantFromGreenery() override { calls.push_back("greenery"); }
  // The capacity is written in decimal, for example "capacity 8".
  void RemoveVisitorCapacity(int32_t capacity) override { calls.push_back("capacity " + std::to_string(capacity)); }
  void RemovePlacement(const EngineString& id, int32_t number) override {
    calls.push_back("placement " + id.Std() + " " + std::to_string(number));
  }

  // No clock, land, arrows or effects unless a test's host lends them.
  int32_t GetParkHour() const override { return 0; }
  bool WorldToCell(const plat::Vec3&, int32_t*, int32_t*) const override { return false; }
  bool IsFootpathCell(int32_t, int32_t) const override { return false; }
  plat::Vec3 GetCellCentre(int32_t, int32_t) const override { return {}; }
  const plat::Matrix* GetSceneProjection() const override { return nullptr; }
  ZOdevuvCharacter* GetEntranceArrow() const override { return nullptr; }
  ZOdevuvCharacter* GetExitArrow() const override { return nullptr; }
  ParticleEffects* GetParticleEffects() const override { return nullptr; }

  // With hoverPicking false the objects are told no hover test is running; a test turns it on to
  // let the mouse pick.
  bool IsHoverPicking() const override { return hoverPicking; }
  // The match is by address with underMouse, so only that exact object counts as under the mouse,
  // and a null underMouse matches nothing.
  bool IsMouseOverObject(const CAttraction& object) const override { return &object == underMouse; }
  CAttraction* GetHoveredObject() const override { return hovered; }
  // The last pointer set is what GetHoveredObject returns, including null, so hover changes
  // between objects can be read straight back.
  void SetHoveredObject(CAttraction* object) override { hovered = object; }

  static std::string Describe(const CAttraction& object) {
    return object.id.Std() + "#" + std::to_string(object.objectNumber);
  }

  std::string base;
  CObjectTypeCatalog types;
  // Lines are appended in call order and never cleared by the host; tests clear the vector
  // themselves between steps.
  std::vector<std::string> calls;
  std::vector<IconCall> icons;
  ParkClockReading clock;
  bool effectsOn = true;
  bool hoverPicking = false;
  const CAttraction* underMouse = nullptr;
  CAttraction* hovered = nullptr;
};

}  // namespace attractiontest
