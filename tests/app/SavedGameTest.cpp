// Saved games of a populated park: the round trip, bad files that must leave
// the running park as it was, names, the list of saved games, scenario games
// and the tutorial's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/CIniFile.h"
#include "park/GameCalendar.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/objects/RidePathFile.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "park/scenarios/ScenarioRecord.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/app/SavedGameTestSupport.h"
#include "tests/platform/os/FullDisk.h"
#include "tests/platform/os/ModesHoldForThisThread.h"
#include "world/SavedGameBounds.h"

namespace {

using savedgametest::ReadBytes;
using savedgametest::WriteFile;
using savedgametest::SavedGameTest;

// Two saves' bytes, compared without printing megabytes.
void ExpectSameBytes(const std::string& actual, const std::string& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  EXPECT_TRUE(differ.first == actual.end() && differ.second == expected.end())
      << "first difference at byte " << (differ.first - actual.begin());
}

int32_t Int32At(const std::string& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST_F(SavedGameTest, SavingALoadedGameGivesTheSameBytesAndThePark) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  const int32_t lastNumber = Game().placedObjects.GetLastObjectNumber();
  // The load starts from another park, so that nothing is left over.
  Game().cash = 1;
  Game().placedObjects.Objects().front()->deletePending = 1;
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("b.pys"), false));
  ExpectSameBytes(SavedBytes("a"), SavedBytes("b"));
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());

  EXPECT_EQ(Game().placedObjects.Objects().size(), 5u);
  EXPECT_EQ(Game().placedObjects.ObjectsByState().size(), 3u);  // neither the entrance nor the plant serve
  EXPECT_EQ(Game().placedObjects.GetLastObjectNumber(), lastNumber);
  EXPECT_EQ(Game().cash, 23456);
  EXPECT_EQ(Game().gameDate.month, 4);
  EXPECT_EQ(Manager().GetLiveIds().size(), 6u);
  EXPECT_EQ(Manager().GetPlacementCount(), 4) << "no record for the plant";
  EXPECT_EQ(Manager().GetSpawnRecord().name.Std(), "Attr_MainEntrance");
  EXPECT_EQ(Manager().GetCapacity(), 120) << "the run-state file restores what the scene file's block zeroes";
  ASSERT_EQ(Manager().GetRepairList().size(), 1u);
  EXPECT_EQ(Manager().GetRepairList()[0]->id.Std(), "Shop_quessle01");
  const REraduzizVisitor* visitor = Manager().FindCharacterById(Manager().GetLiveIds()[1]);
  ASSERT_NE(visitor, nullptr);
  ASSERT_NE(visitor->GetTargetAttraction(), nullptr);
  EXPECT_EQ(visitor->GetTargetAttraction()->id.Std(), "Attr_Skarloop");
  EXPECT_EQ(Game().FindObjectByName("Attr_Skarloop")->visitorCounter, 41);
  EXPECT_EQ(Game().historyRecords.size(), 1u);
}

// What the files do not hold is taken for the park just read: the plants
// wore for the hour they were saved in, the clock goes on from the load
// (not from the last tick counted before it), and a visitor's mood band,
// which the manager recounts only at its next pass, comes back as saved.
TEST_F(SavedGameTest, AReadParkKeepsItsWearHourItsClockAndTheVisitorsMoodBands) {
  Populate();
  CAttraction* plant = Game().placedObjects.Objects().back();
  ASSERT_EQ(plant->state, kObjectKindPlant);
  plant->conditionClock = Game().gameHour;
  REraduzizVisitor& visitor = *Manager().FindCharacterById(Manager().GetLiveIds()[2]);
  CVisitorAttributes& mood = visitor.GetAttributes();
  mood.SetBand(mood.BandOf(mood.GetMood()));
  const int16_t band = mood.GetBand();
  ASSERT_NE(band, CVisitorAttributes::kNoBand);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));

  Game().lastClockTick = plat::TickCount();
  clock_.AdvanceMs(5000);  // the menus' time before the load
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  for (const CAttraction* object : Game().placedObjects.Objects()) {
    EXPECT_EQ(object->conditionClock, Game().gameHour) << object->id.Std();
  }
  EXPECT_EQ(Game().lastClockTick, plat::TickCount());
  const REraduzizVisitor* read = Manager().FindCharacterById(Manager().GetLiveIds()[2]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAttributes().GetBand(), band);
}

TEST_F(SavedGameTest, ALoadedObjectStandsWhereItWasWithItsTypesPointsTurnedWithIt) {
  CAttraction* placed = Place(1, {12, 0, 8}, 90);
  placed->eventRunning = 1;
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  const CAttraction* loaded = Game().FindObjectByName("Attr_Skarloop");
  ASSERT_NE(loaded, nullptr);
  EXPECT_FLOAT_EQ(loaded->position.x, 12);
  EXPECT_EQ(loaded->eventRunning, 0);
  EXPECT_EQ(loaded->hasEvents, 1);
  // The type's gate 2 along x, turned a quarter about the vertical.
  EXPECT_NEAR(loaded->gatePosition.x, 12, 1e-4);
  EXPECT_NEAR(std::abs(loaded->gatePosition.z - 8), 2, 1e-4);
}

TEST_F(SavedGameTest, AnObjectOfAnUnknownTypeIsDroppedAndShiftsNoOtherObjectsRunState) {
  Place(3, {4, 0, 4});
  CAttraction* ride = Place(1, {12, 0, 8});
  ride->visitorCounter = 77;
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  const std::string dustBin = Game().objectTypes.At(3)->name.Std();
  Game().objectTypes.At(3)->name = "gone";  // the dust bin's type went away
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  ASSERT_EQ(Game().placedObjects.Objects().size(), 1u);
  EXPECT_EQ(Game().placedObjects.Objects()[0]->visitorCounter, 77);
  EXPECT_EQ(Manager().GetPlacementCount(), 1) << "the dust bin's record goes with it";
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string missing = "halvenor: the description of the object type " + dustBin +
                              " in " + Path("objects/ini") + " is missing; its objects are left out of the park.\n";
  EXPECT_NE(said.find(missing), std::string::npos) << said;
  EXPECT_EQ(said.find(missing), said.rfind(missing)) << "said once";
}

// A park read without objects whose kind the game cannot read a description
// of says so in a message, which names each kind with its count in the
// file's order and where the descriptions belong: a saved game's message
// adds that a save of the park will not hold them. A damaged save that
// would have left objects out is refused with its own message only.
TEST_F(SavedGameTest, AParkReadWithoutSomeOfItsObjectsNamesThemInAMessage) {
  constexpr int kDustBinType = 3, kShopType = 2;
  Place(0, {0, 0, -40});
  Place(kDustBinType, {4, 0, 4});
  Place(kShopType, {-16, 0, 20});
  Place(kDustBinType, {8, 0, 4});
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  for (int type : {kDustBinType, kShopType}) Game().objectTypes.At(type)->name += " gone";
  const std::string without =
      " without 3 objects whose kind has no description that the game can read: kuka (2), "
      "Shop_quessle01 (1). The descriptions belong in " +
      Path("objects/ini") + ".";
  const struct {
    const char* what;
    bool startingPark;
    std::string text;
  } cases[] = {
      {"a saved game", false,
       "The saved game \"a\" was loaded" + without +
           " The saved game stays as it was on the disk, but a save of this park will not hold them."},
      {"a park that starts", true, "The park \"a\" was started" + without},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ClearMessageBoxes();
    ASSERT_TRUE(c.startingPark ? Game().LoadLessonPark(GamePath("a.pys"))
                               : Game().LoadSavedGame(GamePath("a.pys"), false));
    EXPECT_EQ(Game().placedObjects.Objects().size(), 1u);
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, c.text);
    EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, "Saved game");
  }

  const std::string run = ReadBytes(Path("a.pai"));
  WriteFile(Path("a.pai"), run.substr(0, run.size() / 2));
  plat::ClearMessageBoxes();
  EXPECT_FALSE(Game().LoadSavedGame(GamePath("a.pys"), false));
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_NE(plat::RecordedMessageBoxes()[0].text.find(" is damaged."), std::string::npos)
      << plat::RecordedMessageBoxes()[0].text;
}

// Every file of the save, cut or damaged in turn: the load says so, and the
// park that ran is the park that runs.
TEST_F(SavedGameTest, ACutOrCorruptFileLeavesTheRunningParkAsItWas) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  const std::string before = SavedBytes("good");
  struct Case {
    const char* name;
    const char* extension;
    size_t offset;     // where the file is cut or changed
    int32_t value;     // the word written there; kCut cuts the file
  };
  constexpr int32_t kCut = INT32_MIN;
  const Case cases[] = {
      {"empty scene file", ".pys", 0, kCut},
      {"scene cut inside the first object", ".pys", 30, kCut},
      {"scene cut inside the cells", ".pys", 5000, kCut},
      {"object count far too large", ".pys", 0, 2000000000},
      {"negative object count", ".pys", 0, -1},
      {"object name longer than a reader holds", ".pys", 4 + 44 + 4, 5000},
      {"park file cut", ".pfs", 20, kCut},
      {"negative food count", ".pfs", 0, -7},
      {"run-state file cut", ".pai", 16, kCut},
      {"run-state count too large", ".pai", 12, 1 << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* extension : {".pys", ".pfs", ".pai"}) {
      WriteFile(Path(std::string("bad") + extension), ReadBytes(Path(std::string("good") + extension)));
    }
    const std::string target = Path(std::string("bad") + c.extension);
    std::string bytes = ReadBytes(target);
    ASSERT_LT(c.offset, bytes.size());
    if (c.value == kCut) {
      bytes.resize(c.offset);
    } else {
      std::memcpy(bytes.data() + c.offset, &c.value, sizeof c.value);
    }
    WriteFile(target, bytes);
    plat::ClearMessageBoxes();
    EXPECT_FALSE(Game().LoadSavedGame(GamePath("bad.pys"), false));
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
    const std::string text = plat::RecordedMessageBoxes()[0].text;
    EXPECT_NE(text.find("\"bad\""), std::string::npos);
    EXPECT_NE(text.find(target), std::string::npos) << "the file that did not read is named: " << text;
    ASSERT_TRUE(Game().WriteSavedGame(GamePath("after.pys"), false));
    ExpectSameBytes(SavedBytes("after"), before);
  }
}

