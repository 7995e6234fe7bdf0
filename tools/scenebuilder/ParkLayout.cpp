#include "tools/scenebuilder/ParkLayout.h"

namespace scenebuilder {

namespace {

// The park is a footpath loop round level land (rows 60 to 93, columns 30
// to 86; world x = 4i - 256, z = 4j - 256) with an avenue up its middle
// from the entrance on its south side. The rides stand in the west half and
// along the north, the food and the shops round the pond in the east half
// (world 40, 30), which no footpath comes near; the flume stands where the
// game puts it, north of the loop's west end.
constexpr int32_t kSouthRow = 60;
constexpr int32_t kNorthRow = 93;
constexpr int32_t kWestColumn = 30;
constexpr int32_t kEastColumn = 86;
constexpr int32_t kAvenue = 59;
// The road that arrives at the gate from the south.
constexpr int32_t kRoadFirstRow = kSouthRow - 14;
constexpr int32_t kRoadLastRow = kSouthRow - 8;

// The start: the entrance, the loop and its avenue, the carousel, the
// train, the coaster and the flume, two shows that visitors watch from
// outside (open all day, unlike the rides, which open only to start a
// run), bins and benches. The rides a lesson or
// a scenario has the player build come in later groups: a ride that stands
// in the park is not for sale in the build book. Nothing stands by the road
// outside the gate: the park's characters appear beside placed objects, and
// from there they could not walk in.
constexpr Footpath kStartPaths[] = {
    {true, kSouthRow, kWestColumn, kEastColumn},
    {false, kAvenue, kRoadFirstRow, kRoadLastRow},
    {false, kWestColumn, kSouthRow + 1, kNorthRow - 1},
    {false, kEastColumn, kSouthRow + 1, kNorthRow - 1},
    {true, kNorthRow, kWestColumn, kEastColumn},
    {false, kAvenue, kSouthRow + 1, kNorthRow - 1},
};
constexpr Placement kStartObjects[] = {
    {"Attr_MainEntrance", Side::South, kSouthRow, kAvenue},
    {"Attr_Carousel", Side::North, kSouthRow, 50},
    {"Attr_MiniTrain", Side::West, kAvenue, 82},
    {"Attr_Skarloop", Side::South, kNorthRow, 72},
    {"bench_01", Side::West, kAvenue, 66},
    {"bench_01", Side::North, kSouthRow, 55},
    {"trash_01", Side::North, kSouthRow, 45},
    {"bench_01", Side::East, kWestColumn, 70},
    {"bench_01", Side::South, kNorthRow, 48},
    {"bench_01", Side::East, kAvenue, 76},
    {"bench_01", Side::East, kAvenue, kSouthRow + 2},
    {"trash_01", Side::West, kAvenue, kSouthRow + 10},
    {"ATTR_Quorm", Side::West, kAvenue, 76},
    {"ATTR_Graddelmor", Side::North, kNorthRow, 48},
};
// Where the game sets the flume down, whatever point the player picks.
constexpr FixedPlacement kStartFixedObjects[] = {
    {"Attr_Norwhistle", -99.532f, 140.273f, 90.0f, kNorthRow},
};

// Something to eat by the entrance.
constexpr Placement kSnackObjects[] = {
    {"bufe_zarp", Side::North, kSouthRow, 66},
    {"bench_01", Side::North, kSouthRow, 70},
};

// A shop and the cash machine on the avenue.
constexpr Placement kShopObjects[] = {
    {"Shop_quessle01", Side::East, kAvenue, 88},
    {"cashFotel", Side::West, kAvenue, 64},
    {"trash_01", Side::West, kEastColumn, 70},
};

// The swing boat and the pancake stall by the entrance, the bird show in
// the west with the bin whose bird the park-event lesson needs.
constexpr Placement kSecondRideObjects[] = {
    {"Attr_SwingBoat", Side::North, kSouthRow, 39},
    {"poffertjeskraam_etterem", Side::West, kEastColumn, 64},
    {"ATTR_Zelvaro", Side::East, kWestColumn, 80},
    {"trash_01", Side::East, kWestColumn, 86},
};

// The restaurant on the loop's west side.
constexpr Placement kRestaurantObjects[] = {
    {"restaurant_de_tarrowby", Side::West, kWestColumn, 66},
    {"bench_01", Side::West, kWestColumn, 72},
};

// The rest of the park: the second shop, the cash chest, the talking bin
// and seats, a walk north of the loop's east end, and the steam train east
// of the loop, whose oval crosses the loop's east side twice.
constexpr Footpath kParkPaths[] = {
    {false, kEastColumn, kNorthRow + 1, kNorthRow + 8},
};
constexpr Placement kParkObjects[] = {
    {"Shop_quessle02", Side::South, kNorthRow, 82},
    {"kincseslada", Side::East, kAvenue, 66},
    {"beszelokuka", Side::East, kAvenue, 72},
    {"bench_01", Side::West, kEastColumn, 76},
    {"bench_01", Side::South, kSouthRow, 76},
    {"bench_01", Side::West, kEastColumn, kNorthRow + 4},
    {"trash_01", Side::East, kEastColumn, kNorthRow + 6},
    {"Attr_Cobbleton", Side::East, kEastColumn, 82},
};

constexpr LayoutGroup kGroups[] = {
    {kStartPaths, kStartObjects, kStartFixedObjects},
    {{}, kSnackObjects, {}},
    {{}, kShopObjects, {}},
    {{}, kSecondRideObjects, {}},
    {{}, kRestaurantObjects, {}},
    {kParkPaths, kParkObjects, {}},
};
constexpr int32_t kAllGroups = int32_t(std::size(kGroups));
// The groups up to the restaurant's, and up to the second ride's, whose
// bird show the park-event lesson needs.
constexpr int32_t kRestaurantGroups = 5;
constexpr int32_t kSecondRideGroups = 4;
// What the tutorial's first two lessons ask the player to build: a ride
// of the first kind that the build book offers at the first level, and the
// restaurant. The first lesson is played on the normal mode's park and the
// next ones go on in the same park, so it lacks both. The ride is the bird
// show, whose event the last lesson then solves in that park.
constexpr const char* kLessonRide = "ATTR_Zelvaro";
constexpr const char* kLessonRestaurant = "restaurant_de_tarrowby";
constexpr const char* kFirstLessonsBuilds[] = {kLessonRide, kLessonRestaurant};
// Up to the second ride: every group before the restaurant's, without the
// pancake stall that the harbour feast's goal asks for.
constexpr int32_t kHarbourFeastGroups = kSecondRideGroups;
constexpr const char* kHarbourFeastGoal[] = {"poffertjeskraam_etterem"};
// The free game's park: the start with its snack bar, and every ride the
// whole park has, so that a player of the free game meets them all. A
// visitor's patience lasts a walk of some 30 to 130 units of footpath; the
// far end of the loop lies 190 to 220 from the gate. The steam train, which
// the whole park puts there, stands by the avenue a little way in, its oval
// across the avenue, and the coaster and the flume stand by the loop's
// south side on either hand of the gate, outside the loop (the flume not
// where the game sets down one the player builds).
constexpr int32_t kFreeGameGroups = 2;
constexpr int32_t kFreeGameSteamTrainRow = 72;
constexpr Placement kFreeGameRides[] = {
    kSecondRideObjects[0],
    {"Attr_Cobbleton", Side::East, kAvenue, kFreeGameSteamTrainRow},
};
constexpr Placement kFreeGameNearRides[] = {
    {"Attr_Skarloop", Side::South, kSouthRow, 76},
    {"Attr_Norwhistle", Side::South, kSouthRow, 38},
};
constexpr int32_t kSecretGuestsGroups = 2;
constexpr int32_t kHappySummerGroups = 3;
constexpr int32_t kGrandParkGroups = 1;

constexpr SceneSpec kScenes[] = {
    {"Scenes/NormalModeLow.pys", kAllGroups, 0, kFirstLessonsBuilds},
    {"Scenes/AdvancedMode.pys", kFreeGameGroups, 0, {}, kFreeGameRides, kFreeGameNearRides},
    // Each lesson's park lacks what the lesson asks for and holds the bird
    // show of the park-event lesson, which a player who goes on in it meets.
    {"Scenes/tutorial/Tutorial1.pys", kSecondRideGroups, 1, {}},
    {"Scenes/tutorial/Tutorial2.pys", kRestaurantGroups, 2, {}},
    {"Scenes/tutorial/Tutorial3.pys", kRestaurantGroups, 3, {}},
    {"Scenes/tutorial/Tutorial4.pys", kRestaurantGroups, 4, {}},
    {"Scenes/tutorial/Tutorial5.pys", kAllGroups, 5, {}},
    // The scenarios' parks, the same in both resolutions.
    {"Scenes/scenarios/harbour_feast.pys", kHarbourFeastGroups, 0, kHarbourFeastGoal},
    {"Scenes/scenarios/harbour_feast_low.pys", kHarbourFeastGroups, 0, kHarbourFeastGoal},
    {"Scenes/scenarios/secret_guests.pys", kSecretGuestsGroups, 0, {}},
    {"Scenes/scenarios/secret_guests_low.pys", kSecretGuestsGroups, 0, {}},
    {"Scenes/scenarios/happy_summer.pys", kHappySummerGroups, 0, {}},
    {"Scenes/scenarios/happy_summer_low.pys", kHappySummerGroups, 0, {}},
    {"Scenes/scenarios/grand_park.pys", kGrandParkGroups, 0, {}},
    {"Scenes/scenarios/grand_park_low.pys", kGrandParkGroups, 0, {}},
};

constexpr const char* kPlantTypes[] = {"fa_01_a", "LP_Bush_01", "fa_03_b", "viragosbokor_01a", "fa_02_c",
                                       "LP_Bush_02", "fa_05_a", "LP_viragosbokor", "fa_04_b", "viragosbokor_02b",
                                       "fa_01_c", "LP_Bush_03", "fa_02_a", "viragosbokor_03", "fa_05_b"};

}  // namespace

std::span<const LayoutGroup> LayoutGroups() { return kGroups; }
std::span<const SceneSpec> Scenes() { return kScenes; }
std::span<const char* const> PlantTypes() { return kPlantTypes; }

}  // namespace scenebuilder
