// The four files of a saved game, block by block, in the order their
// readers rely on: the scene file re-creates the placed objects that the
// run-state file's entries and characters refer to. Every count is bounded
// and every reader stops at the first stream error.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/AtomicFileSet.h"
#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/CBillboardIcon.h"
#include "park/GameCalendar.h"
#include "park/REraduzizEventClass.h"
#include "park/foods/CFoodCatalog.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/CLedgerTree.h"
#include "park/ledger/LedgerBooking.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "platform/os/DebugOutput.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CPorvikRoad.h"
#include "world/SavedGameBounds.h"

namespace {

// The park counter that placing a build item updates.
constexpr int kPlacementCounter = 3;
// The park counters the run-state file keeps: the first pair, then three.
constexpr int kRunCounterPair[] = {4, 5};
constexpr int kRunCounterTriple[] = {0, 1, 2};

// Writes or reads a row of values in one order, so that the writer and the
// reader of a section cannot drift apart.
class ValueWriter {
 public:
  explicit ValueWriter(SceneStream& stream) : m_stream(stream) {}
  void Int(int32_t& value) { m_stream.WriteInt32(value); }
  void Bool(bool& value) { m_stream.WriteBool(value); }

 private:
  SceneStream& m_stream;
};

class ValueReader {
 public:
  explicit ValueReader(SceneStream& stream) : m_stream(stream) {}
  void Int(int32_t& value) { value = m_stream.ReadInt32(); }
  void Bool(bool& value) { value = m_stream.ReadBool(); }

 private:
  SceneStream& m_stream;
};

// Reads the row's values and keeps none: the values it is given stay.
class ValueSkipper {
 public:
  explicit ValueSkipper(SceneStream& stream) : m_stream(stream) {}
  void Int(int32_t&) { m_stream.ReadInt32(); }
  void Bool(bool&) { m_stream.ReadBool(); }

 private:
  SceneStream& m_stream;
};

// The 21 values of the park file: counters, money, the staff totals, the
// dates and the time of day. The clock keeps no minute and second of the
// third date: those two words hold the placed objects' number counter
// (so that a number never names two objects) and the plantings counted
// (a park saved before they were kept has 0 there). A load reads them
// here and takes them into the park only when the whole file has read.
struct ParkScalars {
  int32_t recordCounter = 0;
  int32_t cash = 0;
  int32_t placementCounter = 0;
  int32_t entrancePrice = 0;
  int32_t points = 0;
  int32_t staffTotals[SavedScreenSlots::kStaffTotalCount] = {};
  int32_t systemYear = 0;
  GameDate gameDate{};
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  GameDateTime clockStamp{};
  int32_t lastObjectNumber = 0;
  int32_t plantings = 0;

