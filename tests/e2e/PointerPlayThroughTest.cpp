// The player's hand in the game's own window, with the X server's pointer
// events (XTest) at the frame rate of the software GL driver, in this
// process: the arrow stands where the pointer is put, at the four corners
// and between them, and where it stands when the game's window opens under
// it, and moves as far as a mouse moves the pointer; a tree held for placing
// stands on the land under the arrow's tip; and the
// tutorial's park-event lesson is played to its end with the pointer,
// its mascot picked where the park draws it and sent to the lesson's event,
// after which a visitor, a cleaner, a gardener, an engineer and the other
// mascot are each picked where they stand, open their own window and are
// sent to an event. A figure is aimed at where its pixels are drawn (on its
// head, its middle or its feet), not where the game's pick would find it.
// Windowed only: the pointer is the X server's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/CIniFile.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/Screenshot.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/os/Window.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/e2e/PointerHand.h"
#include "tests/e2e/XPointer.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using e2e::XPointer;
using namespace e2e::demo_gui;
using Point = VAvazadOvurUrovi::ScreenPoint;

const fs::path kScreenshots = fs::path(HALVENOR_SCREENSHOT_DIR) / "pointer-play-through";
// The park event's pop-up and its event view with the Staff window.
const fs::path kBreakdownShots = fs::path(HALVENOR_SCREENSHOT_DIR) / "breakdowns";

// The frames the window may take to hand the game the server's pointer
// events, and a click's command to be carried out.
constexpr int kPointerFrames = e2e::PointerHand::kPointerFrames;
constexpr int kClickFrames = e2e::PointerHand::kClickFrames;
// The lesson reached before the park-event lesson.
constexpr int32_t kEventLesson = REraduzizTutorialScreen::kEventLesson;
// The most frames the park runs on while the player waits: for the lesson's
// event, for a sent mascot to walk across the park and do its job.
constexpr int kEventWaitFrames = 4 * 60 * 60 * 4;
constexpr int kJobFrames = 60 * 60 * 4;
// While the player aims and clicks, the park's time goes on by a
// millisecond a frame: the figures stand where they were drawn.
constexpr uint32_t kAimFrameMs = 1;

// The pixels above the arrow's tip where the tree's trunk shows, and how
// near the land its foot stands.
// The X server's buttons of the wheel's notches, away from the player and
// towards.
constexpr int kWheelTowards = 4, kWheelBack = 5;
constexpr int kTrunkAboveTip = 4;
constexpr float kGroundTolerance = 0.05f;
// The arrow's image: its tip is its first pixel, its outline dark, its
// body light, this far below and right of the tip.
constexpr int kArrowBodyX = 3, kArrowBodyY = 8;
constexpr int kDarkest = 80, kLightest = 200;

// A figure seen by the player from a few steps away, from one of eight
// sides, and what counts as its pixels on the picture: the pixels that
// change when it is hidden, in a box round where it stands.
constexpr float kViewDistances[] = {8.0f, 5.0f};
constexpr float kViewHeight = 3.0f, kLookHeight = 0.9f;
constexpr int kViewSides = 8;
constexpr int kFigureBoxHalfWidth = 80, kFigureBoxAbove = 220, kFigureBoxBelow = 20;
constexpr int kChangedColour = 60;
constexpr int kLeastFigurePixels = 120;
constexpr int kLeastFigureRows = 24;
// Two figures this near (half a path cell) may cover each other from every
// side.
constexpr float kApartDistance = 2.0f;
// Head, middle and feet as shares of the figure's height on the picture,
// from its top.
constexpr double kHeadShare = 0.12, kMiddleShare = 0.5, kFeetShare = 0.94;

struct Rgb {
  int r, g, b;
};
Rgb Split(uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }
int Difference(uint32_t a, uint32_t b) {
  const Rgb x = Split(a), y = Split(b);
  return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
}

// The kinds of people the player picks, the window each opens and how it is
// sent: the list of that window and its send button, and whether a
// question about the mascot's cost comes first.
struct Kind {
  const char* name;
  int32_t page;
  int32_t list;
  int32_t send;
  bool asks;
};
const Kind kVisitor{"visitor", kVisitorPanel, 0, kVisitorCloseButton, false};
const Kind kCleaner{"cleaner", kCleanerPage, 10414, kCleanerSend, false};
const Kind kGardener{"gardener", kGardenerPage, 10418, kGardenerSend, false};
const Kind kEngineer{"engineer", kRepairPage, 10422, kRepairSend, false};
const Kind kFizzwick{"Fizzwick", kFizzwickPage, 10403, kFizzwickSend, true};
const Kind kFizzleda{"Fizzleda", kFizzledaPage, 10397, kFizzledaSend, true};
constexpr int32_t kFizzwickId = 3, kFizzledaId = 2;

class WindowedPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(park.Error(), "");
    park.DrawAsOnASlowMachine();
    CIniFile settings;
    settings.SetPath((fs::path(park.Folder()) / "guifiles" / "Options.ini").string().c_str());
    settings.WriteString(CIniFile::kActualLearnLevel.section, CIniFile::kActualLearnLevel.key,
                         EngineString(std::to_string(kEventLesson).c_str()));
    ASSERT_NO_FATAL_FAILURE(StartGame());
  }
  // The game started in its window, the pointer left where it stands.
  void StartGame() {
    session = std::make_unique<GameSession>(plat::WindowBackend::Live, park.Folder());
    if (!session->Started() || !session->live) GTEST_SKIP() << "no display";
    plat::KeepRendererLoaded();
    // The game hides the system pointer, as its entry function does: the
    // arrow is the one the player sees.
    plat::ShowCursor(false);
    ASSERT_TRUE(session->Load(true));
    hand = std::make_unique<e2e::PointerHand>(*session);
    ASSERT_TRUE(hand->Ready()) << "the X server's pointer does not drive the window at the picture's size";
    ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(*session));
  }
  void TearDown() override {
    hand.reset();
    session.reset();
  }

  VAvazadOvurUrovi& Game() { return *session->game; }
  Point Cursor() { return hand->Cursor(); }
  static bool Same(Point a, Point b) { return a.x == b.x && a.y == b.y; }
  static std::string Text(Point at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

  // The player's hand: the pointer put on a point, a click there, on an
  // element's middle or on a list's row, each with the frames until it has
  // done what it should.
  bool ArrowTo(Point at) { return hand->ArrowTo(at); }
  bool ClickAt(Point at, int button, const std::function<bool()>& done) { return hand->ClickAt(at, button, done); }
  bool ClickElement(int32_t id, const std::function<bool()>& done) { return hand->ClickElement(id, done); }
  bool ClickOpens(int32_t id, int32_t page) { return hand->ClickOpens(id, page); }
  bool ClickCloses(int32_t id, int32_t page) { return hand->ClickCloses(id, page); }
  bool ClickRow(int32_t id, int32_t row) { return hand->ClickRow(id, row); }

  // The arrow's tip, dark, on the point and its light body below and right
  // of it, where the picture has room for it.
  void ExpectArrowDrawnAt(const std::vector<uint32_t>& drawn, Point at) {
    const Rgb tip = Split(At(drawn, at.x, at.y));
    EXPECT_LT(std::max({tip.r, tip.g, tip.b}), kDarkest) << "the arrow's tip is not drawn at " << Text(at);
    if (at.x + kArrowBodyX >= Game().ScreenWidth() || at.y + kArrowBodyY >= Game().ScreenHeight()) return;
    const Rgb body = Split(At(drawn, at.x + kArrowBodyX, at.y + kArrowBodyY));
    EXPECT_GT(std::min({body.r, body.g, body.b}), kLightest) << "the arrow's body is not drawn at " << Text(at);
  }
  std::vector<uint32_t> Capture() {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(plat::CaptureBackBuffer(*g_device->GetDevice(), width, height, pixels));
    return pixels;
  }
  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[size_t(y) * size_t(Game().ScreenWidth()) + size_t(x)];
  }
  void Picture(const std::string& name, const fs::path& folder = kScreenshots) {
    ASSERT_TRUE(session->Frame());
    EXPECT_TRUE(session->SaveScreenshot(folder, name)) << name;
  }
  // The share of the rectangle's pixels that are the same in both pictures.
  double SameShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int32_t left, int32_t top,
                   int32_t right, int32_t bottom) {
    size_t same = 0, all = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, Game().ScreenHeight()); ++y) {
      for (int32_t x = std::max(left, 0); x < std::min(right, Game().ScreenWidth()); ++x) {
        same += (At(a, x, y) & 0xFFFFFF) == (At(b, x, y) & 0xFFFFFF) ? 1 : 0;
        ++all;
      }
    }
    return all ? double(same) / double(all) : 0.0;
  }
  // The lesson of the settings, the park-event lesson, read and closed to
  // play; with pictures of the menu and the pages when asked.
  void PlayTheEventLesson(bool pictures) {
    ASSERT_TRUE(ClickOpens(kNewGameButton, kNewGameMenu));
    ASSERT_TRUE(ClickOpens(kTutorialGameButton, kTutorialMenu));
    REraduzizTutorialScreen& tutorial = *Game().tutorialScreen;
    ASSERT_EQ(tutorial.lesson, kEventLesson);
    if (pictures) {
      ASSERT_NO_FATAL_FAILURE(Picture("lesson_menu"));
    }
    ASSERT_TRUE(ClickElement(REraduzizTutorialScreen::kContinue,
                             [&] { return session->Shown(kTutorial) && !session->Shown(kTutorialMenu); }));
    for (int32_t page = 0; page < 2; ++page) {
      if (pictures) {
        ASSERT_NO_FATAL_FAILURE(Picture("lesson_5_page_" + std::to_string(page + 1)));
      }
      ASSERT_TRUE(ClickElement(REraduzizTutorialScreen::kNext, [&] { return tutorial.page == page + 1; }));
    }
    if (pictures) {
      ASSERT_NO_FATAL_FAILURE(Picture("lesson_5_page_3"));
    }
    ASSERT_TRUE(ClickCloses(REraduzizTutorialScreen::kClose, kTutorial));
    EXPECT_EQ(tutorial.eventAllowed, 1);
  }
  // The park plays on, undrawn, until the test holds.
  bool PlayUntil(const std::function<bool()>& done, int frames) {
    session->drawing = false;
    const bool held = session->RunUntil(done, frames, GameSession::kLongestFrameMs);
    session->drawing = true;
    return held;
  }
  std::string BoxText(int32_t id) {
    const auto* box = dynamic_cast<const CGuiTextBox*>(Game().FindElement(id));
    std::string text;
    if (box) {
      for (const EngineString& line : box->GetLines()) text += line.Std() + " ";
    }
    return text;
  }

  // Where the player clicks a figure: on its head, its middle and its feet
  // as the picture shows them.
  struct Aim {
    Point head, middle, feet;
  };
  // False when the figure shows from no side clear of others and of the
  // GUI; a pixel of the figure that the game's pick misses is a failure.
  bool AimAt(REraduzizVisitor& figure, const char* who, Aim* aim);
  // A figure picked as the player picks it: the game bar's Select, then a
  // right click on the point; its window opens.
  void Pick(REraduzizVisitor& figure, const Kind& kind, Point at, const std::string& picture);
  // The event in the window's list sent to, with the window's send button.
  void Send(REraduzizVisitor& figure, const Kind& kind, ParkEvent& event);
  // An event of the solution opened on an object of the park that has one
  // and none running, as a saved game's opens again: without its pop-up.
  ParkEvent* OpenEventFor(const char* solution);

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<e2e::PointerHand> hand;
};

