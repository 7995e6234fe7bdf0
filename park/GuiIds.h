#pragma once
// The element ids of the game's GUI description that more than one part of
// the game (the main object, the park's events, the screens) or its tests
// name: the menus, the game's pages and bars and the buttons on them, the
// screens' windows and the buttons that open them, each named once. A
// screen keeps the ids of the controls only it handles in its own class.
#include <array>
#include <cstdint>

namespace gui_ids {

// The menus before and beside the park.
constexpr int32_t kMainMenu = 10001;
constexpr int32_t kNewGameButton = 10002;
constexpr int32_t kQuitButton = 10003;
constexpr int32_t kOptionsButton = 10004;
constexpr int32_t kLoadSaveButton = 10005;
constexpr int32_t kPauseMenu = 10010;
constexpr int32_t kPauseNewGameButton = 10011;
constexpr int32_t kQuitFromPauseButton = 10012;
constexpr int32_t kPauseOptionsButton = 10013;
constexpr int32_t kPauseLoadSaveButton = 10014;
constexpr int32_t kResumeButton = 10019;
constexpr int32_t kNewGameMenu = 10020;
constexpr int32_t kFreePlayButton = 10025;
constexpr int32_t kTutorialGameButton = 10026;
constexpr int32_t kNewGameBackButton = 10027;
constexpr int32_t kScenarioButton = 10028;
constexpr int32_t kOptionsDoneButton = 10030;

// The game bar and its buttons.
constexpr int32_t kGameBar = 10062;
constexpr int32_t kBookButton = 10067;
constexpr int32_t kFoodMenuButton = 10068;
constexpr int32_t kHelpButton = 10069;
constexpr int32_t kManagementButton = 10070;
constexpr int32_t kMenuButton = 10071;
constexpr int32_t kSelectButton = 10072;
constexpr int32_t kDemolishMenuButton = 10073;
constexpr int32_t kPathMenuButton = 10074;
constexpr int32_t kTutorialButton = 10075;

// The game menu that the game bar's menu button opens.
constexpr int32_t kGameMenu = 10265;
constexpr int32_t kPauseButton = 10266;
constexpr int32_t kMenuOptionsButton = 10267;
constexpr int32_t kMenuBackButton = 10268;

// The save and load page: its buttons, its rows' scroll buttons, the strip
// that names a new save and the text of the game chosen.
constexpr int32_t kSaveLoadPage = 10235;
constexpr int32_t kLoadButton = 10236;
constexpr int32_t kSaveButton = 10237;
constexpr int32_t kSaveLoadBackButton = 10238;
constexpr int32_t kScrollUpButton = 10255;
constexpr int32_t kScrollDownButton = 10258;
// The three rows of saved games that show, top first.
constexpr std::array<int32_t, 3> kSavedGameRows = {10261, 10260, 10259};
constexpr int32_t kSaveNameWindow = 10262;
constexpr int32_t kChosenGameText = 10264;

// The status panel's buttons and its list of waiting park events.
constexpr int32_t kSpeedButton = 10435;
constexpr int32_t kFinanceButton = 10436;
constexpr int32_t kEventList = 10438;

// The path and demolish bars and their tools; the select tool.
constexpr int32_t kPathBar = 10460;
constexpr int32_t kPathButton = 10461;
constexpr int32_t kWidePathButton = 10462;
constexpr int32_t kDemolishBar = 10463;
constexpr int32_t kDemolishButton = 10464;
constexpr int32_t kToolButton = 10465;

// Pages of the game that are not a screen's window, and their buttons.
constexpr int32_t kVisitorPanel = 10132;
constexpr int32_t kVisitorCloseButton = 10135;
// The visitor panel's name, the captions of its age and mood rows and
// their values, and its thought and history boxes.
constexpr int32_t kVisitorNameText = 10134;
constexpr int32_t kVisitorAgeCaption = 10137;
constexpr int32_t kVisitorMoodCaption = 10138;
constexpr int32_t kVisitorFirstMoodCaption = 10139;
constexpr int32_t kVisitorAgeValue = 10140;
constexpr int32_t kVisitorMoodValue = 10141;
constexpr int32_t kVisitorFirstMoodValue = 10142;
constexpr int32_t kVisitorThoughtBox = 10136;
constexpr int32_t kVisitorHistoryBox = 10133;
// The page that a picked staff member's or mascot's job opens.
constexpr int32_t kJobDialogPage = 10394;
// The loading page's marker and the track it moves along.
constexpr int32_t kLoadingMarker = 10257;
constexpr int32_t kLoadingMarkerTrack = 10256;
// The window that shows a ride's film.
constexpr int32_t kVideoWindow = 10342;
constexpr int32_t kHelpPage = 10359;
constexpr int32_t kHelpCloseButton = 10362;
constexpr int32_t kHelpBox = 10361;
constexpr int32_t kTutorialMenu = 10446;
constexpr int32_t kFoodMenuPage = 10123;
constexpr int32_t kBuffetButton = 10124;
constexpr int32_t kRestaurantButton = 10125;
constexpr int32_t kBookBackButton = 10097;

// Labels that only the loading captions: the options page's, the upgrade
// window's and the help page's title.
constexpr int32_t kMusicLabel = 10038;
constexpr int32_t kSoundLabel = 10046;
constexpr int32_t kBrightnessLabel = 10054;
constexpr int32_t kDetailLabel = 10061;
constexpr int32_t kConditionLabel = 10280;
constexpr int32_t kRideSpeedLabel = 10288;
constexpr int32_t kHelpTitle = 10360;

// The staff lists of the park event window, one per staff group: each
// mascot's list is on the page that picking that mascot opens.
constexpr int32_t kFizzledaList = 10397;
constexpr int32_t kFizzwickList = 10403;
constexpr int32_t kCleanerList = 10414;
constexpr int32_t kGardenerList = 10418;
constexpr int32_t kRepairList = 10422;
// The pages that hold those lists.
constexpr int32_t kFizzledaPage = 10396;
constexpr int32_t kFizzwickPage = 10400;
constexpr int32_t kCleanerPage = 10413;
constexpr int32_t kGardenerPage = 10417;
constexpr int32_t kRepairPage = 10421;
// Each list page's send and close buttons.
constexpr int32_t kFizzledaSend = 10398;
constexpr int32_t kFizzledaClose = 10399;
constexpr int32_t kFizzwickSend = 10401;
constexpr int32_t kFizzwickClose = 10402;
constexpr int32_t kCleanerSend = 10415;
constexpr int32_t kCleanerClose = 10416;
constexpr int32_t kGardenerSend = 10419;
constexpr int32_t kGardenerClose = 10420;
constexpr int32_t kRepairSend = 10423;
constexpr int32_t kRepairClose = 10424;
// The park event window's answer buttons: each staff group's portrait and
// the name under it ask that group.
constexpr int32_t kFizzwickPortrait = 10295;
constexpr int32_t kFizzledaPortrait = 10296;
constexpr int32_t kEngineersPortrait = 10297;
constexpr int32_t kCleanersPortrait = 10298;
constexpr int32_t kFizzledaName = 10322;
constexpr int32_t kEngineersName = 10323;
constexpr int32_t kCleanersName = 10324;
constexpr int32_t kFizzwickName = 10325;
// The park event's pop-up page.
constexpr int32_t kEventPopupPage = 10319;

// The message window's pages, one per message kind (0, 1, 2).
constexpr int32_t kMessagePage0 = 10391;
constexpr int32_t kMessagePage1 = 10388;
constexpr int32_t kMessagePage2 = 10385;
// The upgrade window's page about the ride.
constexpr int32_t kUpgradeAboutPage = 10339;

// Windows of the screens, in creation order.
constexpr int32_t kBuildBook = 10076;
constexpr int32_t kBuffet = 10126;
constexpr int32_t kFastFood = 10343;
constexpr int32_t kRestaurant = 10129;
constexpr int32_t kFoodFeltet = 10143;
constexpr int32_t kSummary = 10158;
constexpr int32_t kTicket = 10190;
constexpr int32_t kShop = 10198;
constexpr int32_t kStaff = 10299;
constexpr int32_t kRepairEvent = 10292;
constexpr int32_t kBuilUpg = 10231;
constexpr int32_t kUpgrade = 10269;
constexpr int32_t kSpeed = 10327;
constexpr int32_t kKiosk = 10349;
constexpr int32_t kOptions = 10029;
constexpr int32_t kStatistic = 10363;
constexpr int32_t kHotMeal = 10375;
constexpr int32_t kPickOne = 10410;
constexpr int32_t kPickFive = 10404;
constexpr int32_t kPickFour = 10407;
constexpr int32_t kTutorial = 10425;
constexpr int32_t kStatusPanel = 10433;
constexpr int32_t kScenario = 10108;

// Every page that the hide-all closes, in the order its hides are posted.
constexpr std::array<int32_t, 41> kHideAllPages = {
    kUpgradeAboutPage, kFastFood,     kKiosk,        kHelpPage,     kBuildBook,      kStatistic,
    kFoodMenuPage,     kHotMeal,      kBuffet,       kMessagePage2, kRestaurant,     kMessagePage1,
    kVisitorPanel,     kMessagePage0, kFoodFeltet,   kTicket,       kShop,           kBuilUpg,
    kGameMenu,         kUpgrade,      kRepairEvent,  kStaff,        kEventPopupPage, kSpeed,
    kSummary,          kPickOne,      kPickFive,     kPickFour,     kTutorial,       kCleanerPage,
    kGardenerPage,     kRepairPage,   kFizzledaPage, kFizzwickPage, kScenario,       kPauseMenu,
    kOptions,          kNewGameMenu,  kSaveLoadPage, kPathBar,      kDemolishBar};

// The pages that the food buttons close before they open their own.
constexpr std::array<int32_t, 6> kFoodPages = {kBuffet, kKiosk, kRestaurant, kFastFood, kFoodFeltet, kHotMeal};

}  // namespace gui_ids
