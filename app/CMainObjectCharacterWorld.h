#pragma once
// The main object as the world of the park's characters: its game clock and
// mood counters, its land and path finder, its placed objects, the job
// dialog with its view and the magic effects, the sounds, the tutorial's
// park-event lesson, its outlets, cash and sales, and the staff's work on
// the land. Installs itself while it lives.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "characters/CCharacterWorld.h"

class VAvazadOvurUrovi;
class ZOdevuvParticleSystem;

class CMainObjectCharacterWorld : public CCharacterWorld {
 public:
  explicit CMainObjectCharacterWorld(VAvazadOvurUrovi& game);
  ~CMainObjectCharacterWorld() override;
  CMainObjectCharacterWorld(const CMainObjectCharacterWorld&) = delete;
  CMainObjectCharacterWorld& operator=(const CMainObjectCharacterWorld&) = delete;

  int32_t GetGameTime() const override;
  ParkMoodTotals* GetMoodTotals() override;
  bool WorldToCell(const plat::Vec3& point, int32_t* i, int32_t* j) const override;
  plat::Vec3 GetCellPosition(int32_t i, int32_t j) const override;
  // A footprint's object is found through the index of placed objects; a
  // number no placed object has any more marks nothing.
  bool GetCell(int32_t i, int32_t j, CellView* out) const override;
  bool IsPathCell(int32_t i, int32_t j) const override;
  int32_t FindPath(int32_t characterId, int32_t fromI, int32_t fromJ, int32_t toI,
                   int32_t toJ) override;
  bool ReadPath(int32_t characterId, int32_t i, int32_t j, int32_t reach) override;
  void GetPathCursor(int32_t characterId, int32_t* i, int32_t* j) const override;
  bool IsObjectPlaced(const CAttraction* object) const override;
  bool GetObjectPosition(const CAttraction* object, plat::Vec3* out) const override;
  bool GetObjectGate(const CAttraction* object, plat::Vec3* out) const override;
  EngineString GetObjectAssetName(const CAttraction* object) const override;
  int32_t GetPathCount(const CAttraction* object, bool listB) const override;
  int32_t GetPathPointCount(const CAttraction* object, bool listB, int32_t path) const override;
  bool GetPathPoint(const CAttraction* object, bool listB, int32_t path, int32_t point,
                    plat::Vec3* out) const override;
  // A solver's event: the attraction it waits on (null once it was reset,
  // say because the attraction went), its being taken, and its reset when
  // the job ends.
  CAttraction* GetEventObject(ParkEvent* event) const override;
  void MarkEventTaken(ParkEvent* event) override;
  void ResetEvent(ParkEvent* event) override;
  void GiveBackEvent(ParkEvent* event) override;
  bool HasRepairEvent(const CAttraction* object) const override;
  void SolveRepairEvents(const CAttraction* object) override;
  void QueueDialogCommand(bool open) override;
  // Byte 0 is the event view's, byte 1 the event camera's (the job
  // dialog's picture is drawn while it is set).
  void SetDialogByte(int32_t index, uint8_t value) override;
  void SetFocusedCharacter(int32_t id) override;
  int32_t GetFocusedCharacter() const override;
  // The event camera stands at the point and keeps its direction.
  void SetEventCameraPoint(const plat::Vec3& point) override;
  // The first effect is the magic sparkle, the second the sparkle beside
  // it; nothing before the world loading has made them.
  void StartMagicEffect(int32_t effect, const plat::Vec3& origin) override;
  void StopMagicEffect(int32_t effect) override;
  void PlaySound(const char* name) override;
  // The park-event lesson: it waits while its event runs, and the job that
  // solves it ends it.
  bool IsTutorialWaitingForJob() const override;
  void FinishTutorialJobStep() override;
  void ApplyTutorialSettings() override;
  void ShowMessage(int32_t textId, MessageCallback callback, void* context) override;
  void SetModal() override;
  void ReturnToTutorialMenu() override;
  bool GetRunningTrain(plat::Vec3* front, plat::Vec3* rear) const override;
  const CFoodCatalog* GetFoodCatalog() const override;
  std::vector<ShopItem> GetSweetShopItems() const override;
  int32_t GetCash() const override;
  void AddCash(int32_t amount) override;
  void AddSalesTotal(SalesTotal total, int32_t amount) override;
  void AddSalesRecord(int32_t price, int32_t year, int32_t month, int32_t day, int32_t code,
                      const EngineString& name) override;
  void CleanLitterAt(const plat::Vec3& point) override;
  void PlantAt(const plat::Vec3& point, int32_t kind) override;
  void RefreshUpgradeList() override;
  bool AreEffectSoundsOn() const override;
  void SetSoundVolumeAt(const plat::Vec3& point, const char* name) override;

 private:
  // Path list A holds the ways in, list B the ways out; null for an object
  // no longer placed.
  using PointList = std::vector<plat::Vec3>;
  const std::vector<PointList>* Paths(const CAttraction* object, bool listB) const;
  const PointList* Path(const CAttraction* object, bool listB, int32_t path) const;
  // Null for an effect index other than the two, or before the effects exist.
  ZOdevuvParticleSystem* MagicEffect(int32_t effect) const;
  // The placed object with the number, null for none. The cells of every
  // character's walk ask for their objects: each number's place in the list
  // is kept and checked at every look-up, and looked up anew in the list
  // only once placing or removing objects moved it.
  const CAttraction* FindPlacedObject(int32_t number) const;

  VAvazadOvurUrovi& m_game;
  mutable std::unordered_map<int32_t, std::size_t> m_placeOfNumber;
};