  template <class Io>
  void Visit(Io& io) {
    for (int32_t* value : {&recordCounter, &cash, &placementCounter, &entrancePrice, &points}) io.Int(*value);
    for (int32_t& total : staffTotals) io.Int(total);
    for (int32_t* value :
         {&systemYear, &gameDate.year, &gameDate.month, &gameDate.day, &hour, &minute, &second, &clockStamp.year,
          &clockStamp.month, &clockStamp.day, &clockStamp.hour, &lastObjectNumber, &plantings}) {
      io.Int(*value);
    }
  }
};

ParkScalars ParkScalarsOf(const VAvazadOvurUrovi& game, const SavedScreenSlots& screens, int32_t lastObjectNumber) {
  ParkScalars scalars;
  scalars.recordCounter = game.recordCounter;
  scalars.cash = game.cash;
  scalars.placementCounter = game.parkCounters[kPlacementCounter];
  scalars.entrancePrice = game.entrancePrice;
  scalars.points = game.points;
  std::copy(std::begin(screens.staffTotals), std::end(screens.staffTotals), scalars.staffTotals);
  scalars.systemYear = game.systemYear;
  scalars.gameDate = game.gameDate;
  scalars.hour = game.gameHour;
  scalars.minute = game.gameMinute;
  scalars.second = game.gameSecond;
  scalars.clockStamp = game.clockStamp;
  scalars.lastObjectNumber = lastObjectNumber;
  scalars.plantings = game.CountedPlantings();
  return scalars;
}

// A clock read from a file is kept within the game's calendar, since every
// frame works with its minutes, and its years within four digits, which a
// frame can turn and the month count of two dates never passes.
constexpr int32_t kFirstYear = 0;
constexpr int32_t kLastYear = 9999;

int32_t WithinClock(int32_t value, int32_t first, int32_t count) { return std::clamp(value, first, first + count - 1); }
int32_t WithinYears(int32_t year) { return std::clamp(year, kFirstYear, kLastYear); }

void TakeParkScalars(VAvazadOvurUrovi& game, const ParkScalars& scalars, SavedScreenSlots& screens) {
  game.recordCounter = scalars.recordCounter;
  game.cash = scalars.cash;
  game.parkCounters[kPlacementCounter] = scalars.placementCounter;
  game.entrancePrice = scalars.entrancePrice;
  game.points = scalars.points;
  game.TakePlantings(scalars.plantings);
  std::copy(std::begin(scalars.staffTotals), std::end(scalars.staffTotals), screens.staffTotals);
  game.systemYear = WithinYears(scalars.systemYear);
  game.gameDate = {WithinYears(scalars.gameDate.year), WithinClock(scalars.gameDate.month, 1, kMonthsPerYear),
                   WithinClock(scalars.gameDate.day, 1, kDaysPerMonth)};
  game.gameHour = WithinClock(scalars.hour, 0, kHoursPerDay);
  game.gameMinute = WithinClock(scalars.minute, 0, kMinutesPerHour);
  game.gameSecond = WithinClock(scalars.second, 0, kSecondsPerMinute);
  game.clockStamp = {WithinYears(scalars.clockStamp.year), WithinClock(scalars.clockStamp.month, 1, kMonthsPerYear),
                     WithinClock(scalars.clockStamp.day, 1, kDaysPerMonth),
                     WithinClock(scalars.clockStamp.hour, 0, kHoursPerDay)};
}

// The 35 clocks and counters of the run-state file, the main object's and
// the character manager's interleaved; each side with its own reader or
// writer, so that a reading through can keep the manager's values (the
// file's form is among them) in a copy and pass the game's over.
template <class GameIo, class ManagerIo>
void VisitRunCounters(GameIo& gameIo, ManagerIo& managerIo, VAvazadOvurUrovi& game, ManagerRunState& manager) {
  for (int counter : kRunCounterPair) gameIo.Int(game.parkCounters[counter]);
  managerIo.Int(manager.greenBand);
  managerIo.Int(manager.highestGreenBand);
  for (int counter : kRunCounterTriple) gameIo.Int(game.parkCounters[counter]);
  managerIo.Int(manager.cleanBand);
  managerIo.Int(manager.lastCleanBand);
  gameIo.Int(game.moodTotals.moodSum);
  for (auto band = game.moodTotals.bandCounts.rbegin(); band != game.moodTotals.bandCounts.rend(); ++band) {
    gameIo.Int(*band);
  }
  managerIo.Int(manager.ratingToggle);
  managerIo.Int(manager.checkWaitMs);
  managerIo.Int(manager.reserveCounter);
  for (bool* flag : {&manager.busy, &manager.shownThisFrame, &manager.specialOneAllowed, &manager.specialTwoHeldBack,
                     &manager.specialThreeHeldBack}) {
    managerIo.Bool(*flag);
  }
  for (int32_t& spare : manager.spare) managerIo.Int(spare);
  managerIo.Bool(manager.parkClosed);
  managerIo.Bool(manager.hourBookingDue);
  managerIo.Int(manager.lastBookedHour);
  managerIo.Int(manager.nextHourToBook);
  managerIo.Bool(manager.monthBookingDue);
  managerIo.Int(manager.lastBookedMonth);
  managerIo.Int(manager.nextMonthToBook);
  managerIo.Int(manager.capacity);
  managerIo.Int(manager.visitorCount);
  managerIo.Int(manager.nextId);
  managerIo.Int(manager.lastSpawnTick);
}

// The tutorial's lesson: one of its lessons, or the count of them once all
// are done. Another number is none the game writes: the file is damaged.
int32_t ReadLesson(SceneStream& stream) { return stream.ReadCount(REraduzizTutorialScreen::kLessonCount); }

// A character's id, kind and place, which the run-state file keeps before
// its record.
struct CharacterHead {
  int32_t id = 0;
  int32_t kind = 0;
  plat::Vec3 position;
};

CharacterHead ReadCharacterHead(SceneStream& stream) {
  CharacterHead head;
  head.id = stream.ReadInt32();
  head.kind = stream.ReadInt32();
  head.position = savedbounds::ReadPlace(stream);
  return head;
}

// A hired character's placement record, which follows its character. Its
// staff window entry is one of the window's, or none: a member of another
// would be neither counted nor sent home.
PlacementRecord ReadPlacementRecord(SceneStream& stream) {
  PlacementRecord record;
  record.id = stream.ReadInt32();
  record.flag = stream.ReadBool() ? 1 : 0;
  record.done = stream.ReadBool() ? 1 : 0;
  record.staffEntry =
      savedbounds::ReadWithin(stream, PlacementRecord::kNoStaffEntry, REraduzizStaffScreen::kEntryCount - 1);
  record.name = stream.ReadString();
  record.position = savedbounds::ReadPlace(stream);
  return record;
}

// A placed object's record of the scene file; its number is one the park
// gives and names no other object of the file.
bool ReadObjectRecord(SceneStream& stream, CAttraction& object, savedbounds::ObjectNumbers& numbers) {
  return object.ReadState(stream) && numbers.Take(stream, object.objectNumber);
}

// The serving objects' run-state entries: an object has one, so that two
// entries of one number are none the game wrote.
void ReadRunStates(SceneStream& stream, const std::vector<CAttraction*>& objects) {
  const int32_t count = stream.ReadCount(VAvazadOvurUrovi::kMaxSavedObjects);
  plat::OutputDebugString("attr num:" + std::to_string(count) + "\n");
  savedbounds::ObjectNumbers numbers;
  for (int32_t i = 0; i < count && stream.Good(); ++i) numbers.Take(stream, CAttraction::ReadRunState(stream, objects));
}

// The repair list's object numbers, each handed to take: the list names an
// object once.
void ReadRepairList(SceneStream& stream, const std::function<void(int32_t)>& take) {
  const int32_t count = stream.ReadCount(VAvazadOvurUrovi::kMaxSavedObjects);
  savedbounds::ObjectNumbers numbers;
  for (int32_t i = 0; i < count && stream.Good(); ++i) {
    const int32_t number = stream.ReadInt32();
    if (numbers.Take(stream, number)) take(number);
  }
}

void WritePlacedRecords(SceneStream& stream, const std::vector<PlacedRecord>& records) {
  stream.WriteInt32(int32_t(records.size()));
  for (const PlacedRecord& record : records) {
    stream.WriteInt32(record.first);
    for (int32_t value : record.values) stream.WriteInt32(value);
    stream.WriteString(record.name);
  }
}

void ReadPlacedRecords(SceneStream& stream, std::vector<PlacedRecord>& records, int32_t limit) {
  const int32_t count = stream.ReadCount(limit);
  for (int32_t i = 0; i < count && stream.Good(); ++i) {
    PlacedRecord record;
    record.first = stream.ReadInt32();
    for (int32_t& value : record.values) value = stream.ReadInt32();
    record.name = stream.ReadString();
    if (stream.Good()) records.push_back(record);
  }
}

// The staff slot's values in file order: its first and second fields, the
// name, then its fifth, fourth and third fields.
constexpr StaffHireSlot::Field kStaffFieldsBeforeName[] = {StaffHireSlot::kPrice, StaffHireSlot::kCount};
constexpr StaffHireSlot::Field kStaffFieldsAfterName[] = {StaffHireSlot::kIdsIssued, StaffHireSlot::kIdBase,
                                                          StaffHireSlot::kPending};

void WriteShopSlots(SceneStream& stream, const SavedScreenSlots& screens) {
  for (const ShopProductSlot& slot : screens.shop) {
    stream.WriteInt32(slot.value);
    stream.WriteString(slot.name);
  }
}

void ReadShopSlots(SceneStream& stream, SavedScreenSlots& screens) {
  for (ShopProductSlot& slot : screens.shop) {
    slot.value = stream.ReadInt32();
    slot.name = stream.ReadString();
  }
}

void WriteStaffSlots(SceneStream& stream, const SavedScreenSlots& screens) {
  for (const StaffHireSlot& slot : screens.staff) {
    for (int field : kStaffFieldsBeforeName) stream.WriteInt32(slot.fields[field]);
    stream.WriteString(slot.name);
    for (int field : kStaffFieldsAfterName) stream.WriteInt32(slot.fields[field]);
  }
}

void ReadStaffSlots(SceneStream& stream, SavedScreenSlots& screens) {
  for (StaffHireSlot& slot : screens.staff) {
    for (int field : kStaffFieldsBeforeName) slot.fields[field] = stream.ReadInt32();
    slot.name = stream.ReadString();
    for (int field : kStaffFieldsAfterName) slot.fields[field] = stream.ReadInt32();
  }
}

}  // namespace