// The earliest hour a visitor is given to leave at (one that came at
// midnight), and the latest (one that came in the day's last hour).
constexpr int32_t kEarliestLeave = REraduzizVisitor::kFirstLeaveDelay;
constexpr int32_t kLatestLeave =
    kHoursPerDay - 1 + REraduzizVisitor::kFirstLeaveDelay + REraduzizVisitor::kLeaveSpread - 1;

// A value's bytes as the files hold them.
template <class T>
std::string BytesOf(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T, class... More>
std::string BytesOf(T value, More... more) {
  return BytesOf(value) + BytesOf(more...);
}

// A saved game that holds a value the game could not have written is
// refused as damaged, naming its file, and the park goes on as it was:
// a place or turn that is no number or is infinite, a place far off the
// land (an object's or its gate's, a visitor's, where it heads or steps or
// leaves a ride, a hired cleaner's record's), a lesson the tutorial does
// not have, a cell off the grid, a path or a point along it that no ride
// has. Nothing of the game could draw, pick or reach such a thing. Nor does
// the game write two objects of one number (the cells, the visitor
// manager's list and the waiting events would name either), two run-state
// entries of one object, a repair list that names one twice, an object
// number it never gives (in an object, a cell or the counter, which would
// then count past 32 bits), a turn past a full one, a spare value other
// than the one every object holds, a leave hour no visitor is given, or a
// staff window entry the window does not have (its member would never be
// counted or sent home).
TEST_F(SavedGameTest, ASaveWithAValueTheGameCouldNotHaveWrittenIsRefusedAsDamaged) {
  Populate();
  REraduzizTutorialScreen screen(*Game().screenHost, nullptr);
  Game().tutorialScreen = &screen;
  constexpr int32_t kLesson = 3;
  screen.lesson = kLesson;
  Game().tutorialMode = 1;
  Game().tutorialProgress = 1;
  // Marks that the save holds once each, where the cases put the bad value.
  constexpr float kPlaceMark = 177.125f, kTurnMark = 211.375f, kVisitorMark = 33.0625f, kHeadingMark = 41.5625f;
  constexpr float kGateMark = 181.8125f, kStepMark = 45.4375f, kExitMark = 49.1875f, kStaffMark = 53.3125f;
  constexpr int32_t kRidePath = 123, kRidePoint = 4321, kCellI = 117, kCellJ = 93;
  constexpr int32_t kConditionMark = 0x13572468, kCounterMark = 0x0ACE0123, kCellObjectMark = 0x02468ACE;
  constexpr int32_t kLastNumberMark = 0x00FEDCBA;
  Game().placedObjects.Objects()[0]->position.x = kPlaceMark;
  Game().placedObjects.Objects()[0]->gatePosition.x = kGateMark;
  Game().placedObjects.Objects()[4]->rotation = kTurnMark;
  Game().placedObjects.Objects()[4]->condition = kConditionMark;
  Game().FindObjectByName("Attr_Skarloop")->visitorCounter = kCounterMark;
  // The shop waits for its repair first, the ride after it.
  Manager().GetRepairList().push_back(Game().FindObjectByName("Attr_Skarloop"));
  Game().terrain->SetCellObjectId(100, 100, kCellObjectMark);
  Game().placedObjects.SetLastObjectNumber(kLastNumberMark);
  REraduzizVisitor* visitor = Manager().FindCharacterById(Manager().GetLiveIds().front());
  ASSERT_NE(visitor, nullptr);
  plat::Vec3 at = visitor->GetPosition();
  at.z = kVisitorMark;
  visitor->SetPosition(at);
  visitor->SetTargetCell(kHeadingMark, 0, 0);
  visitor->SetRide(Game().FindObjectByName("Attr_Skarloop"), kRidePath, kRidePoint);
  visitor->SetCurrentCell(kCellI, kCellJ);
  visitor->SetTargetPosition(kStepMark, 0, 0);
  visitor->SetExitPosition({kExitMark, 0, 0});
  constexpr int32_t kCleanerId = 1000;
  ASSERT_NE(Manager().CreateVisitor(kCleanerId, REraduzizVisitor::kCleaner, {0, 0, 0}), nullptr);
  PlacementRecord cleaner;
  cleaner.id = kCleanerId;
  cleaner.staffEntry = 0;
  cleaner.position = {kStaffMark, 0, 0};
  Game().placedCharacters.push_back(cleaner);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  // The park as the save reads (its points follow the marked place).
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("good.pys"), false));
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("read.pys"), false));
  const std::string before = SavedBytes("read");
  const int32_t firstNumber = Game().placedObjects.Objects()[0]->objectNumber;
  const int32_t shopNumber = Game().FindObjectByName("Shop_quessle01")->objectNumber;

  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInfinity = std::numeric_limits<float>::infinity();
  // The run-state file begins with the two tutorial flags and the lesson.
  const std::string lessonMark = BytesOf(int32_t{1}, int32_t{1}, kLesson);
  constexpr size_t kLessonAt = 2 * sizeof(int32_t);
  const std::string rideMark = BytesOf(kRidePoint, kRidePath);
  const std::string cellMark = BytesOf(kCellI, kCellJ);
  constexpr ptrdiff_t kWord = sizeof(int32_t);
  constexpr ptrdiff_t kSecond = kWord, kPreviousCell = -2 * kWord;
  // Where a value lies from its mark: an object's number before its place
  // (a word) and its turn (a word and a place), its spare value after its
  // condition and visitors inside; a run-state entry's number before its
  // closed and broken flags, queue and visitor counter; a character's leave
  // hour after its ride point, path and in-a-ride flag; a placement
  // record's staff window entry before its (empty) name and its place.
  constexpr ptrdiff_t kNumberBeforePlace = -kWord, kNumberBeforeTurn = -4 * kWord, kSpareAfterCondition = 2 * kWord;
  constexpr ptrdiff_t kNumberBeforeCounter = -4 * kWord, kLeaveHourAfterRide = 3 * kWord;
  constexpr ptrdiff_t kEntryBeforeStaffPlace = -2 * kWord;
  constexpr int32_t kMostInt = std::numeric_limits<int32_t>::max(), kLeastInt = std::numeric_limits<int32_t>::min();
  // The run-state file's repair list follows the two tutorial flags, the
  // lesson, and the serving objects' count and entries of eight words each.
  const ptrdiff_t repairsAt = (4 + 8 * ptrdiff_t(Game().placedObjects.ObjectsByState().size())) * kWord;
  const int32_t rideNumber = Game().FindObjectByName("Attr_Skarloop")->objectNumber;
  ASSERT_EQ(ReadBytes(Path("good.pai")).compare(size_t(repairsAt), 3 * sizeof(int32_t),
                                                BytesOf(int32_t{2}, shopNumber, rideNumber)),
            0);
  struct Case {
    const char* what;
    const char* extension;
    std::string mark;   // bytes the save holds once, or none: the file's start
    ptrdiff_t offset;   // of the bad value from the mark
    std::string bad;
  };
  const Case cases[] = {
      {"an object at no number", ".pys", BytesOf(kPlaceMark), 0, BytesOf(kNaN)},
      {"an object turned by an infinite angle", ".pys", BytesOf(kTurnMark), 0, BytesOf(kInfinity)},
      {"a visitor at minus infinity", ".pai", BytesOf(kVisitorMark), 0, BytesOf(-kInfinity)},
      {"an object at 3e38", ".pys", BytesOf(kPlaceMark), 0, BytesOf(3e38f)},
      {"an object at -1e9", ".pys", BytesOf(kPlaceMark), 0, BytesOf(-1e9f)},
      {"an object beside the land", ".pys", BytesOf(kPlaceMark), 0, BytesOf(600.0f)},
      {"a visitor at 3e38", ".pai", BytesOf(kVisitorMark), 0, BytesOf(3e38f)},
      {"a visitor at -1e9", ".pai", BytesOf(kVisitorMark), 0, BytesOf(-1e9f)},
      {"a visitor heading for 3e38", ".pai", BytesOf(kHeadingMark), 0, BytesOf(3e38f)},
      {"a visitor heading for -1e9", ".pai", BytesOf(kHeadingMark), 0, BytesOf(-1e9f)},
      {"an object's gate at 3e38", ".pys", BytesOf(kGateMark), 0, BytesOf(3e38f)},
      {"a visitor's next step at -1e9", ".pai", BytesOf(kStepMark), 0, BytesOf(-1e9f)},
      {"a visitor leaving a ride at 3e38", ".pai", BytesOf(kExitMark), 0, BytesOf(3e38f)},
      {"a hired cleaner's record at -1e9", ".pai", BytesOf(kStaffMark), 0, BytesOf(-1e9f)},
      {"lesson 999", ".pai", "", kLessonAt, BytesOf(int32_t{999})},
      {"lesson -7", ".pai", "", kLessonAt, BytesOf(int32_t{-7})},
      {"lesson 2^31-1", ".pai", "", kLessonAt, BytesOf(std::numeric_limits<int32_t>::max())},
      {"the lesson after the tutorial's end", ".pai", "", kLessonAt,
       BytesOf(REraduzizTutorialScreen::kLessonCount + 1)},
      {"a ride's point 10^9", ".pai", rideMark, 0, BytesOf(int32_t{1000000000})},
      {"a ride's point -5", ".pai", rideMark, 0, BytesOf(int32_t{-5})},
      {"a ride's path 10^9", ".pai", rideMark, kSecond, BytesOf(int32_t{1000000000})},
      {"a ride's path -5", ".pai", rideMark, kSecond, BytesOf(int32_t{-5})},
      {"a cell 10^9", ".pai", cellMark, 0, BytesOf(int32_t{1000000000})},
      {"a cell -5", ".pai", cellMark, kSecond, BytesOf(int32_t{-5})},
      {"the cell past the grid's last", ".pai", cellMark, 0, BytesOf(CHeightMapHandlerClass::kCellsPerSide)},
      {"a previous cell -5", ".pai", cellMark, kPreviousCell, BytesOf(int32_t{-5})},
      {"two objects of one number", ".pys", BytesOf(kTurnMark), kNumberBeforeTurn, BytesOf(firstNumber)},
      {"an object numbered 0", ".pys", BytesOf(kPlaceMark), kNumberBeforePlace, BytesOf(int32_t{0})},
      {"an object numbered -5", ".pys", BytesOf(kPlaceMark), kNumberBeforePlace, BytesOf(int32_t{-5})},
      {"an object numbered 2^31-1", ".pys", BytesOf(kPlaceMark), kNumberBeforePlace, BytesOf(kMostInt)},
      {"an object turned by 3e38 degrees", ".pys", BytesOf(kTurnMark), 0, BytesOf(3e38f)},
      {"an object turned by -1e9 degrees", ".pys", BytesOf(kTurnMark), 0, BytesOf(-1e9f)},
      {"an object turned by a hair past a full turn", ".pys", BytesOf(kTurnMark), 0,
       BytesOf(std::nextafter(360.0f, 361.0f))},
      {"an object's spare value 3e38", ".pys", BytesOf(kConditionMark), kSpareAfterCondition, BytesOf(3e38f)},
      {"an object's spare value -1e9", ".pys", BytesOf(kConditionMark), kSpareAfterCondition, BytesOf(-1e9f)},
      {"a cell's object -5", ".pys", BytesOf(kCellObjectMark), 0, BytesOf(int32_t{-5})},
      {"a cell's object 0", ".pys", BytesOf(kCellObjectMark), 0, BytesOf(int32_t{0})},
      {"a cell's object past the numbers", ".pys", BytesOf(kCellObjectMark), 0,
       BytesOf(savedbounds::kLastObjectNumber + 1)},
      {"the last object number 2^31-1", ".pfs", BytesOf(kLastNumberMark), 0, BytesOf(kMostInt)},
      {"the last object number -1", ".pfs", BytesOf(kLastNumberMark), 0, BytesOf(int32_t{-1})},
      {"two run-state entries of one object", ".pai", BytesOf(kCounterMark), kNumberBeforeCounter,
       BytesOf(shopNumber)},
      {"the repair list naming one object twice", ".pai", "", repairsAt + 2 * kWord, BytesOf(shopNumber)},
      {"a leave hour of 2^31", ".pai", rideMark, kLeaveHourAfterRide, BytesOf(kLeastInt)},
      {"a leave hour of -1", ".pai", rideMark, kLeaveHourAfterRide, BytesOf(int32_t{-1})},
      {"a leave hour before the earliest", ".pai", rideMark, kLeaveHourAfterRide, BytesOf(kEarliestLeave - 1)},
      {"a leave hour after the latest", ".pai", rideMark, kLeaveHourAfterRide, BytesOf(kLatestLeave + 1)},
      {"a staff window entry of 7", ".pai", BytesOf(kStaffMark), kEntryBeforeStaffPlace, BytesOf(int32_t{7})},
      {"a staff window entry of -2", ".pai", BytesOf(kStaffMark), kEntryBeforeStaffPlace, BytesOf(int32_t{-2})},
      {"a staff window entry past the window's", ".pai", BytesOf(kStaffMark), kEntryBeforeStaffPlace,
       BytesOf(REraduzizStaffScreen::kEntryCount)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* extension : {".pys", ".pfs", ".pai"}) {
      WriteFile(Path(std::string("bad") + extension), ReadBytes(Path(std::string("good") + extension)));
    }
    const std::string target = Path(std::string("bad") + c.extension);
    std::string bytes = ReadBytes(target);
    size_t at = 0;
    if (!c.mark.empty()) {
      at = bytes.find(c.mark);
      ASSERT_NE(at, std::string::npos);
      ASSERT_EQ(bytes.find(c.mark, at + 1), std::string::npos) << "the mark stands once";
    } else {
      ASSERT_EQ(bytes.compare(0, lessonMark.size(), lessonMark), 0);
    }
    bytes.replace(size_t(ptrdiff_t(at) + c.offset), c.bad.size(), c.bad);
    WriteFile(target, bytes);
    plat::ClearMessageBoxes();
    const bool loaded = Game().LoadSavedGame(GamePath("bad.pys"), false);
    EXPECT_FALSE(loaded);
    const std::vector<plat::MessageBoxCall> boxes = plat::RecordedMessageBoxes();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(!boxes.empty() && boxes[0].text.find(target + " is damaged") != std::string::npos)
        << (boxes.empty() ? "no message" : boxes[0].text);
    EXPECT_EQ(screen.lesson, kLesson);
    ASSERT_TRUE(Game().WriteSavedGame(GamePath("after.pys"), false));
    ExpectSameBytes(SavedBytes("after"), before);
    // A damaged save taken in would stand in the next case's way.
    if (loaded) {
      ASSERT_TRUE(Game().LoadSavedGame(GamePath("read.pys"), false));
    }
  }
  Game().tutorialScreen = nullptr;
}

