// How a visitor chooses what to do next, and its money's bounds; the
// finders that turn a choice into a walk to one of the park's objects.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "park/objects/CAttraction.h"
#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/SmallPark.h"

namespace {

class VisitorChoiceTest : public ::testing::Test {
 protected:
  chartest::FakeCharacterWorld world_;
  managertest::FakeHost host_;
};

TEST_F(VisitorChoiceTest, ChoiceRulesInTheirOrder) {
  struct Case {
    const char* what;
    int32_t hour, leaveHour;
    int16_t first, second, third;
    uint16_t money;
    uint16_t expected;
  };
  const Case cases[] = {
      {"own leave hour", 14, 14, 90, 90, 90, 500, REraduzizVisitor::kChoiceLeave},
      {"closing time", 18, 20, 90, 90, 90, 500, REraduzizVisitor::kChoiceLeave},
      {"a low value", 12, 18, 90, 90, 9, 500, REraduzizVisitor::kChoiceLeave},
      {"money before food", 12, 18, 90, 20, 90, 25, REraduzizVisitor::kChoiceMoney},
      {"money at the limit", 12, 18, 90, 90, 90, 30, REraduzizVisitor::kChoiceMoney},
      {"hungry at thirty", 12, 18, 90, 30, 90, 31, REraduzizVisitor::kChoiceFood},
      {"hungry at ten", 12, 18, 90, 10, 90, 31, REraduzizVisitor::kChoiceFood},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    REraduzizVisitor v;
    host_.hour = c.hour;
    v.SetLeaveHour(c.leaveHour);
    v.GetAttributes().SetAll(c.first, c.second, c.third, 50);
    v.SetMoney(c.money);
    EXPECT_EQ(v.ChooseActivity(), c.expected);
  }
}

TEST_F(VisitorChoiceTest, ContentVisitorsPickAnAttractionOrTheirWishAndRainSendsAFifthHome) {
  REraduzizVisitor v;
  v.GetAttributes().SetAll(90, 31, 90, 50);
  v.SetMoney(100);
  int counts[6] = {};
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) ++counts[v.ChooseActivity()];
  EXPECT_EQ(counts[0] + counts[1], kDraws);
  EXPECT_NEAR(counts[1] / double(kDraws), 0.5, 0.04);
  host_.raining = true;
  int leave = 0;
  for (int i = 0; i < kDraws; ++i) leave += v.ChooseActivity() == REraduzizVisitor::kChoiceLeave;
  EXPECT_NEAR(leave / double(kDraws), 0.2, 0.03);
}