EngineString VAvazadOvurUrovi::CompanionPath(const EngineString& scenePath, const char* extension) {
  std::string path = scenePath.Std();
  const size_t at = path.rfind(kSceneExtension);
  if (at != std::string::npos && at + std::string(kSceneExtension).size() == path.size()) {
    path.replace(at, std::string::npos, extension);
  } else {
    path += extension;
  }
  return EngineString(path.c_str());
}

// --- The scene file ---------------------------------------------------------

void VAvazadOvurUrovi::WriteSceneBlocks(SceneStream& stream) {
  WriteSceneBlocks(stream, [&] {
    if (terrain) {
      terrain->SaveCells(stream);
    } else {
      CHeightMapHandlerClass emptyLand;
      emptyLand.InitCells();
      emptyLand.SaveCells(stream);
    }
  });
}

void VAvazadOvurUrovi::WriteSceneBlocks(SceneStream& stream, const std::function<void()>& writeGrid) {
  stream.WriteInt32(int32_t(placedObjects.Objects().size()));
  for (CAttraction* object : placedObjects.Objects()) object->WriteState(stream);
  writeGrid();
  CPorvikAiClass* manager = GetAiManager();
  if (manager) {
    manager->Save(stream);
  } else {
    CPorvikAiClass::SaveEmptyBlock(stream);
  }
  if (road) {
    road->SaveNodes(stream);
  } else {
    stream.WriteInt32(0);
  }
}