// The farthest the game goes loads whole: an object at the land's corner,
// its gate and a visitor out past the land's edge, at the grid's first and
// last cells, on the last point of the last path a type may list, and the
// tutorial at every lesson from the first to its end; objects turned a full
// turn either way, the last object number the counter gives, in an object,
// a cell and the counter; visitors leaving at the earliest and the latest
// hour a visitor is given; staff of the window's last entry and of none.
TEST_F(SavedGameTest, ASaveAtTheEdgesOfWhatTheGameWritesLoadsWhole) {
  using Staff = REraduzizStaffScreen;
  Populate();
  REraduzizTutorialScreen screen(*Game().screenHost, nullptr);
  Game().tutorialScreen = &screen;
  Game().tutorialMode = 1;
  Game().tutorialProgress = 1;
  constexpr float kLandEdge = CHeightMapHandlerClass::kLandHalfExtent;
  constexpr float kFullTurn = 360.0f;
  Place(3, {-20, 0, 30}, kFullTurn);
  Place(4, {-24, 0, 30}, -kFullTurn);
  Game().placedObjects.SetLastObjectNumber(savedbounds::kLastObjectNumber - 1);
  CAttraction* corner = Place(1, {kLandEdge, 0, -kLandEdge}, 45);
  ASSERT_EQ(corner->objectNumber, savedbounds::kLastObjectNumber);
  Game().terrain->SetCellObjectId(0, 0, savedbounds::kLastObjectNumber);
  const std::vector<int32_t> ids = Manager().GetLiveIds();
  REraduzizVisitor& outside = *Manager().FindCharacterById(ids[0]);
  outside.SetPosition(corner->gatePosition);
  outside.SetTargetCell(2 * kLandEdge, 0, -2 * kLandEdge);
  outside.SetCurrentCell(CHeightMapHandlerClass::kCellsPerSide - 1, CHeightMapHandlerClass::kCellsPerSide - 1);
  outside.SetRide(corner, ridepath::kMaxPaths - 1, ridepath::kMaxPoints - 1);
  Manager().FindCharacterById(ids[1])->SetCurrentCell(0, 0);
  outside.SetLeaveHour(kLatestLeave);
  Manager().FindCharacterById(ids[1])->SetLeaveHour(kEarliestLeave);
  const struct {
    int32_t id;
    int32_t kind;
    int32_t entry;
  } staff[] = {{Staff::kIdBases[Staff::kEngineers], REraduzizVisitor::kEngineer, Staff::kEntryCount - 1},
               {Staff::kIdBases[Staff::kCleaners], REraduzizVisitor::kCleaner, PlacementRecord::kNoStaffEntry}};
  for (const auto& member : staff) {
    ASSERT_NE(Manager().CreateVisitor(member.id, member.kind, {0, 0, 0}), nullptr);
    PlacementRecord record;
    record.id = member.id;
    record.staffEntry = member.entry;
    Game().placedCharacters.push_back(record);
  }
  for (int32_t lesson = 0; lesson <= REraduzizTutorialScreen::kLessonCount; ++lesson) {
    SCOPED_TRACE(lesson);
    screen.lesson = lesson;
    ASSERT_TRUE(Game().WriteSavedGame(GamePath("edge.pys"), false));
    screen.lesson = 1;
    plat::ClearMessageBoxes();
    ASSERT_TRUE(Game().LoadSavedGame(GamePath("edge.pys"), false));
    EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
    EXPECT_EQ(screen.lesson, lesson);
    EXPECT_EQ(Manager().GetLiveIds(), ids);
    const REraduzizVisitor& loaded = *Manager().FindCharacterById(ids[0]);
    EXPECT_EQ(loaded.GetRidePointIndex(), ridepath::kMaxPoints - 1);
    EXPECT_EQ(loaded.GetCurrentCellI(), CHeightMapHandlerClass::kCellsPerSide - 1);
    EXPECT_FLOAT_EQ(loaded.GetDestination().x, 2 * kLandEdge);
    EXPECT_EQ(loaded.GetLeaveHour(), kLatestLeave);
    EXPECT_EQ(Manager().FindCharacterById(ids[1])->GetLeaveHour(), kEarliestLeave);
    const std::vector<CAttraction*>& objects = Game().placedObjects.Objects();
    ASSERT_EQ(objects.size(), 8u);
    EXPECT_FLOAT_EQ(objects[5]->rotation, kFullTurn);
    EXPECT_FLOAT_EQ(objects[6]->rotation, -kFullTurn);
    EXPECT_EQ(objects[7]->objectNumber, savedbounds::kLastObjectNumber);
    EXPECT_EQ(Game().placedObjects.GetLastObjectNumber(), savedbounds::kLastObjectNumber);
    int32_t cellObject = 0;
    ASSERT_TRUE(Game().terrain->GetCellObjectId(0, 0, cellObject));
    EXPECT_EQ(cellObject, savedbounds::kLastObjectNumber);
    ASSERT_EQ(Game().placedCharacters.size(), std::size(staff));
    for (size_t k = 0; k < std::size(staff); ++k) EXPECT_EQ(Game().placedCharacters[k].staffEntry, staff[k].entry);
  }
  Game().tutorialScreen = nullptr;
}

