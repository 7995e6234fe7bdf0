// The run-state file's last blocks: the seats of the riders aboard, and the
// form that says which blocks a file holds, so that a file cut short there
// is refused while an older game's file, which ends before them, loads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "tests/app/SavedGameTestSupport.h"

namespace {

using savedgametest::ReadBytes;
using savedgametest::SavedGameTest;
using savedgametest::WriteFile;

constexpr int32_t kStayingMode = 2;
constexpr int32_t kStayRide = 38;
constexpr int kRideType = 1;
constexpr size_t kWord = 4;

class SavedRunStateTest : public SavedGameTest {
 protected:
  // A ride that runs in cycles, waiting closed in its station, with a
  // rider in each seat, in the file's order of the seats.
  void SeatRiders() { SeatRiders(std::begin(kSeats), std::end(kSeats)); }
  void SeatRiders(const RideSeat* first, const RideSeat* last) {
    Game().objectTypes.At(kRideType)->isRide = 1;
    Place(0, {0, 0, -40});
    m_ride = Place(kRideType, {12, 0, 8});
    m_ride->runsDone = 5;
    m_ride->isClosed = 1;
    for (RideSeat seat : std::vector<RideSeat>(first, last)) {
      REraduzizVisitor* rider = Spawn(0, {12, 0, 8}, m_ride);
      ASSERT_NE(rider, nullptr);
      rider->SetActivityState(kStayingMode, kStayRide);
      rider->RestoreSeat(seat);
      ASSERT_EQ(rider->SeatOnRide(), seat);
    }
  }

  std::vector<std::optional<RideSeat>> LoadedSeats() {
    std::vector<std::optional<RideSeat>> seats;
    for (int32_t id : Manager().GetLiveIds()) seats.push_back(Manager().FindCharacterById(id)->SeatOnRide());
    return seats;
  }

  // Where the run-state file keeps its form: after the tutorial's three
  // words, the serving objects' run states (eight words each), the repair
  // list and the first 21 words of the clocks and counters.
  size_t FormOffset() {
    constexpr size_t kTutorialWords = 3, kRunStateWords = 8, kClockWordsBeforeForm = 21;
    const size_t serving = Game().placedObjects.ObjectsByState().size();
    const size_t repairs = Manager().GetRepairList().size();
    return kWord * (kTutorialWords + 1 + serving * kRunStateWords + 1 + repairs + kClockWordsBeforeForm);
  }

  // The file's last blocks: the waiting events (none here) and the seats.
  static constexpr size_t kEventsBlock = kWord;
  static size_t SeatsBlock(size_t riders) { return kWord + riders * 2 * kWord; }