bool VAvazadOvurUrovi::ReadSceneBlocks(SceneStream& stream) {
  return ReadSceneBlocks(stream, [&] { return terrain ? terrain->LoadCells(stream) : false; });
}

bool VAvazadOvurUrovi::ReadSceneBlocks(SceneStream& stream, const std::function<bool()>& readGrid) {
  frameCounter = 0;
  sceneLoadTick = plat::TickCount();
  sceneLoading = 1;
  CPorvikAiClass* manager = GetAiManager();
  ClearParkCharacters();
  placedCharacters.clear();
  RemoveAllObjectsAndIcons();
  RestartWeatherWait();
  if (parkEvents) parkEvents->ResetAll();
  objectsLeftOut.clear();
  charactersLeftOut = {};

  const int32_t count = stream.ReadCount(kMaxSavedObjects);
  savedbounds::ObjectNumbers numbers;
  for (int32_t i = 0; i < count && stream.Good(); ++i) {
    auto object = std::make_unique<CAttraction>();
    if (!ReadObjectRecord(stream, *object, numbers)) break;
    plat::OutputDebugString("attr name:" + object->id.Std() + "\n");
    const ObjectTypeDescriptor* type = FindObjectTypeByName(object->id, nullptr);
    if (!type) {
      ReportMissingObjectType(object->id);
      NoteLeftOut(objectsLeftOut, object->id.Std());
      object->FreeObjects();
      continue;
    }
    object->RestoreFromType(*type);
    placedObjects.Restore(std::move(object));
  }
  if (placementPreview) placementPreview->Reset();
  CollectObjectsByState();
  plat::OutputDebugString("attr num:" + std::to_string(placedObjects.ObjectsByState().size()) + "\n");

  bool good = stream.Good();
  if (good) good = readGrid();
  if (good) good = manager ? manager->Load(stream, placedObjects.Objects()) : CPorvikAiClass::SkipBlock(stream);
  if (good) good = road ? road->LoadNodes(stream) : CPorvikRoad::SkipNodes(stream);
  if (terrain) terrain->LoadAlphaMaps(baseDirectory);
  sceneChanged = 1;
  sceneLoading = 0;
  return good && stream.Good();
}