// A park that starts is first read through without the park; that reading
// takes a file exactly when the park's own readers take it, wherever the
// file is cut (or not at all) and whatever word in it is changed. The park
// has every block the run-state file can hold: a hired cleaner waiting with
// its placement record and a rider aboard a ride.
TEST_F(SavedGameTest, ReadingThroughTakesAFileExactlyWhenTheReadersDo) {
  constexpr int kCuts = 12;
  constexpr int32_t kCleanerId = 1000;
  constexpr int32_t kStayingMode = 2, kStayRide = 38;
  Game().objectTypes.At(1)->isRide = 1;
  Populate();
  ASSERT_NE(Manager().CreateVisitor(kCleanerId, REraduzizVisitor::kCleaner, {0, 0, 0}), nullptr);
  PlacementRecord cleaner;
  cleaner.id = kCleanerId;
  cleaner.staffEntry = 0;
  Game().placedCharacters.push_back(cleaner);
  REraduzizVisitor& rider = *Manager().FindCharacterById(Manager().GetLiveIds()[1]);
  rider.SetActivityState(kStayingMode, kStayRide);
  // Its ride waits in its station for the next run.
  rider.GetTargetAttraction()->isClosed = 1;
  ASSERT_EQ(rider.SeatOnRide(), RideSeat::kSeated);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  for (const char* extension : {".pys", ".pfs", ".pai"}) {
    const std::string whole = ReadBytes(Path(std::string("good") + extension));
    std::vector<std::string> variants;
    for (int k = 0; k <= kCuts; ++k) variants.push_back(whole.substr(0, whole.size() * k / kCuts));
    for (int32_t word : {-1, 0x7FFFFFFF, 3}) {
      for (size_t at : {size_t(0), size_t(4), whole.size() / 3, whole.size() - 8}) {
        std::string changed = whole;
        std::memcpy(changed.data() + at, &word, sizeof word);
        variants.push_back(changed);
      }
    }
    for (size_t v = 0; v < variants.size(); ++v) {
      SCOPED_TRACE(std::string(extension) + " variant " + std::to_string(v));
      for (const char* part : {".pys", ".pfs", ".pai"}) {
        WriteFile(Path(std::string("bad") + part), ReadBytes(Path(std::string("good") + part)));
      }
      WriteFile(Path(std::string("bad") + extension), variants[v]);
      const bool takenThrough = Game().ParkWouldStart(GamePath("bad.pys"), VAvazadOvurUrovi::kGameFiles);
      const bool taken = Game().LoadSavedGame(GamePath("bad.pys"), false);
      EXPECT_EQ(takenThrough, taken);
    }
  }
}

// A load refused while a park runs says that the park goes on; one refused
// from the menus, where no park runs, does not speak of one.
TEST_F(SavedGameTest, ARefusedLoadSpeaksOfTheRunningParkOnlyWhenOneRuns) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  const std::string park = ReadBytes(Path("good.pfs"));
  WriteFile(Path("good.pfs"), park.substr(0, park.size() / 2));
  const std::string said = "The saved game \"good\" was not loaded: " + Path("good.pfs") + " is damaged.";
  const struct {
    uint8_t playMode;
    std::string text;
  } cases[] = {{0, said}, {1, said + " The park goes on as it was."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.playMode));
    Game().playMode = c.playMode;
    plat::ClearMessageBoxes();
    EXPECT_FALSE(Game().LoadSavedGame(GamePath("good.pys"), false));
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, c.text);
  }
}

// A park file that breaks off takes nothing into the park: not the money,
// the dates, the lists nor the ledger read before the break.
TEST_F(SavedGameTest, AParkFileCutAnywhereLeavesMoneyDatesListsAndLedgerAsTheyWere) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  const std::string park = ReadBytes(Path("good.pfs"));
  const size_t ledgerRecords = Game().ledgerRecords->Records().size();
  for (size_t cut : {park.size() / 2, park.size() - 41, park.size() - 1}) {
    SCOPED_TRACE(cut);
    WriteFile(Path("cut.pfs"), park.substr(0, cut));
    Game().cash = 5;
    Game().gameDate = {2030, 1, 2};
    EXPECT_FALSE(Game().ReadSceneFoods(GamePath("cut.pfs")));
    EXPECT_EQ(Game().cash, 5);
    EXPECT_EQ(Game().gameDate.year, 2030);
    EXPECT_EQ(Game().historyRecords.size(), 1u);
    EXPECT_EQ(Game().placedRecords.size(), 1u);
    EXPECT_EQ(Game().ledgerRecords->Records().size(), ledgerRecords);
  }
}

// A park that has sold for years keeps saving games it can load: a list
// holds the newest records up to what the reader takes.
TEST_F(SavedGameTest, AParkWithLongHistoryListsSavesAndLoadsThem) {
  Populate();
  constexpr int32_t kRecords = 70000;
  for (int32_t i = 0; i < kRecords; ++i) Game().AddPlacedRecord(i % 2 == 0, 5, 2027, 4, 12, i, "Attr_Skarloop");
  const size_t placed = Game().placedRecords.size(), history = Game().historyRecords.size();
  ASSERT_GT(placed + history, 65536u);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  Game().placedRecords.clear();
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  EXPECT_EQ(Game().placedRecords.size(), placed);
  EXPECT_EQ(Game().historyRecords.size(), history);
  EXPECT_EQ(Game().historyRecords.back().first, kRecords - 1);

  for (int32_t i = 0; i < VAvazadOvurUrovi::kMaxSavedHistory; ++i) Game().AddPlacedRecord(true, 0, 0, 0, 0, i, "");
  EXPECT_LE(Game().placedRecords.size(), size_t(VAvazadOvurUrovi::kMaxSavedHistory));
  EXPECT_EQ(Game().placedRecords.back().first, VAvazadOvurUrovi::kMaxSavedHistory - 1);
}

// The running park is kept aside in memory while a saved game is read, so
// that no disk, the temporary folder's included, has to take a byte: with
// no file allowed to grow anywhere, a whole save loads and a damaged one is
// refused with the park as it was.
TEST_F(SavedGameTest, ALoadNeedsNoRoomOnAnyDiskAndADamagedOneLeavesTheParkAsItWas) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  const std::string before = SavedBytes("good");
  for (const char* extension : {".pys", ".pfs", ".pai"}) {
    WriteFile(Path(std::string("bad") + extension), ReadBytes(Path(std::string("good") + extension)));
  }
  std::string damaged = ReadBytes(Path("bad.pfs"));
  damaged.resize(damaged.size() / 2);
  WriteFile(Path("bad.pfs"), damaged);
  Game().cash = 777;  // what the park has now, not what the saves hold

  rlimit kept{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
  const auto keptSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = kept;
  full.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  const bool damagedLoaded = Game().LoadSavedGame(GamePath("bad.pys"), false);
  const int32_t cashAfterRefusal = Game().cash;
  const bool wholeLoaded = Game().LoadSavedGame(GamePath("good.pys"), false);
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, keptSignal);

  EXPECT_FALSE(damagedLoaded);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_NE(plat::RecordedMessageBoxes()[0].text.find(Path("bad.pfs") + " is damaged"), std::string::npos)
      << plat::RecordedMessageBoxes()[0].text;
  EXPECT_EQ(cashAfterRefusal, 777);
  EXPECT_TRUE(wholeLoaded);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("after.pys"), false));
  ExpectSameBytes(SavedBytes("after"), before);
}

// A park that starts (a new game's, a scenario's or a lesson's) replaces
// one its caller emptied: nothing is kept aside. It starts, as a saved game
// loads, on a disk where no file may grow. One that does not read says the
// park could not be started, and why.
TEST_F(SavedGameTest, AStartingParkNeedsNoRoomOnTheDiskAndOneThatDoesNotReadSaysSo) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("shipped.pys"), false));
  rlimit kept{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
  const auto keptSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = kept;
  full.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  plat::ClearMessageBoxes();
  const bool scene = Game().LoadSavedScene(GamePath("shipped.pys"));
  const bool lesson = Game().LoadLessonPark(GamePath("shipped.pys"));
  const bool saved = Game().LoadSavedGame(GamePath("shipped.pys"), false);
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, keptSignal);
  EXPECT_TRUE(scene);
  EXPECT_TRUE(lesson);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());

  struct Case {
    const char* what;
    const char* extension;
    bool remove;
    const char* said;
  };
  const Case cases[] = {{"missing scene", ".pys", true, "its file " },
                        {"cut scene", ".pys", false, "start.pys is damaged"},
                        {"missing run state of a lesson", ".pai", true, "its file "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* extension : {".pys", ".pfs", ".pai"}) {
      WriteFile(Path(std::string("start") + extension), ReadBytes(Path(std::string("shipped") + extension)));
    }
    const std::string target = Path(std::string("start") + c.extension);
    if (c.remove) {
      std::filesystem::remove(target);
    } else {
      WriteFile(target, ReadBytes(target).substr(0, 100));
    }
    plat::ClearMessageBoxes();
    EXPECT_FALSE(Game().LoadLessonPark(GamePath("start.pys")));
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
    const std::string text = plat::RecordedMessageBoxes()[0].text;
    EXPECT_EQ(text.rfind("The park \"start\" could not be started: ", 0), 0u) << text;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    if (c.remove) {
      EXPECT_NE(text.find(target + " is missing"), std::string::npos) << text;
    }
  }
}