TEST_F(VisitorChoiceTest, MoneyStaysWithinItsBounds) {
  const struct {
    uint16_t money;
    int32_t amount;
    uint16_t expected;
  } cases[] = {{100, 50, 150}, {65500, 199, 65535}, {65535, 1, 65535}, {10, -30, 0}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(REraduzizVisitor::AddMoney(c.money, c.amount), c.expected) << c.money;
}

// The finders' draws are counted over this many tries, and each share
// must come within the tolerance of the expected one.
constexpr int kTries = 4000;
constexpr double kShareTolerance = 0.03;
constexpr int32_t kRow = 64;
constexpr int32_t kStartCell = 40;
constexpr int32_t kCapacity = 4;
constexpr int32_t kNone = -1;
constexpr int32_t kAttractionType = 0;
constexpr int32_t kServiceType = 1;
constexpr int32_t kShopType = 6;
const plat::Vec3 kExitPoint = chartest::FakeCharacterWorld::Centre(30, kRow + 2);

class Chooser : public REraduzizVisitor {
 public:
  using REraduzizVisitor::Decide;
  void SetTargetNames(const char* last, const char* previous) {
    m_lastTarget = last;
    m_previousTarget = previous;
  }
};

// The objects of a park that the finders pick from, each at a cell of one
// row with its gate a cell beside it, and a visitor in the row with nothing
// visited yet; every path search gives the world's set result.
class VisitorFindersTest : public managertest::ManagerTestWith<managertest::ParkWorld, managertest::ParkHost> {
 protected:
  void SetUp() override {
    ManagerTestWith::SetUp();
    world_.realPaths = false;
    Manager();  // reads the names of the attractions visitors wish for
  }

  static plat::Vec3 Centre(int32_t cell) { return chartest::FakeCharacterWorld::Centre(cell, kRow); }
  CAttraction& Place(const EngineString& name, int32_t type, int32_t cell) {
    objects_.push_back(std::make_unique<CAttraction>());
    CAttraction& object = *objects_.back();
    object.id = name;
    object.objectNumber = int32_t(objects_.size());
    object.visitorCapacity = kCapacity;
    object.SetPosition(Centre(cell).x, 0, Centre(cell).z);
    object.gatePosition = object.exitPosition = Centre(cell) + plat::Vec3{0, 0, chartest::FakeCharacterWorld::kCell};
    Manager().AddPlacement(object.GetPositionStruct(), object.objectNumber, name, type, false);
    host_.objects.push_back(&object);
    return object;
  }
  // The park's objects by what they offer, each at a cell of its own.
  enum Offer : uint32_t {
    kWished = 1,
    kOtherAttraction = 2,
    kRestaurant = 4,
    kSnackBar = 8,
    kSweetShop = 16,
    kCashMachine = 32,
    kExit = 64,
  };
  void Build(uint32_t offers) {
    if (offers & kWished) Place(AttractionName(0), kAttractionType, 50);
    if (offers & kOtherAttraction) Place(AttractionName(1), kAttractionType, 52);
    if (offers & kRestaurant) Place("restaurant_de_tarrowby", kShopType, 54);
    if (offers & kSnackBar) Place("bufe_zarp", kShopType, 56);
    if (offers & kSweetShop) Place("Shop_quessle01", kShopType, 58);
    if (offers & kCashMachine) Place("cashFotel", kServiceType, 60);
    if (offers & kExit) PlaceExit();
  }
  void ClearPark() {
    Manager().ClearCharacters({});
    host_.objects.clear();
    objects_.clear();
  }
  CAttraction& PlaceExit() {
    CAttraction& exit = Place("Attr_MainEntrance", CPorvikAiClass::kEntranceType, 30);
    exit.outPaths = {{kExitPoint}};
    return exit;
  }
  const EngineString& AttractionName(int32_t index) const {
    return host_.texts.GetAttractionNames()[std::size_t(index)];
  }
  void Ready(Chooser& v) {
    v.SetId(REraduzizVisitor::kFirstVisitorId);
    v.SetPosition(Centre(kStartCell));
    v.SetWishedAttraction(0);
  }
  // Which of the objects the visitor heads for after the finder (kNone when
  // the finder failed or took none of them).
  template <class Finder>
  int32_t Taken(Chooser& v, const std::vector<CAttraction*>& among, Finder find) {
    if (!find(v)) return kNone;
    for (std::size_t i = 0; i < among.size(); ++i)
      if (v.GetTargetAttraction() == among[i]) return int32_t(i);
    return kNone;
  }
  // How often each outcome of the try came out.
  template <class Key, class Try>
  static std::map<Key, double> Shares(Try once) {
    std::map<Key, double> shares;
    for (int i = 0; i < kTries; ++i) shares[once()] += 1.0 / kTries;
    return shares;
  }
  template <class Key>
  static void ExpectShares(const std::map<Key, double>& got, const std::map<Key, double>& want) {
    std::map<Key, double> all = want;
    for (const auto& [key, share] : got) all.emplace(key, 0.0);
    for (const auto& [key, share] : all) {
      const auto g = got.find(key);
      EXPECT_NEAR(g == got.end() ? 0.0 : g->second, share, kShareTolerance) << testing::PrintToString(key);
    }
  }

  std::vector<std::unique_ptr<CAttraction>> objects_;
};

// A visitor who wishes for a ride of which the park has two goes to either,
// half the time each: the second replaces the first found with an even
// chance. One just back from that ride wishes for neither. The names move
// once, for the one taken.
TEST_F(VisitorFindersTest, AWishForARideOfWhichTheParkHasTwoGoesToEitherHalfTheTime) {
  const EngineString wished = AttractionName(0);
  CAttraction& first = Place(wished, kAttractionType, 50);
  CAttraction& second = Place(wished, kAttractionType, 60);
  const EngineString other = AttractionName(1);
  struct Case {
    const char* what;
    const char* last;
    std::map<int32_t, double> shares;
  };
  const Case cases[] = {
      {"from another attraction", other.Std().c_str(), {{0, 0.5}, {1, 0.5}}},
      {"just back from the wished one", wished.Std().c_str(), {{kNone, 1.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectShares(
        Shares<int32_t>([&] {
          Chooser v;
          Ready(v);
          v.SetTargetNames(c.last, "Attr_before");
          const int32_t taken = Taken(v, {&first, &second}, [](Chooser& w) { return w.FindWishedAttraction(); });
          if (taken != kNone) {
            EXPECT_EQ(v.GetLastTargetName(), wished);
            EXPECT_EQ(v.GetPreviousTargetName(), other);
          }
          return taken;
        }),
        c.shares);
  }
}

// The decision's fall-backs end in the walking state of what was found (or
// deciding again, state 6) and cost the third value what they failed at.
TEST_F(VisitorFindersTest, ADecisionFallsBackInItsOrderAndPaysForWhatItMissed) {
  constexpr int16_t kStart = 90;
  enum Mood { kContent, kHungry, kBroke, kGoingHome };
  using Outcome = std::pair<int32_t, int32_t>;  // state, loss of the third value
  struct Case {
    const char* what;
    Mood mood;
    uint32_t offers;
    std::map<Outcome, double> shares;
  };
  const Case cases[] = {
      {"no wish: the other attraction", kContent, kOtherAttraction, {{{14, 0}, 0.5}, {{14, 7}, 0.5}}},
      {"nothing to do", kContent, 0, {{{6, 10}, 0.5}, {{6, 12}, 0.5}}},
      {"a restaurant is tried first or not at all",
       kContent,
       kRestaurant,
       {{{15, 5}, 0.25}, {{6, 10}, 0.25}, {{15, 7}, 0.25}, {{6, 12}, 0.25}}},
      {"every outlet",
       kContent,
       kRestaurant | kSnackBar | kSweetShop,
       {{{15, 5}, 0.25}, {{16, 5}, 0.125}, {{17, 5}, 0.125}, {{15, 7}, 0.25}, {{16, 7}, 0.125}, {{17, 7}, 0.125}}},
      {"only sweets", kContent, kSweetShop, {{{17, 5}, 0.5}, {{17, 7}, 0.5}}},
      {"only snacks", kContent, kSnackBar, {{{16, 5}, 0.5}, {{16, 7}, 0.5}}},
      {"a meal", kHungry, kRestaurant | kSnackBar, {{{15, 0}, 0.5}, {{16, 0}, 0.5}}},
      {"no meal, only sweets", kHungry, kSweetShop | kExit, {{{18, 0}, 1.0}}},
      {"money", kBroke, kCashMachine | kExit, {{{25, 0}, 1.0}}},
      {"no money: home", kBroke, kExit, {{{18, 7}, 1.0}}},
      {"no money and no way out", kBroke, 0, {{{6, 7}, 1.0}}},
      {"home time", kGoingHome, kOtherAttraction | kExit, {{{18, 0}, 1.0}}},
      {"home time without an exit", kGoingHome, kOtherAttraction, {{{6, 0}, 1.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPark();
    Build(c.offers);
    ExpectShares(Shares<Outcome>([&] {
                   Chooser v;
                   Ready(v);
                   v.GetAttributes().SetAll(kStart, c.mood == kHungry ? 20 : 50, kStart, 50);
                   v.SetMoney(c.mood == kBroke ? 20 : 100);
                   if (c.mood == kGoingHome) v.SetLeaveHour(host_.hour);
                   v.SetPathFound(true);
                   v.SetActivityState(0, REraduzizVisitor::kStateDecideAgain);
                   v.Decide();
                   const int32_t state = v.GetActivityState();
                   EXPECT_EQ(v.GetActivityMode(), state == REraduzizVisitor::kStateDecideAgain ? 0 : 1);
                   EXPECT_EQ(v.IsLeaving(), state == REraduzizVisitor::kStateLeftPark);
                   // The path-found flag of a visitor that stays is its last
                   // search's: none after a failed cash machine.
                   if (c.mood == kBroke && state == REraduzizVisitor::kStateDecideAgain) {
                     EXPECT_FALSE(v.IsPathFound());
                   }
                   return Outcome{state, kStart - v.GetAttributes().GetValue3()};
                 }),
                 c.shares);
  }
}

// A choice the park cannot offer costs a tenth of the mood, truncated: 39
// drops to 36.
TEST_F(VisitorFindersTest, AChoiceTheParkCannotOfferCostsATenthOfTheMood) {
  enum Choice { kFood, kAnAttraction, kMoney };
  struct Case {
    const char* what;
    Choice choice;
    uint32_t offers;
    std::map<int32_t, double> moods;
  };
  const Case cases[] = {
      {"food, only sweets", kFood, kSweetShop, {{36, 1.0}}},
      {"food, a snack bar", kFood, kSnackBar, {{39, 1.0}}},
      {"an attraction, only a cash machine", kAnAttraction, kCashMachine, {{36, 1.0}}},
      {"an attraction, not the wished one", kAnAttraction, kOtherAttraction, {{36, 0.5}, {39, 0.5}}},
      {"an attraction, the wished one", kAnAttraction, kWished, {{39, 1.0}}},
      {"money, nothing at all", kMoney, 0, {{39, 1.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPark();
    Build(c.offers);
    ExpectShares(Shares<int32_t>([&] {
                   Chooser v;
                   Ready(v);
                   // Both give a mood of 39.
                   if (c.choice == kFood) {
                     v.GetAttributes().SetAll(90, 15, 55, 50);
                   } else {
                     v.GetAttributes().SetAll(90, 33, 43, 50);
                   }
                   v.SetMoney(c.choice == kMoney ? 20 : 100);
                   EXPECT_TRUE(v.CheckParkOffer(&v));
                   return v.GetAttributes().GetMood();
                 }),
                 c.moods);
  }
  Chooser v;
  EXPECT_FALSE(v.CheckParkOffer(nullptr));
}

// Two outlets that both pass the finder's test: the first free one is
// taken, a later free one replaces it with its chance. The tests see the
// names as the first take left them.
TEST_F(VisitorFindersTest, AnOutletIsTakenByTheCandidateRule) {
  enum Finder { kSnacks, kSweets };
  struct Case {
    const char* what;
    Finder finder;
    bool firstFull, secondFull;
    const char* last;
    const char* previous;
    std::map<int32_t, double> shares;
  };
  const Case cases[] = {
      {"two free snack bars", kSnacks, false, false, "", "", {{0, 0.618}, {1, 0.382}}},
      {"the first one full", kSnacks, true, false, "", "", {{1, 1.0}}},
      {"both full", kSnacks, true, true, "", "", {{kNone, 1.0}}},
      {"the one before last was a snack bar", kSnacks, false, false, "", "bufe_zarp", {{kNone, 1.0}}},
      // The first take moves the snack bar into the previous name.
      {"the last was a snack bar", kSnacks, false, false, "bufe_zarp", "", {{0, 1.0}}},
      {"two sweet shops", kSweets, false, false, "", "", {{0, 0.382}, {1, 0.618}}},
      {"the first sweet shop was the one before last", kSweets, false, false, "", "Shop_quessle01", {{1, 1.0}}},
      {"the second never counts as visited", kSweets, false, false, "", "Shop_quessle02", {{0, 0.382}, {1, 0.618}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPark();
    const bool snacks = c.finder == kSnacks;
    CAttraction& first = Place(snacks ? "bufe_zarp" : "Shop_quessle01", kShopType, 50);
    CAttraction& second = Place(snacks ? "bufe_zarp" : "Shop_quessle02", kShopType, 60);
    first.queueLength = c.firstFull ? kCapacity : 0;
    second.queueLength = c.secondFull ? kCapacity : 0;
    ExpectShares(
        Shares<int32_t>([&] {
          Chooser v;
          Ready(v);
          v.SetTargetNames(c.last, c.previous);
          return Taken(v, {&first, &second}, [&](Chooser& w) { return snacks ? w.FindSnackBar() : w.FindSweetShop(); });
        }),
        c.shares);
  }
}

// A free restaurant is taken at once, a full one only as the fall-back,
// which a later free one replaces with its chance; the visitor heads for
// the restaurant's entrance.
TEST_F(VisitorFindersTest, AFullRestaurantIsTheFallBack) {
  struct Case {
    const char* what;
    bool firstFull, secondFull;
    const char* last;
    std::map<int32_t, double> shares;
  };
  const Case cases[] = {
      {"the only one is full", true, false, "poffertjeskraam_etterem", {{0, 1.0}}},
      {"the first one full", true, false, "", {{0, 0.382}, {1, 0.618}}},
      {"both free", false, false, "", {{0, 1.0}}},
      {"both full", true, true, "", {{0, 1.0}}},
      {"the last was the first", false, false, "restaurant_de_tarrowby", {{1, 1.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPark();
    CAttraction& first = Place("restaurant_de_tarrowby", kShopType, 50);
    CAttraction& second = Place("poffertjeskraam_etterem", kShopType, 60);
    first.queueLength = c.firstFull ? kCapacity : 0;
    second.queueLength = c.secondFull ? kCapacity : 0;
    const std::vector<CAttraction*> among = {&first, &second};
    ExpectShares(Shares<int32_t>([&] {
                   Chooser v;
                   Ready(v);
                   v.SetTargetNames(c.last, "");
                   const int32_t taken = Taken(v, among, [](Chooser& w) { return w.FindRestaurant(); });
                   if (taken != kNone) {
                     EXPECT_EQ(v.GetDestination(), among[std::size_t(taken)]->gatePosition);
                   }
                   return taken;
                 }),
                 c.shares);
  }
}

// The way out needs only a point on the grid: a search that finds no path
// still sends the visitor off towards the exit path's first point.
TEST_F(VisitorFindersTest, TheExitIsTakenUnlessItsPointIsOffTheGrid) {
  Chooser v;
  Ready(v);
  EXPECT_FALSE(v.FindExit()) << "no exit placed";
  PlaceExit();
  constexpr int32_t kOffGrid = 0, kFound = 1, kNoPath = 2;
  for (const auto& [result, found] : {std::pair{kOffGrid, false}, std::pair{kFound, true}, std::pair{kNoPath, true}}) {
    SCOPED_TRACE(result);
    world_.pathResult = result;
    Chooser w;
    Ready(w);
    EXPECT_EQ(w.FindExit(), found);
    EXPECT_EQ(w.IsPathFound(), found);
    if (found) {
      EXPECT_EQ(w.GetDestination(), kExitPoint);
    }
  }
}

}  // namespace