// --- The park file ----------------------------------------------------------

void VAvazadOvurUrovi::WriteParkBlocks(SceneStream& stream) {
  if (foodCatalog) {
    foodCatalog->WriteState(stream);
  } else {
    CFoodCatalog().WriteState(stream);
  }
  const SavedScreenSlots screens = ScreenSettingsToSave();
  WriteShopSlots(stream, screens);
  WritePlacedRecords(stream, placedRecords);
  WritePlacedRecords(stream, historyRecords);
  WriteStaffSlots(stream, screens);
  ValueWriter writer(stream);
  ParkScalars scalars = ParkScalarsOf(*this, screens, placedObjects.GetLastObjectNumber());
  scalars.Visit(writer);
  if (ledgerRecords) {
    WriteLedger(stream, *ledgerRecords);
  } else {
    WriteLedger(stream, CLedgerRecordList());
  }
}

namespace {

// A park file read aside: nothing of it reaches the park before it has read
// whole.
struct ParkPart {
  std::unique_ptr<CFoodCatalog> foods = std::make_unique<CFoodCatalog>();
  SavedScreenSlots screens;
  std::vector<PlacedRecord> placed;
  std::vector<PlacedRecord> history;
  ParkScalars scalars;
  std::unique_ptr<CLedgerTree> tree = std::make_unique<CLedgerTree>();
  std::unique_ptr<CLedgerRecordList> records = std::make_unique<CLedgerRecordList>();
};

bool ReadParkPart(SceneStream& stream, ParkPart& part) {
  if (!part.foods->ReadState(stream)) return false;
  ReadShopSlots(stream, part.screens);
  ReadPlacedRecords(stream, part.placed, VAvazadOvurUrovi::kMaxSavedHistory);
  ReadPlacedRecords(stream, part.history, VAvazadOvurUrovi::kMaxSavedHistory);
  ReadStaffSlots(stream, part.screens);
  ValueReader reader(stream);
  part.scalars.Visit(reader);
  // The counter of object numbers: none given yet, or the last one given.
  if (part.scalars.lastObjectNumber != 0 && !savedbounds::IsObjectNumber(part.scalars.lastObjectNumber)) stream.Fail();
  return stream.Good() && ReadLedger(stream, *part.tree, *part.records);
}

}  // namespace