// A damaged capacity or used count in a save would reach every frame: the
// capacity is the object type's, the run counters stay within it, and the
// park's capacity stays within 32 bits as objects come and go.
TEST_F(SavedGameTest, ALoadedObjectsCapacityIsItsTypesAndItsCountersStayWithinIt) {
  Place(1, {12, 0, 8});
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  constexpr size_t kCapacityAt = 4 + 4 + 12 + 4 + 4 + 12;  // count, number, position, rotation, vehicles, gate
  constexpr size_t kUsedCountAt = 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4;  // flags, steps, count, number, ...
  struct Case {
    const char* name;
    int32_t capacity;
    int32_t usedCount;
  };
  const Case cases[] = {{"huge capacity", 2000000000, 0},
                        {"negative used count", 8, -2000000000},
                        {"used count over the capacity", 8, 2000000000},
                        {"both at the ends of the range", INT32_MIN, INT32_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string scene = ReadBytes(Path("a.pys"));
    std::memcpy(scene.data() + kCapacityAt, &c.capacity, sizeof c.capacity);
    WriteFile(Path("bad.pys"), scene);
    std::string run = ReadBytes(Path("a.pai"));
    std::memcpy(run.data() + kUsedCountAt, &c.usedCount, sizeof c.usedCount);
    WriteFile(Path("bad.pai"), run);
    WriteFile(Path("bad.pfs"), ReadBytes(Path("a.pfs")));
    ASSERT_TRUE(Game().LoadSavedGame(GamePath("bad.pys"), false));
    const CAttraction* ride = Game().FindObjectByName("Attr_Skarloop");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->visitorCapacity, 8);
    EXPECT_GE(ride->usedCount, 0);
    EXPECT_LE(ride->usedCount, 8);
  }
  Manager().SetCapacity(INT32_MAX);
  Manager().ChangeCapacity(INT32_MAX);
  EXPECT_EQ(Manager().GetCapacity(), CPorvikAiClass::kMaxCapacity);
  Game().RemoveAllObjects();
  Manager().SetCapacity(INT32_MIN);
  Manager().ChangeCapacity(-CAttraction::kMaxVisitorCapacity);
  EXPECT_EQ(Manager().GetCapacity(), -CPorvikAiClass::kMaxCapacity);
}

// A loaded object's vehicles and film are what placing its type gives,
// whatever the file says, and its ride runs again from the moment of loading.
TEST_F(SavedGameTest, ALoadedObjectTakesItsTypesVehiclesAndFilmAndRunsAgain) {
  CAttraction* placed = Place(1, {12, 0, 8});
  const ObjectTypeDescriptor& type = *Game().objectTypes.At(1);
  const uint8_t vehicles = placed->hasVehicleModels;
  placed->movieName = "not_the_types.avi";
  placed->hasVehicleModels = vehicles ? 0 : 1;
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  // The park plays on a while before the load.
  Game().UpdatePlacedObjects(5.0f);
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  const CAttraction* ride = Game().FindObjectByName(type.name);
  ASSERT_NE(ride, nullptr);
  EXPECT_EQ(ride->movieName, type.movie);
  EXPECT_EQ(ride->hasVehicleModels, vehicles);
  EXPECT_EQ(ride->runTick, Game().PlayedMs());
}

// Every frame works with the clock's minute of the day: a clock from a file
// stays within the game's days of 24 hours and years of twelve 30-day months.
TEST_F(SavedGameTest, AClockReadFromAFileStaysWithinTheGamesDayAndYear) {
  Populate();
  Game().gameHour = 520093696;
  Game().gameMinute = -5;
  Game().gameDate = {2027, 40, 0};
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  EXPECT_EQ(Game().gameHour, 23);
  EXPECT_EQ(Game().gameMinute, 0);
  EXPECT_EQ(Game().gameDate.year, 2027);
  EXPECT_EQ(Game().gameDate.month, 12);
  EXPECT_EQ(Game().gameDate.day, 1);
}

// A file's years at the end of 32 bits are held to four digits, so that the
// last second of the year turns it without overflow and the ledger opens
// the new year's series.
TEST_F(SavedGameTest, AYearAtTheEndOf32BitsIsHeldSoThatTheGameCanTurnIt) {
  Populate();
  Game().systemYear = INT32_MAX;
  Game().gameDate = {INT32_MAX, 12, 30};
  Game().clockStamp = {INT32_MIN, 1, 1, 0};
  Game().gameHour = 23;
  Game().gameMinute = 59;
  Game().gameSecond = 59;
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  EXPECT_EQ(Game().gameDate.year, 9999);
  EXPECT_EQ(Game().systemYear, 9999);
  EXPECT_EQ(Game().clockStamp.year, 0);
  Game().gameSpeed = 1;
  for (int i = 0; i < 40 && Game().gameDate.year == 9999; ++i) {
    clock_.AdvanceMs(100);
    Game().CheckScenarioGoals();
  }
  EXPECT_EQ(Game().gameDate.year, 10000);
  EXPECT_EQ(Game().gameDate.month, 1);
}

// The plantings counted so far come back with the park, and the greenery
// they earn; a file's number outside what a park can hold is held to it.
TEST_F(SavedGameTest, APlantingCountComesBackWithItsGreeneryAndStaysWithinBounds) {
  Populate();
  const struct {
    int32_t plantings, plants, counter, greenery;
  } cases[] = {{7, 2, 1, 2},
               {-5, 0, 0, 0},
               {VAvazadOvurUrovi::kMostCountedPlantings + 1, VAvazadOvurUrovi::kMostCountedPlantings / 3,
                VAvazadOvurUrovi::kMostCountedPlantings % 3, VAvazadOvurUrovi::kMaxGreeneryPercent}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plantings);
    Game().plantCount = c.plantings / VAvazadOvurUrovi::kPlantingsPerPlant;
    Game().plantingCounter = c.plantings % VAvazadOvurUrovi::kPlantingsPerPlant;
    ASSERT_TRUE(Game().WriteSavedGame(GamePath("plants.pys"), false));
    Game().ResetPlantings();
    ASSERT_TRUE(Game().LoadSavedGame(GamePath("plants.pys"), false));
    EXPECT_EQ(Game().plantCount, c.plants);
    EXPECT_EQ(Game().plantingCounter, c.counter);
    EXPECT_EQ(Game().greeneryPercent, c.greenery);
  }
}

// A hired staff member whose entry breaks off in the run-state file is not
// left in the park, where it would walk but never be saved or sent home.
TEST_F(SavedGameTest, AStaffEntryThatBreaksOffLeavesNoCharacterBehind) {
  Populate();
  constexpr int32_t kCleanerId = 1000;
  constexpr int32_t kCleanerKind = 23;
  ASSERT_NE(Manager().CreateVisitor(kCleanerId, kCleanerKind, {0, 0, 0}), nullptr);
  PlacementRecord cleaner;
  cleaner.id = kCleanerId;
  cleaner.staffEntry = 0;
  Game().placedCharacters.push_back(cleaner);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  const int32_t characters = Manager().GetCharacterCount();
  for (const char* extension : {".pys", ".pfs"}) {
    WriteFile(Path(std::string("cut") + extension), ReadBytes(Path(std::string("good") + extension)));
  }
  const std::string run = ReadBytes(Path("good.pai"));
  WriteFile(Path("cut.pai"), run.substr(0, run.size() - 10));  // inside the placement record's fields
  EXPECT_FALSE(Game().LoadSavedGame(GamePath("cut.pys"), false));
  EXPECT_EQ(Manager().GetCharacterCount(), characters);
  ASSERT_EQ(Game().placedCharacters.size(), 1u);
  EXPECT_NE(Manager().FindCharacterById(kCleanerId), nullptr);
}

// A run-state file whose character holds the id of a character the park
// already has (special character 1, waiting to come out) makes no second
// character of that id: one made beside it stood behind the special one,
// and the next load took the special one away in its place.
TEST_F(SavedGameTest, ALoadedCharacterWhoseIdIsHeldIsPassedOverAndTheHolderStays) {
  Populate();
  constexpr int32_t kSpecialOneId = 1;
  const REraduzizVisitor* special = Manager().FindCharacterById(kSpecialOneId);
  ASSERT_NE(special, nullptr);
  const int32_t specialKind = special->GetKind();
  // A visitor of an id no one holds, which the file then gives the special
  // character's id.
  constexpr int32_t kMarkedId = 0x5a5a5a;
  constexpr int32_t kVisitorKind = 0;
  ASSERT_NE(Manager().CreateVisitor(kMarkedId, kVisitorKind, {0, 0, 0}), nullptr);
  Manager().AddLiveId(kMarkedId);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("held.pys"), false));
  std::string run = ReadBytes(Path("held.pai"));
  const int32_t marked[] = {kMarkedId, kVisitorKind};
  const size_t at = run.find(std::string(reinterpret_cast<const char*>(marked), sizeof marked));
  ASSERT_NE(at, std::string::npos);
  std::memcpy(run.data() + at, &kSpecialOneId, sizeof kSpecialOneId);
  WriteFile(Path("held.pai"), run);
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(Game().LoadSavedGame(GamePath("held.pys"), false));
    const REraduzizVisitor* holder = Manager().FindCharacterById(kSpecialOneId);
    ASSERT_NE(holder, nullptr) << "load " << load;
    EXPECT_EQ(holder->GetKind(), specialKind) << "load " << load;
  }
}