  static constexpr RideSeat kSeats[] = {RideSeat::kSeated, RideSeat::kCarried, RideSeat::kCarriedAndBooked};
  CAttraction* m_ride = nullptr;
};

TEST_F(SavedRunStateTest, RidersAboardKeepTheirSeatsThroughASave) {
  SeatRiders();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
  EXPECT_EQ(LoadedSeats(), (std::vector<std::optional<RideSeat>>(std::begin(kSeats), std::end(kSeats))));
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

// A saved game keeps no run under way: the riders that a run carries,
// saved before it ends, load as carried by it, their stay on the ride over,
// and get off the loaded ride, which starts afresh, instead of sitting out
// another run; riders that wait for a run load as they sat.
TEST_F(SavedRunStateTest, RidersOfARunUnderWayLoadAsCarriedWithTheirStayOver) {
  constexpr int32_t kStayLeft = 300;
  const RideSeat seated = RideSeat::kSeated;
  const struct {
    const char* what;
    uint8_t closed, partsTurned;
    RideSeat loaded;
    int32_t stayLeft;
  } cases[] = {
      {"the ride waits in its station", 1, 0, RideSeat::kSeated, kStayLeft},
      {"the ride runs", 0, 1, RideSeat::kCarried, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game().RemoveAllObjects();
    Game().ClearParkCharacters();
    SeatRiders(&seated, &seated + 1);
    Manager().FindCharacterById(Manager().GetLiveIds()[0])->SetCounterWithTime(REraduzizVisitor::kStayTimer, kStayLeft);
    m_ride->isClosed = c.closed;
    m_ride->partsTurned = c.partsTurned;
    ASSERT_TRUE(Game().WriteSavedGame(GamePath("a.pys"), false));
    ASSERT_TRUE(Game().LoadSavedGame(GamePath("a.pys"), false));
    EXPECT_EQ(LoadedSeats(), std::vector<std::optional<RideSeat>>{c.loaded});
    const REraduzizVisitor& rider = *Manager().FindCharacterById(Manager().GetLiveIds()[0]);
    EXPECT_EQ(rider.GetTimer(REraduzizVisitor::kStayTimer).counter, c.stayLeft);
  }
}

// A character is made afresh for its loaded record, standing idle, and its
// figure moves only while its walk plays: staff saved on their way walk on
// at once, as the game saved them, where they stood for good.
TEST_F(SavedRunStateTest, StaffSavedOnTheirWayWalkOnAfterTheLoad) {
  Populate();
  constexpr double kFrameSeconds = 0.1;
  constexpr float kMoved = 0.01f;
  constexpr int32_t kWalkingMode = 1;
  const plat::Vec3 from{0, 0, 2};
  const plat::Vec3 to{20, 0, 2};
  const struct {
    int32_t id, kind, entry, state;
  } staff[] = {{1000, REraduzizVisitor::kCleaner, 0, REraduzizVisitor::kStateToJob},
               {2000, REraduzizVisitor::kGardener, 1, REraduzizVisitor::kStateToJob},
               {3000, REraduzizVisitor::kEngineer, 2, REraduzizVisitor::kStateToJob}};
  for (const auto& member : staff) {
    REraduzizVisitor* character = Manager().CreateVisitor(member.id, member.kind, from);
    ASSERT_NE(character, nullptr);
    PlacementRecord record;
    record.id = member.id;
    record.staffEntry = member.entry;
    Game().placedCharacters.push_back(record);
    character->SetActivityState(kWalkingMode, member.state);
    character->SetTargetCell(to.x, to.y, to.z);
    character->SetTargetPosition(to.x, to.y, to.z);
    character->PlayWalk(false);
  }
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("walking.pys"), false));
  ASSERT_TRUE(Game().LoadSavedGame(GamePath("walking.pys"), false));
  for (const auto& member : staff) {
    SCOPED_TRACE(member.kind);
    REraduzizVisitor* loaded = Manager().FindCharacterById(member.id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetAnimationKind(), REraduzizVisitor::kWalk);
    const plat::Vec3 before = loaded->GetPosition();
    for (int frame = 0; frame < 3; ++frame) {
      loaded->AdvanceTime(kFrameSeconds, nullptr);
      loaded->Update(kFrameSeconds);
    }
    const plat::Vec3 step = loaded->GetPosition() - before;
    EXPECT_GT(std::hypot(step.x, step.z), kMoved) << "the loaded figure stood still";
  }
}

// A game saved before the seats were kept says so by its form word (0) and
// holds no seats: when its file also ends before its waiting events, it was
// saved before a ride's use was booked at the get-off, so that its riders'
// uses were booked when they were let in; when it holds them, its riders
// wait for a run as they sit.
TEST_F(SavedRunStateTest, AnOlderGamesRidersSitAsItsUsesWereBooked) {
  SeatRiders();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("new.pys"), false));
  std::string older = ReadBytes(Path("new.pai"));
  const int32_t olderForm = 0;
  std::memcpy(older.data() + FormOffset(), &olderForm, sizeof olderForm);
  older.resize(older.size() - SeatsBlock(std::size(kSeats)));
  const struct {
    const char* what;
    size_t cut;
    RideSeat seat;
  } cases[] = {
      {"with its waiting events", 0, RideSeat::kSeated},
      {"ending before its waiting events", kEventsBlock, RideSeat::kCarriedAndBooked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* extension : {".pys", ".pfs"}) {
      std::filesystem::copy_file(Path(std::string("new") + extension), Path(std::string("old") + extension),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    WriteFile(Path("old.pai"), older.substr(0, older.size() - c.cut));
    ASSERT_TRUE(Game().LoadSavedGame(GamePath("old.pys"), false));
    EXPECT_EQ(LoadedSeats(), std::vector<std::optional<RideSeat>>(std::size(kSeats), c.seat));
  }
}

// This game's file holds its last blocks whole: one cut anywhere in them,
// at a block's edge too, or of a form the game does not know, is refused
// and the park goes on as it was.
TEST_F(SavedRunStateTest, AFileCutInItsLastBlocksOrOfAnUnknownFormIsRefused) {
  SeatRiders();
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("good.pys"), false));
  const std::string whole = ReadBytes(Path("good.pai"));
  const size_t seats = SeatsBlock(std::size(kSeats));
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string unknownForm = whole;
  const int32_t kUnknownForm = 2;
  std::memcpy(unknownForm.data() + FormOffset(), &kUnknownForm, sizeof kUnknownForm);
  std::string unknownSeat = whole;
  const int32_t kNoSeat = 3;
  std::memcpy(unknownSeat.data() + whole.size() - kWord, &kNoSeat, sizeof kNoSeat);
  const Case cases[] = {
      {"without its last word", whole.substr(0, whole.size() - kWord)},
      {"inside the seats", whole.substr(0, whole.size() - seats / 2)},
      {"before the seats", whole.substr(0, whole.size() - seats)},
      {"before the waiting events", whole.substr(0, whole.size() - seats - kEventsBlock)},
      {"of an unknown form", unknownForm},
      {"with a seat of no kind", unknownSeat},
  };
  for (const char* extension : {".pys", ".pfs"}) {
    std::filesystem::copy_file(Path(std::string("good") + extension), Path(std::string("bad") + extension),
                               std::filesystem::copy_options::overwrite_existing);
  }
  Game().cash = 777;
  ASSERT_TRUE(Game().WriteSavedGame(GamePath("before.pys"), false));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Path("bad.pai"), c.bytes);
    plat::ClearMessageBoxes();
    EXPECT_FALSE(Game().ParkWouldStart(GamePath("bad.pys"), VAvazadOvurUrovi::kGameFiles));
    EXPECT_FALSE(Game().LoadSavedGame(GamePath("bad.pys"), false));
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 2u);
    EXPECT_NE(plat::RecordedMessageBoxes()[1].text.find(Path("bad.pai")), std::string::npos);
    ASSERT_TRUE(Game().WriteSavedGame(GamePath("after.pys"), false));
    EXPECT_EQ(SavedBytes("after"), SavedBytes("before"));
  }
}

}  // namespace