// Everything is read aside first: a file that breaks off anywhere leaves the
// park's money, dates, lists, screens and ledger as they were.
bool VAvazadOvurUrovi::ReadParkBlocks(SceneStream& stream) {
  ParkPart part;
  if (!ReadParkPart(stream, part)) return false;

  delete foodCatalog;
  foodCatalog = part.foods.release();
  placedRecords = std::move(part.placed);
  historyRecords = std::move(part.history);
  TakeParkScalars(*this, part.scalars, part.screens);
  RestoreScreenSettings(part.screens);
  // Never below a restored object's number, whatever the file says; the
  // park that ran before has no say in it.
  int32_t lastObjectNumber = part.scalars.lastObjectNumber;
  for (const CAttraction* object : placedObjects.Objects()) {
    lastObjectNumber = std::max(lastObjectNumber, object->objectNumber);
  }
  placedObjects.SetLastObjectNumber(lastObjectNumber);
  previousDate = gameDate;
  RefreshStatusDisplay();
  delete ledgerTree;
  delete ledgerRecords;
  ledgerTree = part.tree.release();
  ledgerRecords = part.records.release();
  return true;
}

// --- The run-state file -----------------------------------------------------

void VAvazadOvurUrovi::WriteParkCharacters(SceneStream& stream, const REraduzizVisitor& character) const {
  stream.WriteInt32(character.GetId());
  stream.WriteInt32(character.GetKind());
  stream.WriteVec3(character.GetPosition());
  character.WriteRecord(stream);
}

bool VAvazadOvurUrovi::ReadVisitorRecord(REraduzizVisitor* character, SceneStream& stream) {
  if (character) return character->ReadRecord(stream, placedObjects.Objects());
  REraduzizVisitor standIn;
  return standIn.ReadRecord(stream, placedObjects.Objects());
}

REraduzizVisitor* VAvazadOvurUrovi::MakeLoadedCharacter(CPorvikAiClass& manager, int32_t id, int32_t kind,
                                                        const plat::Vec3& position) {
  if (manager.FindCharacterById(id)) {
    ++charactersLeftOut.heldIds;
    return nullptr;
  }
  REraduzizVisitor* made = manager.CreateVisitor(id, kind, position);
  if (!made) NoteLeftOut(charactersLeftOut.kinds, std::to_string(kind));
  return made;
}

void VAvazadOvurUrovi::WriteAiBlocks(SceneStream& stream) {
  stream.WriteBool(tutorialMode != 0);
  stream.WriteBool(tutorialProgress != 0);
  stream.WriteInt32(tutorialScreen ? tutorialScreen->lesson : 0);
  const std::vector<CAttraction*>& serving = placedObjects.ObjectsByState();
  stream.WriteInt32(int32_t(serving.size()));
  for (const CAttraction* object : serving) object->WriteRunState(stream);

  CPorvikAiClass* manager = GetAiManager();
  const std::vector<CAttraction*> noRepairs;
  const std::vector<CAttraction*>& repairs = manager ? manager->GetRepairList() : noRepairs;
  stream.WriteInt32(int32_t(repairs.size()));
  for (const CAttraction* object : repairs) stream.WriteInt32(object->objectNumber);

  ManagerRunState managerState = manager ? manager->GetRunState() : ManagerRunState{};
  managerState.spare[kRunStateFormWord] = kRunStateWithSeats;
  ValueWriter writer(stream);
  VisitRunCounters(writer, writer, *this, managerState);

  std::vector<const REraduzizVisitor*> characters;
  if (manager) {
    for (int32_t id : manager->GetLiveIds()) {
      if (const REraduzizVisitor* character = manager->FindCharacterById(id)) characters.push_back(character);
    }
  }
  stream.WriteInt32(int32_t(characters.size()));
  for (const REraduzizVisitor* character : characters) WriteParkCharacters(stream, *character);

  std::vector<std::pair<const PlacementRecord*, const REraduzizVisitor*>> waiting;
  for (const PlacementRecord& record : placedCharacters) {
    const REraduzizVisitor* character = manager ? manager->FindCharacterById(record.id) : nullptr;
    if (character) waiting.emplace_back(&record, character);
  }
  stream.WriteInt32(int32_t(waiting.size()));
  for (const auto& [record, character] : waiting) {
    WriteParkCharacters(stream, *character);
    stream.WriteInt32(record->id);
    stream.WriteBool(record->flag != 0);
    stream.WriteBool(record->done != 0);
    stream.WriteInt32(record->staffEntry);
    stream.WriteString(record->name);
    stream.WriteVec3(record->position);
  }
  WriteWaitingEvents(stream);
  WriteRiderSeats(stream);
}