// A saved game's character of a kind the game cannot make, or whose id
// another character already holds (the one before it, say), is left out,
// and so is a hired cleaner's placement record with its character: the
// player is told, as for objects whose type has no description, whether
// the save loads or its park starts; the characters that hold the ids stay
// as they are.
TEST_F(SavedGameTest, ACharacterOfAnUnknownKindOrAHeldIdIsLeftOutAndThePlayerIsTold) {
  Populate();
  constexpr int32_t kCleanerId = 1000;
  ASSERT_NE(Manager().CreateVisitor(kCleanerId, REraduzizVisitor::kCleaner, {0, 0, 0}), nullptr);
  PlacementRecord cleaner;
  cleaner.id = kCleanerId;
  cleaner.staffEntry = 0;
  Game().placedCharacters.push_back(cleaner);
  const std::vector<int32_t> ids = Manager().GetLiveIds();
  ASSERT_EQ(ids.size(), 6u);
  const auto kindOf = [&](int32_t id) { return Manager().FindCharacterById(id)->GetKind(); };
  const int32_t heldKind = kindOf(ids[3]);
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  std::string run = ReadBytes(Path("a.pai"));
  // Each character's id and kind, changed where the file holds them.
  const auto change = [&](int32_t id, int32_t kind, int32_t newId, int32_t newKind) {
    const std::string head = BytesOf(id, kind);
    const size_t at = run.find(head);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(run.find(head, at + 1), std::string::npos);
    run.replace(at, head.size(), BytesOf(newId, newKind));
  };
  constexpr int32_t kUnknownKind = 99999;
  ASSERT_NO_FATAL_FAILURE(change(ids[2], kindOf(ids[2]), ids[2], kUnknownKind));
  ASSERT_NO_FATAL_FAILURE(change(ids[4], kindOf(ids[4]), ids[3], kindOf(ids[4])));
  ASSERT_NO_FATAL_FAILURE(change(kCleanerId, REraduzizVisitor::kCleaner, ids[0], REraduzizVisitor::kCleaner));
  WriteFile(Path("a.pai"), run);

  const std::string without =
      " without 1 character of a kind that the game cannot make: 99999 (1). It was %s without 2 characters whose "
      "id another character already holds.";
  const auto withVerb = [&](const char* verb) {
    std::string text = without;
    text.replace(text.find("%s"), 2, verb);
    return text;
  };
  const struct {
    const char* what;
    bool startingPark;
    std::string text;
  } cases[] = {
      {"a saved game", false,
       "The saved game \"a\" was loaded" + withVerb("loaded") +
           " The saved game stays as it was on the disk, but a save of this park will not hold them."},
      {"a park that starts", true, "The park \"a\" was started" + withVerb("started")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ClearMessageBoxes();
    ASSERT_TRUE(c.startingPark ? Game().LoadLessonPark(GamePath("a.pys"))
                               : Game().LoadSavedGame(GamePath("a.pys"), false));
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, c.text);
    EXPECT_EQ(Manager().GetLiveIds(), (std::vector<int32_t>{ids[0], ids[1], ids[3], ids[5]}));
    EXPECT_EQ(kindOf(ids[3]), heldKind);
    EXPECT_TRUE(Game().placedCharacters.empty()) << "no record speaks for a character it does not have";
  }
  // A save of the park holds what was loaded, and loads without a word.
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("b.pys"), false));
  plat::ClearMessageBoxes();
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("b.pys"), false));
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  EXPECT_EQ(Manager().GetLiveIds().size(), 4u);
}

// A loaded park's staff window issues no id that a member of its staff
// holds: a file whose issued counts are lower than its staff's ids has each
// kind's count raised past the highest id in the kind's range, at the
// range's first id and at its last; an id past the range raises nothing.
TEST_F(SavedGameTest, ALoadedStaffWindowIssuesNoIdItsStaffHoldsAtEitherEndOfAKindsRange) {
  using Staff = REraduzizStaffScreen;
  Populate();
  Staff staff(*Game().screenHost, nullptr);
  Game().staffScreen = &staff;
  struct Member {
    int32_t entry;
    int32_t id;
  };
  const Member members[] = {
      {Staff::kCleaners, Staff::kIdBases[Staff::kCleaners]},
      {Staff::kCleaners, Staff::kIdBases[Staff::kCleaners] + Staff::kIdsPerEntry - 1},
      {Staff::kGardeners, Staff::kIdBases[Staff::kGardeners]},
      {Staff::kEngineers, Staff::kIdBases[Staff::kEngineers] + Staff::kIdsPerEntry},
  };
  for (const Member& member : members) {
    ASSERT_NE(Manager().CreateVisitor(member.id, Staff::kCharacterKinds[std::size_t(member.entry)], {0, 0, 0}),
              nullptr);
    PlacementRecord record;
    record.id = member.id;
    record.staffEntry = member.entry;
    Game().placedCharacters.push_back(record);
  }
  const int32_t fileIssued[] = {3, 0, 5};
  for (int32_t k = 0; k < Staff::kEntryCount; ++k) staff.entries[std::size_t(k)].idsIssued = fileIssued[k];
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("staff.pys"), false));
  for (Staff::StaffEntry& entry : staff.entries) entry.idsIssued = 7;
  const bool loaded = Game().LoadSavedGame(GamePath("staff.pys"), false);
  Game().staffScreen = nullptr;
  ASSERT_TRUE(loaded);
  EXPECT_EQ(staff.entries[Staff::kCleaners].idsIssued, Staff::kIdsPerEntry);
  EXPECT_EQ(staff.entries[Staff::kGardeners].idsIssued, 1);
  EXPECT_EQ(staff.entries[Staff::kEngineers].idsIssued, 5);
  EXPECT_EQ(staff.entries[Staff::kCleaners].count, 2);
  EXPECT_EQ(staff.entries[Staff::kEngineers].count, 1);
}

// The file names a visitor's outlet by its type's name only, which two
// snack bars share: each visitor comes back bound to the bar it headed for
// or queued at, wherever it stood.
TEST_F(SavedGameTest, AVisitorComesBackBoundToItsOwnOfTwoSnackBars) {
  constexpr int32_t kWalkingMode = 1, kToSnackBar = 16, kQueueMode = 0, kSnackBarQueue = 8;
  Place(0, {0, 0, -40});
  CAttraction* bars[] = {Place(kSnackBarType, {-20, 0, 0}), Place(kSnackBarType, {20, 0, 0})};
  const plat::Vec3 aside{0, 0, 1};
  struct Case {
    const char* what;
    int bar;
    int32_t mode, state;
    plat::Vec3 at;
  };
  const Case cases[] = {
      {"walking to the second from beside the first", 1, kWalkingMode, kToSnackBar, bars[0]->gatePosition + aside},
      {"queueing at the second", 1, kQueueMode, kSnackBarQueue, bars[1]->gatePosition + aside},
      {"queueing at the first", 0, kQueueMode, kSnackBarQueue, bars[0]->gatePosition + aside},
  };
  std::vector<int32_t> ids;
  for (const Case& c : cases) {
    CAttraction& bar = *bars[c.bar];
    REraduzizVisitor* visitor = Spawn(0, c.at, &bar);
    ASSERT_NE(visitor, nullptr);
    visitor->SetActivityState(c.mode, c.state);
    visitor->SetTargetCell(bar.gatePosition.x, bar.gatePosition.y, bar.gatePosition.z);
    ids.push_back(visitor->GetId());
  }
  const int32_t numbers[] = {bars[0]->objectNumber, bars[1]->objectNumber};
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const REraduzizVisitor* visitor = Manager().FindCharacterById(ids[i]);
    ASSERT_NE(visitor, nullptr);
    ASSERT_NE(visitor->GetTargetAttraction(), nullptr);
    EXPECT_EQ(visitor->GetTargetAttraction()->objectNumber, numbers[cases[i].bar]);
  }
}

TEST_F(SavedGameTest, AMissingCompanionFileLoadsNothing) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  std::filesystem::remove(Path("a.pai"));
  Game().cash = 5;
  EXPECT_FALSE(Game().LoadSavedGame(GamePath("a.pys"), false));
  EXPECT_EQ(Game().cash, 5);
  EXPECT_EQ(Game().placedObjects.Objects().size(), 5u);
  EXPECT_EQ(plat::RecordedMessageBoxes().size(), 1u);
}

TEST_F(SavedGameTest, ATinyParksSceneFileHasTheRecordLayout) {
  CAttraction* bin = Place(3, {4, 0.5f, 4});
  bin->savedByte = 2;  // anything but 1 is stored as 0
  ASSERT_TRUE(Game().WriteSceneFile(GamePath("tiny.pys")));
  const std::string bytes = ReadBytes(Path("tiny.pys"));
  const size_t record = 96 + 0 + 4;  // 18 values, the type's empty film name and "kuka"
  ASSERT_GT(bytes.size(), 4 + record);
  EXPECT_EQ(Int32At(bytes, 0), 1);
  EXPECT_EQ(Int32At(bytes, 4), bin->objectNumber);
  float y = 0;
  std::memcpy(&y, bytes.data() + 12, sizeof y);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(Int32At(bytes, 4 + 44), 0) << "the type has no film";
  EXPECT_EQ(Int32At(bytes, 4 + 48), 4);
  EXPECT_EQ(bytes.substr(4 + 52, 4), "kuka");
  EXPECT_EQ(Int32At(bytes, 4 + record - 4), 0) << "the saved byte 2 is written as 0";
  // After the record: 16384 cells, then the manager's block with the bin.
  size_t at = 4 + record;
  for (int32_t n = 0; n < CHeightMapHandlerClass::kCellCount; ++n) at += 152 + 4 * size_t(Int32At(bytes, at + 148));
  EXPECT_EQ(Int32At(bytes, at), 0) << "no spawn point";
  EXPECT_EQ(Int32At(bytes, at + 4), CPorvikAiClass::kNoSpawnPoint);
  EXPECT_EQ(Int32At(bytes, at + 20), 0) << "an empty spawn name";
  EXPECT_EQ(Int32At(bytes, at + 24), 1) << "one record";
  const size_t end = at + 28 + 36;  // one record: flag, id, position, "kuka", type, on-path
  EXPECT_EQ(Int32At(bytes, end), 0) << "capacity";
  EXPECT_EQ(Int32At(bytes, end + 4), 0) << "reserved";
  EXPECT_EQ(Int32At(bytes, end + 8), 0) << "no footpath nodes";
  EXPECT_EQ(bytes.size(), end + 12);
}