bool WindowedPointer::AimAt(REraduzizVisitor& figure, const char* who, Aim* found) {
  const plat::Vec3 feet = figure.GetPosition();
  const plat::Vec3 look{feet.x, feet.y + kLookHeight, feet.z};
  const int width = Game().ScreenWidth(), height = Game().ScreenHeight();
  std::string seen;
  for (int view = 0; view < kViewSides * int(std::size(kViewDistances)); ++view) {
    const float distance = kViewDistances[size_t(view / kViewSides)];
    const float angle = 2.0f * plat::kPi * float(view % kViewSides) / float(kViewSides);
    const plat::Vec3 eye{feet.x + std::sin(angle) * distance, feet.y + kViewHeight,
                         feet.z - std::cos(angle) * distance};
    GameSession::Look(eye, look);
    if (!session->Frame()) break;
    // The park drawn twice at one moment, with the figure and without it;
    // the park's people do not live the moment it is hidden.
    Game().Frame(0.0f);
    const std::vector<uint32_t> shown = Capture();
    figure.SetHidden();
    Game().Frame(0.0f);
    const std::vector<uint32_t> hidden = Capture();
    figure.SetVisible();
    const Point base = session->ScreenPointOf(feet);
    // The figure's pixels, row by row.
    std::vector<std::vector<int>> rows(static_cast<size_t>(height));
    int count = 0, top = height, bottom = -1;
    for (int y = std::max(0, base.y - kFigureBoxAbove); y < std::min(height, base.y + kFigureBoxBelow); ++y) {
      for (int x = std::max(0, base.x - kFigureBoxHalfWidth); x < std::min(width, base.x + kFigureBoxHalfWidth);
           ++x) {
        if (Difference(At(shown, x, y), At(hidden, x, y)) <= kChangedColour) continue;
        rows[size_t(y)].push_back(x);
        ++count;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    seen += " " + std::to_string(count) + " pixels, rows " + std::to_string(top) + ".." + std::to_string(bottom);
    if (count < kLeastFigurePixels || bottom - top < kLeastFigureRows) continue;
    // The middle pixel of the figure's row at the share of its height (the
    // nearest row that has some).
    const auto pointAt = [&](double share) {
      int y = top + int((bottom - top) * share);
      for (int step = 0; rows[size_t(y)].empty() && step < bottom - top; ++step) y += share < 0.5 ? 1 : -1;
      std::vector<int>& xs = rows[size_t(y)];
      std::nth_element(xs.begin(), xs.begin() + long(xs.size() / 2), xs.end());
      return Point{xs[xs.size() / 2], y};
    };
    const Aim aim{pointAt(kHeadShare), pointAt(kMiddleShare), pointAt(kFeetShare)};
    // The game's pick finds the figure at each of the points, as drawn; a
    // side where another figure stands in front, or the GUI lies over a
    // point, is not one the player would click from.
    bool clear = true;
    for (const Point at : {aim.head, aim.middle, aim.feet}) {
      const REraduzizVisitor* hit = Game().HitTestCharacters(at.x, at.y);
      EXPECT_TRUE(hit != nullptr || session->OverGui(at))
          << "the " << who << "'s pixel at " << Text(at) << " (rows " << top << ".." << bottom << ") picks nobody";
      if (hit == &figure && !session->OverGui(at)) continue;
      clear = false;
      seen += " (at " + Text(at) + (session->OverGui(at) ? " the GUI" : "") + " the pick found " +
              std::to_string(hit ? hit->GetId() : -1) + ")";
    }
    if (HasFailure()) return false;
    if (clear) {
      *found = aim;
      return true;
    }
  }
  std::fprintf(stderr, "the %s shows from no side as a figure to click:%s\n", who, seen.c_str());
  return false;
}

void WindowedPointer::Pick(REraduzizVisitor& figure, const Kind& kind, Point at, const std::string& picture) {
  ASSERT_TRUE(ClickElement(kSelectButton, [&] { return Game().buildToolMode == VAvazadOvurUrovi::kPickCharacterMode; }))
      << "the Select button";
  ASSERT_TRUE(ClickAt(at, XPointer::kRightButton, [&] { return session->Shown(kind.page); }))
      << "the " << kind.name << "'s window after a right click at " << Text(at) << " (the arrow at " << Text(Cursor())
      << "); picked " << (Game().pickedCharacter ? Game().pickedCharacter->GetId() : -1);
  EXPECT_EQ(Game().pickedCharacter, &figure) << kind.name;
  Picture(picture);
}

void WindowedPointer::Send(REraduzizVisitor& figure, const Kind& kind, ParkEvent& event) {
  REraduzizEventClass& events = *Game().parkEvents;
  const auto at = std::find(events.openEvents.begin(), events.openEvents.end(), &event);
  ASSERT_NE(at, events.openEvents.end()) << "the event waits";
  auto* list = dynamic_cast<CGuiGrid*>(Game().FindElement(kind.list));
  ASSERT_NE(list, nullptr);
  int32_t row = -1;
  for (int32_t n = 0; n < list->GetTotalRows(); ++n) {
    const GridCell* cell = list->FindCell(0, n);
    if (cell && cell->data == int32_t(at - events.openEvents.begin())) row = n;
  }
  ASSERT_GE(row, 0) << "the event in the " << kind.name << "'s list";
  ASSERT_TRUE(ClickRow(kind.list, row)) << kind.name << " row " << row;
  if (kind.asks) {
    ASSERT_TRUE(ClickOpens(kind.send, kNoticePage)) << "the question about the mascot's cost";
    ASSERT_TRUE(ClickCloses(kNoticeCloseButton, kNoticePage));
  } else {
    ASSERT_TRUE(ClickCloses(kind.send, kind.page));
  }
  EXPECT_EQ(event.assigned, 1) << kind.name;
  EXPECT_EQ(figure.GetJobEvent(), &event) << "the " << kind.name << " was not sent";
  EXPECT_EQ(Game().modalScreenOpen, 0);
}

ParkEvent* WindowedPointer::OpenEventFor(const char* solution) {
  for (CAttraction* object : Game().placedObjects.Objects()) {
    if (object->eventRunning) continue;
    for (ParkEvent* event : object->events) {
      if (event && event->solution == solution && Game().parkEvents->ReopenEvent(*event, *object)) return event;
    }
  }
  ADD_FAILURE() << "no object of the park has a " << solution << " event";
  return nullptr;
}

}  // namespace

// The pointer put on the four corners of the window and ten points between
// them puts the arrow's tip there in the first frame that hears of it,
// wherever it stood before: no drift, no steps on the way. A mouse moves
// it as far as it moves the pointer, and the window keeps the pointer at
// its edge.
TEST_F(WindowedPointer, TheArrowStandsWhereThePointerIsPut) {
  const int w = Game().ScreenWidth(), h = Game().ScreenHeight();
  const Point points[] = {{0, 0},         {w - 1, 0},         {0, h - 1},          {w - 1, h - 1},
                          {w / 2, h / 2}, {1, h / 2},         {w - 2, h / 3},      {w / 3, 1},
                          {2 * w / 3, h - 2}, {w / 4, h / 4}, {3 * w / 4, 3 * h / 4}, {w / 5, 4 * h / 5},
                          {4 * w / 5, h / 5}, {w / 2 + 1, h / 2 - 1}};
  Point before = Cursor();
  std::vector<uint32_t> elsewhere = Capture();
  for (const Point at : points) {
    SCOPED_TRACE("the pointer at " + Text(at) + ", from " + Text(before));
    hand->Pointer().MoveTo(at.x, at.y);
    ASSERT_TRUE(session->RunUntil([&] { return !Same(Cursor(), before); }, kPointerFrames)) << "the arrow stayed";
    EXPECT_TRUE(Same(Cursor(), at)) << "the arrow stood at " << Text(Cursor()) << " in its first frame";
    ASSERT_TRUE(session->Frame());
    EXPECT_TRUE(Same(Cursor(), at)) << "the arrow went on to " << Text(Cursor());
    const std::vector<uint32_t> drawn = Capture();
    ExpectArrowDrawnAt(drawn, at);
    EXPECT_GT(Difference(At(drawn, at.x, at.y), At(elsewhere, at.x, at.y)), 0) << "the picture there did not change";
    before = at;
    elsewhere = drawn;
  }
  ASSERT_NO_FATAL_FAILURE(Picture("arrow_in_the_last_point"));

  // The mouse's way: the arrow goes as far as the pointer, also the 200
  // pixels that once did nothing, and stops at the window's edge.
  struct Way {
    Point from;
    int dx, dy;
    Point to;
  };
  const Way ways[] = {{{100, h / 2}, 200, 0, {300, h / 2}},
                      {{w / 2, h - 100}, -50, -150, {w / 2 - 50, h - 250}},
                      {{w - 50, 100}, 200, 0, {w - 1, 100}}};
  for (const Way& way : ways) {
    SCOPED_TRACE("the mouse from " + Text(way.from));
    ASSERT_TRUE(ArrowTo(way.from));
    hand->Pointer().MoveBy(way.dx, way.dy);
    EXPECT_TRUE(session->RunUntil([&] { return Same(Cursor(), way.to); }, kPointerFrames))
        << "the arrow stood at " << Text(Cursor()) << " for " << Text(way.to);
    int x = 0, y = 0;
    ASSERT_TRUE(hand->Pointer().Where(&x, &y));
    EXPECT_TRUE(Same(Cursor(), {x, y})) << "the server's pointer at " << Text({x, y});
  }
}

// The game's window opens under a pointer that stays still: from the first
// frames of the game, before the pointer moves, the arrow stands where the
// pointer stands, not in the middle of the picture, nor where the pointer
// stood in the window before the window took its size and place.
TEST_F(WindowedPointer, TheArrowStandsAtThePointerBeforeItFirstMoves) {
  const Point at{Game().ScreenWidth() / 5, 4 * Game().ScreenHeight() / 5};
  int left = 0, top = 0;
  ASSERT_TRUE(hand->Pointer().WindowOrigin(&left, &top));
  // The game ends, its window goes, and the pointer is put where the next
  // window's point will show; the next game opens the same window.
  const std::unique_ptr<XPointer> kept = hand->ReleasePointer();
  hand.reset();
  session.reset();
  kept->MoveToOnScreen(left + at.x, top + at.y);
  ASSERT_NO_FATAL_FAILURE(StartGame());
  int x = 0, y = 0;
  ASSERT_TRUE(hand->Pointer().Where(&x, &y));
  ASSERT_TRUE(Same({x, y}, at)) << "the pointer stands at " << Text({x, y}) << " in the new window";
  EXPECT_TRUE(Same(Cursor(), at)) << "the arrow stands at " << Text(Cursor());
  ASSERT_TRUE(session->Frame());
  ExpectArrowDrawnAt(Capture(), at);
  ASSERT_NO_FATAL_FAILURE(Picture("arrow_before_the_pointer_moves"));
}

// The park-event lesson with the pointer: its pages, the event's pop-up,
// the status panel's list, the event window's staff cards and the answer;
// the lesson's mascot picked and sent, whose job ends the lesson. Then, the
// tutorial done, a visitor, a cleaner, a gardener, an engineer and the other
// mascot, each picked on its head, middle or feet, where it stands apart
// from the others, and sent to an event.
TEST_F(WindowedPointer, EachKindOfFigureIsPickedWhereItStandsAndTheEventLessonEnds) {
  VAvazadOvurUrovi& game = Game();
  ASSERT_NO_FATAL_FAILURE(PlayTheEventLesson(true));
  REraduzizTutorialScreen& tutorial = *game.tutorialScreen;

  // The park plays on, undrawn, until the lesson's event shows its pop-up.
  ASSERT_TRUE(PlayUntil([&] { return session->Shown(REraduzizEventClass::kPopupPage); }, kEventWaitFrames))
      << "no event by " << game.gameHour << ":" << game.gameMinute;
  ASSERT_EQ(game.parkEvents->openEvents.size(), 1u);
  ParkEvent& lessonEvent = *game.parkEvents->openEvents.front();
  ASSERT_NO_FATAL_FAILURE(Picture("lesson_event_popup"));
  ASSERT_TRUE(ClickCloses(REraduzizEventClass::kPopupCloseButton, REraduzizEventClass::kPopupPage));
  ASSERT_TRUE(ClickRow(kEventList, 0));
  ASSERT_TRUE(session->RunUntil([&] { return session->Shown(kRepairEvent); }, kClickFrames));
  ASSERT_NO_FATAL_FAILURE(Picture("event_window"));
  const bool fizzwick = lessonEvent.solution == "FIZZWICK";
  ASSERT_TRUE(fizzwick || lessonEvent.solution == "FIZZLEDA") << lessonEvent.solution.Std();
  ASSERT_TRUE(ClickOpens(fizzwick ? kFizzwickPortrait : kFizzledaPortrait, kNoticePage));
  EXPECT_NE(BoxText(kNoticeText).find(fizzwick ? "Fizzwick" : "Fizzleda"), std::string::npos) << BoxText(kNoticeText);
  ASSERT_NO_FATAL_FAILURE(Picture("event_answer"));
  ASSERT_TRUE(ClickCloses(kNoticeCloseButton, kNoticePage));

  // The lesson's mascot picked where it stands and sent.
  CPorvikAiClass& manager = *game.GetAiManager();
  const Kind& lessonKind = fizzwick ? kFizzwick : kFizzleda;
  REraduzizVisitor* lessonMascot = manager.FindCharacterById(fizzwick ? kFizzwickId : kFizzledaId);
  ASSERT_NE(lessonMascot, nullptr);
  ASSERT_TRUE(session->RunUntil([&] { return lessonMascot->IsVisible(); }, kJobFrames))
      << "the mascot never came out";
  session->frameMs = kAimFrameMs;
  Aim lessonAim;
  ASSERT_TRUE(AimAt(*lessonMascot, lessonKind.name, &lessonAim));
  ASSERT_NO_FATAL_FAILURE(Pick(*lessonMascot, lessonKind, lessonAim.middle, std::string("picked_") + lessonKind.name));
  ASSERT_NO_FATAL_FAILURE(Send(*lessonMascot, lessonKind, lessonEvent));
  session->frameMs = GameSession::kFrameMs;

  // Its job ends the lesson; the two messages lead back to the lesson menu,
  // which marks the lesson done, and its way on ends the tutorial.
  ASSERT_TRUE(session->RunUntil([&] { return tutorial.lessonDone[kEventLesson] != 0; }, kJobFrames,
                                GameSession::kLongestFrameMs))
      << "the mascot's job did not end, in state " << lessonMascot->GetActivityState();
  ASSERT_TRUE(session->RunUntil([&] { return session->Shown(kNoticePage); }, kClickFrames));
  ASSERT_NO_FATAL_FAILURE(Picture("lesson_5_done"));
  ASSERT_TRUE(ClickElement(kNoticeCloseButton, [&] { return BoxText(kNoticeText).find("last lesson") != std::string::npos; }));
  ASSERT_TRUE(ClickOpens(kNoticeCloseButton, kTutorialMenu));
  EXPECT_EQ(tutorial.lessonButtons[kEventLesson]->forcedState, 2) << "the lesson's mark";
  ASSERT_NO_FATAL_FAILURE(Picture("lesson_menu_all_done"));
  ASSERT_TRUE(ClickCloses(REraduzizTutorialScreen::kContinue, kTutorialMenu));
  EXPECT_EQ(game.tutorialMode, 0);

  // Staff for the park: a cleaner, a gardener and an engineer.
  ASSERT_TRUE(ClickOpens(kManagementButton, kStaff));
  REraduzizStaffScreen& staff = *game.staffScreen;
  for (int entry : {REraduzizStaffScreen::kCleaners, REraduzizStaffScreen::kGardeners, REraduzizStaffScreen::kEngineers}) {
    ASSERT_TRUE(ClickElement(REraduzizStaffScreen::kPlusIds[size_t(entry)],
                             [&] { return staff.entries[size_t(entry)].pending == 1; }))
        << "hire " << entry;
  }
  const size_t staffBefore = game.placedCharacters.size();
  ASSERT_TRUE(ClickElement(REraduzizStaffScreen::kCommitId,
                           [&] { return game.placedCharacters.size() == staffBefore + 3; }));
  ASSERT_TRUE(ClickCloses(REraduzizSummaryScreen::kCloseId, kSummary));
  ASSERT_TRUE(session->RunUntil([&] { return game.modalScreenOpen == 0; }, kClickFrames));

  // An event for each of them, and one for the other mascot, which costs
  // the park points.
  game.points = 1000;
  // The people of a kind out in the park, by their ids.
  const auto outInThePark = [&](int32_t first, int32_t last) {
    std::vector<REraduzizVisitor*> found;
    for (int32_t n = 0; n < manager.GetCharacterCount(); ++n) {
      REraduzizVisitor* character = manager.GetCharacter(n);
      if (character && character->IsVisible() && character->GetId() >= first && character->GetId() <= last) {
        found.push_back(character);
      }
    }
    return found;
  };
  const Kind& otherKind = fizzwick ? kFizzleda : kFizzwick;
  const int32_t otherMascot = fizzwick ? kFizzledaId : kFizzwickId;
  ASSERT_TRUE(session->RunUntil([&] { return !outInThePark(otherMascot, otherMascot).empty(); }, kJobFrames))
      << "the other mascot never came out";
  // Nobody else stands within the distance: staff hired at one go may start
  // at one place, and two figures on one spot are one figure to the eye.
  const auto standsApart = [&](const REraduzizVisitor& one) {
    for (int32_t n = 0; n < manager.GetCharacterCount(); ++n) {
      const REraduzizVisitor* other = manager.GetCharacter(n);
      if (!other || other == &one || !other->IsVisible()) continue;
      const plat::Vec3 a = one.GetPosition(), b = other->GetPosition();
      if (std::hypot(a.x - b.x, a.z - b.z) < kApartDistance) return false;
    }
    return true;
  };
  struct Figure {
    const Kind* kind;
    int32_t firstId, lastId;
    ParkEvent* event;
  };
  const std::vector<Figure> figures = {
      {&kVisitor, CPorvikAiClass::kFirstVisitorId, CPorvikAiClass::kMaxNextId, nullptr},
      {&kCleaner, 1000, 1999, OpenEventFor("CLEANER")},
      {&kGardener, 2000, 2999, OpenEventFor("GARDENER")},
      {&kEngineer, 3000, 3999, OpenEventFor("REPAIR")},
      {&otherKind, otherMascot, otherMascot, OpenEventFor(fizzwick ? "FIZZLEDA" : "FIZZWICK")},
  };
  ASSERT_FALSE(HasFailure());
  session->frameMs = kAimFrameMs;
  int turn = 0;
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.kind->name);
    // The player waits, the park running on, until one of the kind stands
    // apart from everybody else.
    const auto oneApart = [&] {
      const std::vector<REraduzizVisitor*> out = outInThePark(f.firstId, f.lastId);
      return std::any_of(out.begin(), out.end(), [&](const REraduzizVisitor* one) { return standsApart(*one); });
    };
    if (!oneApart()) {
      session->drawing = false;
      const bool apart = session->RunUntil(oneApart, kJobFrames, GameSession::kFrameMs);
      session->drawing = true;
      ASSERT_TRUE(apart) << "no " << f.kind->name << " stood apart from the others";
      ASSERT_EQ(game.modalScreenOpen, 0) << "a window opened while the player waited";
    }
    // The first of those that shows clear of the others.
    REraduzizVisitor* figure = nullptr;
    Aim aim;
    const std::vector<REraduzizVisitor*> candidates = outInThePark(f.firstId, f.lastId);
    for (REraduzizVisitor* candidate : candidates) {
      if (!standsApart(*candidate)) continue;
      if (AimAt(*candidate, f.kind->name, &aim)) {
        figure = candidate;
        break;
      }
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_NE(figure, nullptr) << "no " << f.kind->name << " of " << candidates.size() << " shows clear in the park";
    // Each figure on another part: head, middle, feet in turn.
    const Point at = turn % 3 == 0 ? aim.head : turn % 3 == 1 ? aim.middle : aim.feet;
    ++turn;
    ASSERT_NO_FATAL_FAILURE(Pick(*figure, *f.kind, at, std::string("picked_") + f.kind->name));
    if (f.kind == &kVisitor) {
      const auto* name = dynamic_cast<const CGuiStaticText*>(game.FindElement(kVisitorNameText));
      ASSERT_NE(name, nullptr);
      EXPECT_FALSE(name->GetText().Std().empty()) << "the visitor's name";
      ASSERT_TRUE(ClickCloses(kVisitorCloseButton, kVisitorPanel));
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(Send(*figure, *f.kind, *f.event));
  }
}

// A tree taken from the build book stands, while it is held for placing,
// with its trunk's foot on the land under the arrow's tip, wherever the
// pointer is put: its point is on the ground that is drawn, and the bark
// shows right above the tip where the land showed before. It stays there
// when the wheel moves the view.
TEST_F(WindowedPointer, ATreeInTheHandStandsUnderTheArrow) {
  VAvazadOvurUrovi& game = Game();
  game.firstVisitorsNoticeGiven = 1;  // its notice would cover the land
  ASSERT_TRUE(ClickOpens(kNewGameButton, kNewGameMenu));
  ASSERT_TRUE(ClickElement(kFreePlayButton, [&] { return game.playMode == 1 && session->Shown(kGameBar); }));
  // Points of open land in the park's first view, near and far, left and
  // right of the entrance's avenue.
  const Point points[] = {{100, 470}, {420, 520}, {660, 440}, {200, 390}, {560, 360}};
  // The park stands still while the player aims.
  session->frameMs = kAimFrameMs;
  std::vector<std::vector<uint32_t>> land;
  for (const Point at : points) {
    ASSERT_TRUE(ArrowTo(at));
    ASSERT_TRUE(session->Frame());
    land.push_back(Capture());
  }
  ASSERT_TRUE(ClickOpens(kBookButton, kBuildBook));
  ASSERT_TRUE(ClickElement(kGeneralBuildingsTab, [&] {
    return game.buildBook->currentRealm == REraduzizBuildBook::kRealmCount - 1;
  }));
  ASSERT_TRUE(ClickElement(kTreeBuyButton, [&] { return game.placingItem == 1; }));
  const CAttraction& tree = *game.placementPreview;
  ASSERT_EQ(tree.id, kTreeItem);
  ASSERT_TRUE(session->RunUntil([&] { return !session->Shown(kBuildBook); }, kClickFrames));
  for (size_t n = 0; n < std::size(points); ++n) {
    const Point at = points[n];
    SCOPED_TRACE("the arrow at " + Text(at));
    ASSERT_TRUE(ArrowTo(at));
    ASSERT_TRUE(session->Frame());
    const plat::Vec3 foot = tree.GetPositionStruct();
    EXPECT_NEAR(foot.y, game.terrain->GetHeight(foot), kGroundTolerance) << "the tree does not stand on the land";
    const Point shown = session->ScreenPointOf(foot);
    EXPECT_LE(std::abs(shown.x - at.x), 1) << "its foot shows at " << Text(shown);
    EXPECT_LE(std::abs(shown.y - at.y), 1) << "its foot shows at " << Text(shown);
    const std::vector<uint32_t> held = Capture();
    const Point above{at.x, at.y - kTrunkAboveTip};
    const Rgb bark = Split(At(held, above.x, above.y)), before = Split(At(land[n], above.x, above.y));
    EXPECT_GT(Difference(At(held, above.x, above.y), At(land[n], above.x, above.y)), kChangedColour) << "nothing of the tree shows right above the tip";
    EXPECT_TRUE(bark.r > bark.g && bark.g > bark.b) << "not bark above the tip: " << bark.r << "," << bark.g << ","
                                                    << bark.b << " (the land: " << before.r << "," << before.g << ","
                                                    << before.b << ")";
  }
  // The wheel turned a notch towards the park and back, the mouse still:
  // the view moves under the arrow, and the tree with it.
  const Point at = points[std::size(points) - 1];
  for (const int button : {kWheelTowards, kWheelBack}) {
    SCOPED_TRACE(button == kWheelTowards ? "zoomed in" : "zoomed out again");
    const float height = g_camera->position.y;
    hand->Pointer().Click(button);
    ASSERT_TRUE(session->RunUntil([&] { return g_camera->position.y != height; }, kClickFrames)) << "no zoom";
    ASSERT_TRUE(session->Frame());
    const Point shown = session->ScreenPointOf(tree.GetPositionStruct());
    EXPECT_LE(std::abs(shown.x - at.x), 1) << "its foot shows at " << Text(shown);
    EXPECT_LE(std::abs(shown.y - at.y), 1) << "its foot shows at " << Text(shown);
  }
  ASSERT_NO_FATAL_FAILURE(Picture("tree_in_the_hand"));
}

// The park-event lesson with the Staff window, as a player meets it: Manage
// pressed while the event's view shows, the Staff window open when the
// event's pop-up arrives; Manage pressed again over the pop-up, which the
// Staff window hides, and the Staff window closed with its Back. The pop-up
// shows again; its own Close closes it, and neither it nor the event view
// stays on the screen: the picture there is the park's again.
TEST_F(WindowedPointer, AnEventsPopUpComesBackAfterTheStaffWindowAndItsCloseLeavesNothing) {
  VAvazadOvurUrovi& game = Game();
  ASSERT_NO_FATAL_FAILURE(PlayTheEventLesson(false));
  ASSERT_TRUE(PlayUntil([&] { return session->Shown(kJobDialogPage); }, kEventWaitFrames))
      << "no event by " << game.gameHour << ":" << game.gameMinute;
  ASSERT_NO_FATAL_FAILURE(Picture("event-box-0-the-event-begins", kBreakdownShots));
  ASSERT_TRUE(game.parkEvents->openEvents.empty()) << "the event arrived before the player could press Manage";
  // The event view as the park draws it.
  const CGuiElement* view = game.FindElement(kJobDialogPage);
  ASSERT_NE(view, nullptr);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  view->GetRect(left, top, right, bottom);
  ASSERT_TRUE(session->Frame());
  const std::vector<uint32_t> withView = Capture();
  ASSERT_TRUE(ClickOpens(kManagementButton, kStaff));
  ASSERT_NO_FATAL_FAILURE(Picture("event-box-1-staff-opened-while-the-event-runs", kBreakdownShots));

  // The pop-up arrives while the Staff window is open, and shows at once.
  ASSERT_TRUE(PlayUntil([&] { return !game.parkEvents->openEvents.empty(); }, kEventWaitFrames));
  ASSERT_TRUE(session->RunUntil([&] { return session->Shown(REraduzizEventClass::kPopupPage); }, kClickFrames));
  EXPECT_FALSE(session->Shown(kStaff));
  ASSERT_NO_FATAL_FAILURE(Picture("event-box-2-popup-arrived", kBreakdownShots));

  // Manage pressed over the pop-up: the Staff window hides it, and the
  // event view goes with it; the Staff window's Back brings both back.
  ASSERT_TRUE(ClickOpens(kManagementButton, kStaff));
  ASSERT_TRUE(session->RunUntil([&] { return !session->Shown(REraduzizEventClass::kPopupPage); }, kClickFrames));
  ASSERT_TRUE(session->RunUntil([&] { return !session->Shown(kJobDialogPage); }, kClickFrames));
  EXPECT_EQ(game.parkEvents->eventBusy, 1);
  ASSERT_NO_FATAL_FAILURE(Picture("event-box-3-staff-over-the-popup", kBreakdownShots));
  ASSERT_TRUE(ClickCloses(REraduzizSummaryScreen::kCloseId, kSummary));
  ASSERT_TRUE(session->RunUntil([&] { return session->Shown(REraduzizEventClass::kPopupPage); }, kClickFrames))
      << "the pop-up did not come back";
  EXPECT_TRUE(session->Shown(kJobDialogPage));
  ASSERT_NO_FATAL_FAILURE(Picture("event-box-4-popup-back", kBreakdownShots));

  // Its own Close: nothing stays.
  ASSERT_TRUE(ClickCloses(REraduzizEventClass::kPopupCloseButton, REraduzizEventClass::kPopupPage));
  ASSERT_TRUE(session->RunUntil([&] { return !session->Shown(kJobDialogPage); }, kClickFrames))
      << "the event view stayed";
  EXPECT_EQ(game.modalScreenOpen, 0);
  EXPECT_EQ(game.parkEvents->eventBusy, 0);
  ASSERT_NO_FATAL_FAILURE(Picture("event-box-5-popup-closed", kBreakdownShots));
  const Point middle{(left + right) / 2, (top + bottom) / 2};
  EXPECT_FALSE(session->OverGui(middle)) << "a page still lies where the event view stood";
  EXPECT_LT(SameShare(withView, Capture(), left, top, right, bottom), 0.5) << "the event view is still drawn";
  ASSERT_EQ(game.parkEvents->openEvents.size(), 1u) << "the event waits for its solver in the list";
}