bool VAvazadOvurUrovi::ReadAiBlocks(SceneStream& stream) {
  CPorvikAiClass* manager = GetAiManager();
  if (!manager) return true;
  tutorialMode = stream.ReadBool() ? 1 : 0;
  tutorialProgress = stream.ReadBool() ? 1 : 0;
  const int32_t lesson = ReadLesson(stream);
  if (!stream.Good()) return false;
  if (tutorialScreen) tutorialScreen->lesson = lesson;

  ReadRunStates(stream, placedObjects.ObjectsByState());
  ReadRepairList(stream, [&](int32_t number) {
    if (CAttraction* object = FindObjectById(number)) manager->GetRepairList().push_back(object);
  });
  ManagerRunState managerState = manager->GetRunState();
  ValueReader reader(stream);
  VisitRunCounters(reader, reader, *this, managerState);
  if (!stream.Good()) return false;
  manager->SetRunState(managerState);

  const int32_t characters = stream.ReadCount(kMaxSavedCharacters);
  for (int32_t i = 0; i < characters && stream.Good(); ++i) {
    const CharacterHead head = ReadCharacterHead(stream);
    REraduzizVisitor* character =
        stream.Good() ? MakeLoadedCharacter(*manager, head.id, head.kind, head.position) : nullptr;
    if (character) manager->AddLiveId(head.id);
    if (ReadVisitorRecord(character, stream) && character) character->ResumeAfterLoad();
  }
  placedCharacters.clear();
  const int32_t waiting = stream.ReadCount(kMaxSavedCharacters);
  for (int32_t i = 0; i < waiting && stream.Good(); ++i) {
    const CharacterHead head = ReadCharacterHead(stream);
    REraduzizVisitor* character =
        stream.Good() ? MakeLoadedCharacter(*manager, head.id, head.kind, head.position) : nullptr;
    if (ReadVisitorRecord(character, stream) && character) character->ResumeAfterLoad();
    const PlacementRecord record = ReadPlacementRecord(stream);
    // A record without its character is left out with it: it would count
    // staff that are not there, or speak for the character that holds its
    // id.
    if (stream.Good() && character) {
      placedCharacters.push_back(record);
    } else if (character) {
      // Without its record nothing would save it or take it out again.
      manager->RemoveCharacterById(head.id);
    }
  }
  return stream.Good() && ReadRunStateEnd(stream, managerState.spare[kRunStateFormWord]);
}

// --- Reading through without the park -------------------------------------
// Each walks its file as its reader above does, value for value, and keeps
// nothing; what a reader passes over (an object of an unknown type, a
// character whose id is held) it passes over too.

bool VAvazadOvurUrovi::SkipSavedPart(int part, SceneStream& stream) {
  switch (part) {
    case 0:
      return SkipSceneBlocks(stream);
    case 1: {
      ParkPart park;
      return ReadParkPart(stream, park);
    }
    default:
      return SkipAiBlocks(stream);
  }
}