TEST_F(SavedGameTest, AGameIsNamedAfterTheTimeAndTwoSavesInOneSecondGetTwoNames) {
  EXPECT_EQ(VAvazadOvurUrovi::SavedGameName("Park", {2027, 3, 5, 5, 9, 7, 3, 0}).Std(), "Park 05-03-2027 09_07_03.pys");
  EXPECT_EQ(VAvazadOvurUrovi::FileTitle("C:\\x\\Scenes\\Saved\\Park 05-03-2027 09_07_03.pys").Std(),
            "Park 05-03-2027 09_07_03");
  clock_.SetSystemTime({2027, 3, 5, 5, 9, 7, 3, 0});
  Place(1, {12, 0, 8});
  ASSERT_TRUE(Game().SaveScene());
  ASSERT_TRUE(Game().SaveScene());
  ASSERT_EQ(Game().savedGames.size(), 2u);
  EXPECT_NE(Game().savedGames[0], Game().savedGames[1]);
  for (const EngineString& path : Game().savedGames) {
    EXPECT_TRUE(plat::FileExists(path.Std())) << path.Std();
    EXPECT_NE(path.Std().find("05-03-2027 09_07_03"), std::string::npos) << path.Std();
  }
}

// The scan runs while the game loads: a folder it cannot read is passed
// over, and links do not take it out of the saved-games folder.
TEST_F(SavedGameTest, TheListPassesOverFoldersItCannotReadAndFollowsNoLinks) {
  for (const char* name : {"Scenes/Saved/a.pys", "Scenes/Saved/locked/b.pys", "Scenes/Saved/z/c.pys", "elsewhere/d.pys"}) {
    WriteFile(Path(name), "");
  }
  std::filesystem::create_directory_symlink(Path("elsewhere"), Path("Scenes/Saved/link"));
  std::filesystem::create_symlink(Path("elsewhere/d.pys"), Path("Scenes/Saved/e.pys"));
  const std::filesystem::path locked = Path("Scenes/Saved/locked");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const EngineString folder = Game().baseDirectory + VAvazadOvurUrovi::kSavedGamesFolder;
  {
    plat::test::ModesHoldForThisThread modes;
    std::error_code error;
    std::filesystem::directory_iterator probe(locked, error);
    if (error) Game().ListSceneFiles(folder);
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  ASSERT_EQ(Game().savedGames.size(), 2u) << "the locked folder could be read, or the scan stopped";
  EXPECT_EQ(Game().savedGames[0].Std(), (folder + "\\a.pys").Std());
  EXPECT_EQ(Game().savedGames[1].Std(), (folder + "\\z\\c.pys").Std());
}

TEST_F(SavedGameTest, TheListTakesEverySaveBelowTheFolderOnceAndOnlyScenePaths) {
  for (const char* name : {"Scenes/Saved/a.pys", "Scenes/Saved/sub/b.pys", "Scenes/Saved/c.pys.bak",
                           "Scenes/Saved/a.pfs", "Scenes/Saved/d.pys.tmp"}) {
    WriteFile(Path(name), "");
  }
  const EngineString folder = Game().baseDirectory + VAvazadOvurUrovi::kSavedGamesFolder;
  Game().ListSceneFiles(folder);
  Game().ListSceneFiles(folder);
  ASSERT_EQ(Game().savedGames.size(), 2u);
  EXPECT_EQ(Game().savedGames[0].Std(), (folder + "\\a.pys").Std());
  EXPECT_EQ(Game().savedGames[1].Std(), (folder + "\\sub\\b.pys").Std());
  Game().ListSceneFiles(folder + "\\missing");
  EXPECT_EQ(Game().savedGames.size(), 2u);
}

// A folder as saves killed at each step leave it: temporaries before the
// renames, companions renamed without their scene file, a scene file's
// temporary beside renamed companions. Reading the list clears them where
// the game writes its saves, and nothing else: not a whole save, not a
// file the game does not name so, not what a link points at, and nothing in
// the game's own folder under the player's.
TEST_F(SavedGameTest, ReadingTheListClearsWhatKilledSavesLeftAndNothingElse) {
  Populate();
  const std::string game = Path("game"), player = Path("player");
  Game().baseDirectory = GamePath("game");
  plat::SetPlayerFolder(game, player);
  const std::string saved = "/Scenes/Saved/";
  const std::vector<std::string> leftovers = {
      "killed1.pys.tmp", "killed1.pfs.tmp", "killed1.pai.tmp", "killed2.pfs",      "killed2.pai",
      "killed3.pys.tmp", "killed3.pfs",     "killed3.pai",     "Scenarios s.pas", "Scenarios s.pas.tmp",
      "tutorial/Tutorial2.pfs.tmp",         "tutorial/Tutorial3.pai"};
  const std::vector<std::string> kept = {"notes.txt", "x.tmp",       "killed2.pfs.bak", "other.pfs.tmp.1",
                                         "pys.tmp",   "whole.pys",   "whole.pfs",       "whole.pai",
                                         "Scenarios t.pys", "Scenarios t.pas", "tutorial/Tutorial1.pys",
                                         "tutorial/Tutorial1.pfs"};
  for (const std::string& name : leftovers) {
    WriteFile(player + saved + name, "left");
    WriteFile(game + saved + name, "the game's");
  }
  for (const std::string& name : kept) WriteFile(player + saved + name, "kept");
  WriteFile(Path("elsewhere/linked.pfs"), "not the game's");
  std::filesystem::create_symlink(Path("elsewhere/linked.pfs"), player + saved + "linked.pfs");

  Game().ListSceneFiles(Game().baseDirectory + VAvazadOvurUrovi::kSavedGamesFolder);
  plat::SetPlayerFolder("", "");

  for (const std::string& name : leftovers) {
    EXPECT_FALSE(std::filesystem::exists(player + saved + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(game + saved + name)) << "the game's folder is not the player's: " << name;
  }
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(player + saved + name)) << name;
  EXPECT_TRUE(std::filesystem::is_symlink(player + saved + "linked.pfs"));
  EXPECT_TRUE(std::filesystem::exists(Path("elsewhere/linked.pfs")));
  std::vector<std::string> listed;
  for (const EngineString& path : Game().savedGames) listed.push_back(VAvazadOvurUrovi::FileTitle(path).Std());
  std::sort(listed.begin(), listed.end());
  // The tutorial's own progress is cleared as the player's saves are, and
  // not listed with them.
  EXPECT_EQ(listed, (std::vector<std::string>{"Scenarios t", "whole"}));
}

// A file of a save that is no saved game, or that the player may not
// read, is refused saying what it is, with its path; the park goes on. A
// pipe in its place is refused at once instead of waiting for a writer.
TEST_F(SavedGameTest, AFileThatIsNoSavedGameOrMayNotBeReadIsRefusedSayingWhy) {
  Populate();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  const std::string before = SavedBytes("good");
  enum Change { kEmpty, kJunkAfter, kPipe, kNoReading, kLinkLoop };
  struct Case {
    const char* extension;
    Change change;
    const char* said;
  };
  const Case cases[] = {
      {".pys", kEmpty, "is empty"},
      {".pai", kEmpty, "is empty"},
      {".pfs", kJunkAfter, "holds more than a saved game"},
      {".pys", kJunkAfter, "holds more than a saved game"},
      {".pfs", kPipe, "is not a file"},
      {".pai", kPipe, "is not a file"},
      {".pfs", kNoReading, "the game may not read"},
      {".pai", kLinkLoop, "cannot be opened: it is a link that leads round in a circle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " " + c.said);
    for (const char* extension : {".pys", ".pfs", ".pai"}) {
      std::filesystem::remove(Path(std::string("bad") + extension));
      WriteFile(Path(std::string("bad") + extension), ReadBytes(Path(std::string("good") + extension)));
    }
    const std::string target = Path(std::string("bad") + c.extension);
    switch (c.change) {
      case kEmpty:
        WriteFile(target, "");
        break;
      case kJunkAfter:
        WriteFile(target, ReadBytes(target) + std::string(1 << 20, '\x5a'));
        break;
      case kPipe:
        std::filesystem::remove(target);
        ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        break;
      case kNoReading:
        std::filesystem::permissions(target, std::filesystem::perms::none);
        break;
      case kLinkLoop:
        std::filesystem::remove(target);
        std::filesystem::create_symlink(target, target);
        break;
    }
    plat::ClearMessageBoxes();
    bool loaded = true;
    {
      plat::test::ModesHoldForThisThread modes;
      loaded = Game().LoadSavedGame(GamePath("bad.pys"), false);
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
    const std::string text = plat::RecordedMessageBoxes()[0].text;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    EXPECT_NE(text.find(target), std::string::npos) << text;
    EXPECT_NE(text.find("\"bad\""), std::string::npos) << text;
    EXPECT_EQ(text.find("missing"), std::string::npos) << text;
    if (c.change == kLinkLoop) {
      std::filesystem::remove(target);
    } else {
      std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    }
    ASSERT_TRUE(Game().WriteSavedGame(GamePath("after.pys"), false));
    ExpectSameBytes(SavedBytes("after"), before);
  }
}

// A save that meets a full disk says so, leaves no file of its own behind,
// and the earlier save of that name stays whole; with room again it saves.
TEST_F(SavedGameTest, ASaveOnAFullDiskSaysTheDiskIsFullAndKeepsTheEarlierSave) {
  Populate();
  plat::test::FullDisk disk;
  ASSERT_TRUE(disk.Ready());
  disk.Free();
  const EngineString path(std::string(disk.Folder() + "/park.pys").c_str());
  ASSERT_TRUE(Game().WriteSavedGame(path, false));
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.Folder())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  std::string earlier;
  for (const char* extension : {".pys", ".pfs", ".pai"}) earlier += ReadBytes(disk.Folder() + "/park" + extension);
  const std::vector<std::string> earlierFiles = files();
  disk.Fill();
  Game().cash = 99;
  plat::ClearMessageBoxes();
  EXPECT_FALSE(Game().WriteSavedGame(path, false));
  disk.Free();
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  const std::string text = plat::RecordedMessageBoxes()[0].text;
  EXPECT_NE(text.find(disk.IsSmallDisk() ? "the disk is full" : "past the size the system allows"), std::string::npos)
      << text;
  EXPECT_NE(text.find(disk.Folder() + "/park."), std::string::npos) << text;
  std::string after;
  for (const char* extension : {".pys", ".pfs", ".pai"}) after += ReadBytes(disk.Folder() + "/park" + extension);
  ExpectSameBytes(after, earlier);
  EXPECT_EQ(files(), earlierFiles);
  EXPECT_TRUE(Game().WriteSavedGame(path, false));
}

// The list runs from the oldest save to the newest, as a save of the
// session goes to its end, so that the next start lists the games in the
// same order; the tutorial's own progress is not listed.
TEST_F(SavedGameTest, TheListRunsFromTheOldestSaveToTheNewestAndLeavesOutTheTutorialsProgress) {
  for (const char* name :
       {"Scenes/Saved/Park 05-03-2027 09_07_03.pys", "Scenes/Saved/Park 01-04-2026 08_00_00.pys",
        "Scenes/Saved/Scenarios_Park 28-02-2027 23_59_59.pys", "Scenes/Saved/Park 05-03-2027 09_07_03 2.pys",
        "Scenes/Saved/mine.pys", "Scenes/Saved/tutorial/Tutorial3.pys"}) {
    WriteFile(Path(name), "");
  }
  const EngineString folder = Game().baseDirectory + VAvazadOvurUrovi::kSavedGamesFolder;
  Game().ListSceneFiles(folder);
  const auto titles = [&] {
    std::vector<std::string> shown;
    for (const EngineString& path : Game().savedGames) shown.push_back(VAvazadOvurUrovi::FileTitle(path).Std());
    return shown;
  };
  const std::vector<std::string> listed = {"mine", "Park 01-04-2026 08_00_00", "Scenarios_Park 28-02-2027 23_59_59",
                                           "Park 05-03-2027 09_07_03", "Park 05-03-2027 09_07_03 2"};
  EXPECT_EQ(titles(), listed);

  clock_.SetSystemTime({2027, 3, 2, 6, 10, 0, 0, 0});
  Place(1, {12, 0, 8});
  ASSERT_TRUE(Game().SaveScene());
  const std::vector<std::string> inSession = titles();
  ASSERT_EQ(inSession.size(), listed.size() + 1);
  Game().savedGames.clear();
  Game().ListSceneFiles(folder);
  EXPECT_EQ(titles(), inSession) << "the next start lists the games in another order";
}

TEST_F(SavedGameTest, OnlyAGameWhosePathNamesScenariosRunsAScenario) {
  Game().scenarios = new CPorvikScenarios;  // the main object deletes it
  auto record = std::make_unique<ScenarioRecord>();
  Game().scenarios->records.push_back(std::move(record));
  Game().scenarios->current = 0;
  Place(1, {12, 0, 8});
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("Scenarios Park.pys"), true));
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("Park.pys"), false));
  EXPECT_TRUE(std::filesystem::exists(Path("Scenarios Park.pas")));
  EXPECT_FALSE(std::filesystem::exists(Path("Park.pas")));
  Game().savedGames = {GamePath("Scenarios Park.pys"), GamePath("Park.pys")};
  Game().saveListFirstRow = 0;
  Game().scenarios->current = -1;
  Game().saveListSelectedRow = 0;
  ASSERT_TRUE(Game().LoadScene());
  EXPECT_EQ(Game().scenarioRunning, 1);
  EXPECT_EQ(Game().scenarios->current, 0);
  Game().saveListSelectedRow = 1;
  ASSERT_TRUE(Game().LoadScene());
  EXPECT_EQ(Game().scenarioRunning, 0);
  EXPECT_EQ(Game().savedGameLoaded, 1);
  Game().saveListSelectedRow = 2;
  EXPECT_FALSE(Game().LoadScene()) << "a row past the list loads nothing";
}

