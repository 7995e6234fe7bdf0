#pragma once
// What the park's characters need of the game around them: the game clock,
// the park mood totals, the cell grid and its path finder, the placed
// objects and park events, and the main object's dialog, camera, effects and
// tutorial. The main object installs its implementation while it runs (tests
// install a fake); without one, characters stand still and touch nothing.
// Placed objects and events are passed as handles that the world checks
// before it reads them, so a character never reads an object that is gone.
// Every operation is pure virtual: a world answers each of them.
#include <cstdint>
#include <vector>

#include "characters/ParkMoodTotals.h"
#include "engine/core/EngineString.h"
#include "park/GameCalendar.h"
#include "platform/math/Types.h"

class CAttraction;
class CFoodCatalog;
class ParkEvent;
class REraduzizVisitor;

class CCharacterWorld {
 public:
  // What the staff's cell searches read of a cell.
  struct CellView {
    static constexpr int32_t kNoObject = -1;
    bool isPath = false;
    uint16_t layer1 = 0;  // litter state of a footpath cell: 2 littered
    uint16_t layer2 = 0;  // 1 where something was planted
    // The placed object whose footprint covers the cell; -1 for none.
    int32_t objectId = kNoObject;
    bool HasObject() const { return objectId != kNoObject; }
    // The footprint is a platform that the cell walk keeps off (the
    // staff's rounds, and a new visitor's first step): a ride's or a
    // building's, whose footpath leads to its gate. A dust bin, a bench or
    // a plant stands among the walkers instead.
    bool platform = false;
    CAttraction* lowestObject = nullptr;  // the plant a gardener tends there
  };
  // The message window's answer callback: (context, answer, code).
  using MessageCallback = void (*)(void* context, int32_t answer, int32_t code);

  // The two magic effects of the park characters.
  static constexpr int32_t kFirstMagicEffect = 0;
  static constexpr int32_t kSecondMagicEffect = 1;

  virtual ~CCharacterWorld() = default;

  // The world in use, null when none is installed.
  static CCharacterWorld* Get();
  static void Install(CCharacterWorld* world);

  // Any count of seconds as a time within the game year, 0 up to a year.
  static int32_t WithinGameYear(int64_t seconds) {
    return int32_t((seconds % kSecondsPerGameYear + kSecondsPerGameYear) % kSecondsPerGameYear);
  }
  // The game clock in seconds from the start of its year, which the
  // game-second timers stamp: a frame may span many game seconds.
  virtual int32_t GetGameTime() const = 0;
  virtual ParkMoodTotals* GetMoodTotals() = 0;

  // Cell grid: false outside 0..127 (both indices are written).
  virtual bool WorldToCell(const plat::Vec3& point, int32_t* i, int32_t* j) const = 0;
  virtual plat::Vec3 GetCellPosition(int32_t i, int32_t j) const = 0;
  // False outside the grid.
  virtual bool GetCell(int32_t i, int32_t j, CellView* out) const = 0;
  // Whether the cell is a footpath cell (false outside the grid): all that
  // a footpath search asks of the cells it passes, without the rest of the
  // cell's view.
  virtual bool IsPathCell(int32_t i, int32_t j) const = 0;
  // A path search in the path slot of the character's id: 1 found, 2 no path.
  virtual int32_t FindPath(int32_t characterId, int32_t fromI, int32_t fromJ, int32_t toI,
                           int32_t toJ) = 0;
  // The path slot's cursor: moves on along the found path once the walker's
  // cell (i, j) is within reach of the point it heads for; true once the
  // path's last point is the one headed for (also when no path was found).
  virtual bool ReadPath(int32_t characterId, int32_t i, int32_t j, int32_t reach) = 0;
  // The cell the slot's cursor heads for.
  virtual void GetPathCursor(int32_t characterId, int32_t* i, int32_t* j) const = 0;

  // Placed objects: false or empty values for an object no longer placed.
  virtual bool IsObjectPlaced(const CAttraction* object) const = 0;
  virtual bool GetObjectPosition(const CAttraction* object, plat::Vec3* out) const = 0;
  // Where characters enter the object from the footpath; an object without
  // an entrance of its own is entered where it stands.
  virtual bool GetObjectGate(const CAttraction* object, plat::Vec3* out) const = 0;
  virtual EngineString GetObjectAssetName(const CAttraction* object) const = 0;
  // Path list A or B of the object: how many paths, how many points in one,
  // and one point (false for an index out of range).
  virtual int32_t GetPathCount(const CAttraction* object, bool listB) const = 0;
  virtual int32_t GetPathPointCount(const CAttraction* object, bool listB, int32_t path) const = 0;
  virtual bool GetPathPoint(const CAttraction* object, bool listB, int32_t path, int32_t point,
                            plat::Vec3* out) const = 0;