bool VAvazadOvurUrovi::SkipSceneBlocks(SceneStream& stream) {
  const int32_t count = stream.ReadCount(kMaxSavedObjects);
  savedbounds::ObjectNumbers numbers;
  for (int32_t i = 0; i < count && stream.Good(); ++i) {
    CAttraction object;
    const bool read = ReadObjectRecord(stream, object, numbers);
    object.FreeObjects();
    if (!read) return false;
  }
  return stream.Good() && terrain && CHeightMapHandlerClass::SkipCells(stream) && CPorvikAiClass::SkipBlock(stream) &&
         CPorvikRoad::SkipNodes(stream) && stream.Good();
}

bool VAvazadOvurUrovi::SkipAiBlocks(SceneStream& stream) {
  if (!GetAiManager()) return true;
  stream.ReadBool();
  stream.ReadBool();
  ReadLesson(stream);
  ReadRunStates(stream, {});
  ReadRepairList(stream, [](int32_t) {});
  ManagerRunState managerState;
  ValueSkipper skipper(stream);
  ValueReader reader(stream);
  VisitRunCounters(skipper, reader, *this, managerState);
  // A character's id, kind, place and record.
  const auto skipCharacter = [&] {
    ReadCharacterHead(stream);
    ReadVisitorRecord(nullptr, stream);
  };
  const int32_t characters = stream.ReadCount(kMaxSavedCharacters);
  for (int32_t i = 0; i < characters && stream.Good(); ++i) skipCharacter();
  const int32_t waiting = stream.ReadCount(kMaxSavedCharacters);
  for (int32_t i = 0; i < waiting && stream.Good(); ++i) {
    skipCharacter();
    ReadPlacementRecord(stream);
  }
  return stream.Good() && ReadRunStateEnd(stream, managerState.spare[kRunStateFormWord], {});
}

// --- The scenario file ------------------------------------------------------

void VAvazadOvurUrovi::WriteScenarioBlocks(SceneStream& stream) {
  if (scenarios) scenarios->WriteState(stream);
}

bool VAvazadOvurUrovi::ReadScenarioBlocks(SceneStream& stream) {
  return scenarios ? scenarios->ReadState(stream) : true;
}

// --- One file each ----------------------------------------------------------

namespace {

template <class Write>
bool WriteOneFile(const EngineString& path, Write write) {
  AtomicFileSet file;
  write(file.Open(path));
  return file.Commit();
}

template <class Read>
bool ReadOneFile(const EngineString& path, Read read) {
  SceneStream stream(path.Std(), "rb");
  if (!stream.IsOpen()) return false;
  return read(stream);
}

}  // namespace

bool VAvazadOvurUrovi::WriteSceneFile(EngineString path) {
  return WriteOneFile(path, [this](SceneStream& stream) { WriteSceneBlocks(stream); });
}

bool VAvazadOvurUrovi::WriteParkFile(EngineString path) {
  return WriteOneFile(path, [this](SceneStream& stream) { WriteParkBlocks(stream); });
}

bool VAvazadOvurUrovi::WriteAiFile(EngineString path) {
  return WriteOneFile(path, [this](SceneStream& stream) { WriteAiBlocks(stream); });
}

bool VAvazadOvurUrovi::WriteScenarioFile(EngineString path) {
  return WriteOneFile(path, [this](SceneStream& stream) { WriteScenarioBlocks(stream); });
}

bool VAvazadOvurUrovi::ReadSceneFile(EngineString path) {
  return ReadOneFile(path, [this](SceneStream& stream) { return ReadSceneBlocks(stream); });
}

bool VAvazadOvurUrovi::ReadSceneFoods(EngineString path) {
  return ReadOneFile(path, [this](SceneStream& stream) { return ReadParkBlocks(stream); });
}

bool VAvazadOvurUrovi::ReadSceneVisitors(EngineString path) {
  return ReadOneFile(path, [this](SceneStream& stream) { return ReadAiBlocks(stream); });
}

bool VAvazadOvurUrovi::ReadScenarioFile(EngineString path) {
  return ReadOneFile(path, [this](SceneStream& stream) { return ReadScenarioBlocks(stream); });
}