TEST_F(SavedGameTest, TutorialProgressGoesToThePlayersFolderAndIsReadFromThereFirst) {
  REraduzizTutorialScreen screen(*Game().screenHost, nullptr);
  Game().tutorialScreen = &screen;
  Place(1, {12, 0, 8});
  const std::string shipped = Path("Scenes/tutorial/Tutorial3.pys");
  WriteFile(shipped, "shipped");
  WriteFile(Path("guifiles/Options.ini"), "[TUTORIAL]\n");
  screen.lesson = 3;
  Game().ApplyTutorialSettings();
  EXPECT_EQ(ReadBytes(shipped), "shipped");
  EXPECT_TRUE(std::filesystem::exists(Path("Scenes/Saved/tutorial/Tutorial3.pys")));
  EXPECT_TRUE(std::filesystem::exists(Path("Scenes/Saved/tutorial/Tutorial3.pai")));
  EXPECT_EQ(Game().Settings().ReadInt(CIniFile::kActualLearnLevel), 3);
  EXPECT_NE(Game().TutorialScenePath(3).Std().find("Saved"), std::string::npos);
  EXPECT_EQ(Game().TutorialScenePath(2).Std(), (Game().baseDirectory + "\\Scenes\\tutorial\\Tutorial2.pys").Std());
  Game().ApplyTutorialSettings();
  EXPECT_EQ(std::count(Game().savedGames.begin(), Game().savedGames.end(), Game().TutorialScenePath(3)), 0)
      << "the tutorial's progress is no game of the player's list";

  // Without the screen the level comes from the settings.
  Game().tutorialScreen = nullptr;
  Game().placedObjects.RemoveAllObjects();
  Game().StartTutorial();
  EXPECT_EQ(Game().placedObjects.Objects().size(), 1u);
}

// The level reached never goes back: with a lesson played again, or a game
// saved in a lesson loaded, every lesson the player has done stays marked,
// and the end of such a lesson keeps the furthest level in the settings.
// The settings and a saved game may hold anything: the marks stay within
// the lessons.
TEST_F(SavedGameTest, TheLessonsDoneStayMarkedWhicheverLessonTheGameStandsAt) {
  REraduzizTutorialScreen screen(*Game().screenHost, nullptr);
  Game().tutorialScreen = &screen;
  struct Case {
    const char* kept;
    int32_t lesson, reached;
  };
  const Case cases[] = {{"5", 2, 5}, {"5", 0, 5}, {"3", 4, 4}, {"-1", 0, 0}, {"", 1, 1},
                        {"9", 2, 5}, {"2", 77, 5}, {"2", -4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("settings ") + c.kept + ", lesson " + std::to_string(c.lesson));
    Game().Settings().WriteString("TUTORIAL", "ActualLearnLevel", c.kept);
    screen.lesson = c.lesson;
    Game().tutorialMode = 1;
    Game().ApplyTutorialMarks();
    for (int32_t n = 0; n < REraduzizTutorialScreen::kLessonCount; ++n) {
      EXPECT_EQ(screen.lessonDone[n], n < c.reached ? 1 : 0) << "lesson " << n;
    }
    EXPECT_EQ(Game().tutorialMode, 1) << "a lesson is under way";
    Game().ApplyTutorialSettings();
    EXPECT_EQ(Game().Settings().ReadInt(CIniFile::kActualLearnLevel), c.reached);
  }
  Game().tutorialScreen = nullptr;
}

TEST_F(SavedGameTest, ANewGameAtTheLastLessonEndsTheTutorialAndStartsFromTheNormalScene) {
  Place(1, {12, 0, 8});
  ASSERT_TRUE(Game().WriteSceneFile(GamePath("Scenes/NormalModeLow.pys")));
  Game().normalModeScene = GamePath("Scenes/NormalModeLow.pys");
  Game().placedObjects.RemoveAllObjects();
  REraduzizTutorialScreen screen(*Game().screenHost, nullptr);
  screen.lesson = 5;
  Game().tutorialScreen = &screen;
  Game().tutorialMode = 1;
  Game().scenarioRunning = 1;
  Game().cash = 3;
  Game().StartNewGame(false);
  EXPECT_EQ(Game().cash, VAvazadOvurUrovi::kNewGameCash);
  EXPECT_EQ(Game().scenarioRunning, 0);
  EXPECT_EQ(Game().tutorialMode, 0);
  EXPECT_TRUE(std::all_of(std::begin(screen.lessonDone), std::end(screen.lessonDone), [](uint8_t m) { return m == 1; }));
  EXPECT_EQ(Game().placedObjects.Objects().size(), 1u);
  EXPECT_EQ(Manager().GetCapacity(), VAvazadOvurUrovi::kNewGameCapacity);
  EXPECT_EQ(Manager().GetNextHourToBook(), Game().gameHour);
  Game().tutorialScreen = nullptr;
}

}  // namespace