  // The steam train on its lap: the world points of its first and last
  // car. False while none runs (none placed, or it waits in its station).
  virtual bool GetRunningTrain(plat::Vec3* front, plat::Vec3* rear) const = 0;

  // Park events: the event's object, null when it is gone (the removal of
  // an object resets the events that held it).
  virtual CAttraction* GetEventObject(ParkEvent* event) const = 0;
  virtual void MarkEventTaken(ParkEvent* event) = 0;
  virtual void ResetEvent(ParkEvent* event) = 0;
  // A job nobody goes to any more: the event is free again, listed once
  // among the open events, and the event lists are rebuilt. An event that
  // ended meanwhile (reset: no owner, taken by nobody) is left as it is.
  virtual void GiveBackEvent(ParkEvent* event) = 0;
  // The park events on the object that ask for an engineer (running,
  // waiting or with a solver on the way): whether there is one, and their
  // end once the object was repaired from the repair list, as a solver's
  // job ends them: off the open events and reset, so that the ride runs
  // again and a solver on its way finds its job gone.
  virtual bool HasRepairEvent(const CAttraction* object) const = 0;
  virtual void SolveRepairEvents(const CAttraction* object) = 0;

  // Main object.
  virtual void QueueDialogCommand(bool open) = 0;
  // index 0 or 1.
  virtual void SetDialogByte(int32_t index, uint8_t value) = 0;
  // The character whose work the job dialog's view shows; kNoCharacter
  // while it shows nobody's.
  static constexpr int32_t kNoCharacter = -1;
  virtual void SetFocusedCharacter(int32_t id) = 0;
  virtual int32_t GetFocusedCharacter() const = 0;
  // The second point of the event camera's point list.
  virtual void SetEventCameraPoint(const plat::Vec3& point) = 0;
  // Sets the effect's origin, resets it and marks it active.
  virtual void StartMagicEffect(int32_t effect, const plat::Vec3& origin) = 0;
  virtual void StopMagicEffect(int32_t effect) = 0;
  virtual void PlaySound(const char* name) = 0;

  // Tutorial: true when it runs and waits at its job step; FinishJobStep
  // marks that step done, moves on, refreshes the status display, hides the
  // game screens and stops the waiting. ShowMessage shows the text with the
  // tutorial's answer code, whose close calls the callback with that code
  // as the answer and the code (without a callback it is a plain notice to
  // the player); ReturnToTutorialMenu goes back to the lesson menu once the
  // lesson's last message is read.
  virtual bool IsTutorialWaitingForJob() const = 0;
  virtual void FinishTutorialJobStep() = 0;
  virtual void ApplyTutorialSettings() = 0;
  virtual void ShowMessage(int32_t textId, MessageCallback callback, void* context) = 0;
  virtual void SetModal() = 0;
  virtual void ReturnToTutorialMenu() = 0;

  // The park's trade: what the outlets offer, the cash, and the sales kept
  // beside the ledger. Without a trade there is nothing to buy.
  struct ShopItem {
    EngineString name;
    int32_t price = 0;
  };
  enum class SalesTotal { kSnacks, kMeals, kSweets };
  // Null without a food catalogue.
  virtual const CFoodCatalog* GetFoodCatalog() const = 0;
  // The sweet shops' products in slot order.
  virtual std::vector<ShopItem> GetSweetShopItems() const = 0;
  virtual int32_t GetCash() const = 0;
  virtual void AddCash(int32_t amount) = 0;
  virtual void AddSalesTotal(SalesTotal total, int32_t amount) = 0;
  // The sale in the main object's list of sales (code: what was sold).
  virtual void AddSalesRecord(int32_t price, int32_t year, int32_t month, int32_t day, int32_t code,
                              const EngineString& name) = 0;

  // The staff's work on the park: litter swept from the footpath cell at a
  // point, a plant of a kind (0..28) planted at a point, and the building
  // upgrade screen's list shown anew after a repair.
  virtual void CleanLitterAt(const plat::Vec3& point) = 0;
  virtual void PlantAt(const plat::Vec3& point, int32_t kind) = 0;
  virtual void RefreshUpgradeList() = 0;

  // True when effect sounds can play (a sound service, effects switched on).
  virtual bool AreEffectSoundsOn() const = 0;
  // The named sound's volume for a sound heard from the point.
  virtual void SetSoundVolumeAt(const plat::Vec3& point, const char* name) = 0;
};
