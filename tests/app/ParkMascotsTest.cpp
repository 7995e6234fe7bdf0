// The park characters over the demo park's scenes as the game starts them:
// in a new game, in the tutorial's park-event lesson and in the park it
// leaves, and in each scenario, the two mascots that the park events ask
// for come out and walk among the visitors from the first game minutes, so
// that an event that asks for one finds it in the park.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/app/HeadlessGameFixture.h"

namespace {

using namespace headlessgame;

// The mascots, Fizzleda and Fizzwick.
constexpr int32_t kMascotIds[] = {2, 3};
// The frames in which they come out (a few game minutes at the fastest
// speed), and those in which they are seen to walk.
constexpr int kComeOutFrames = 100;
constexpr int kWalkFrames = 300;
// A mascot walks once it has gone this far from where it came out.
constexpr float kWalked = 1.0f;
constexpr int32_t kNoLesson = -1;
constexpr int32_t kNoScenario = -1;

class ParkMascotsTest : public StartedParkFixture {
 protected:
  ParkMascotsTest() : StartedParkFixture(kWidth, kHeight, kSeed) {}

  CPorvikAiClass& Manager() { return *game->GetAiManager(); }

  // The main loop's frames at the fastest speed until the test holds.
  bool PlayUntil(const std::function<bool()>& done, int frames) {
    game->playMode = 1;
    game->simulationHalted = 0;
    game->gameSpeed = kFastSpeed;
    for (int n = 0; n < frames && !done(); ++n) {
      clock.AdvanceMs(kFrameMs);
      game->UpdateFrame(kFrameSeconds);
      game->Frame(kFrameSeconds);
    }
    return done();
  }

  bool Shown(int32_t id) {
    const REraduzizVisitor* character = Manager().FindCharacterById(id);
    return character && character->IsVisible();
  }
};

TEST_F(ParkMascotsTest, TheMascotsWalkInEveryParkWhoseEventsAskForThem) {
  struct Park {
    const char* name;
    int32_t lesson;
    int32_t scenario;
  };
  const Park parks[] = {
      {"new game", kNoLesson, kNoScenario},
      {"park-event lesson", REraduzizTutorialScreen::kEventLesson, kNoScenario},
      {"park after the lessons", REraduzizTutorialScreen::kLessonCount, kNoScenario},
      {"harbour feast", kNoLesson, 0},
      {"secret guests", kNoLesson, 1},
      {"happy summer", kNoLesson, 2},
      {"grand park", kNoLesson, 3},
  };
  ASSERT_NE(game->tutorialScreen, nullptr);
  ASSERT_NE(game->scenarios, nullptr);
  for (const Park& park : parks) {
    SCOPED_TRACE(park.name);
    if (park.scenario != kNoScenario) {
      ASSERT_TRUE(game->StartScenario(park.scenario));
    } else if (park.lesson != kNoLesson) {
      game->tutorialScreen->lesson = park.lesson;
      ASSERT_TRUE(game->StartNewGame(true));
    } else {
      ASSERT_TRUE(game->StartNewGame(false));
    }
    ASSERT_TRUE(PlayUntil([&] { return Shown(kMascotIds[0]) && Shown(kMascotIds[1]); }, kComeOutFrames))
        << "Fizzleda: " << Shown(kMascotIds[0]) << ", Fizzwick: " << Shown(kMascotIds[1]);
    for (int32_t id : kMascotIds) {
      const REraduzizVisitor& mascot = *Manager().FindCharacterById(id);
      const plat::Vec3 cameOut = mascot.GetPosition();
      const auto walked = [&] {
        const plat::Vec3 at = mascot.GetPosition();
        return std::hypot(at.x - cameOut.x, at.z - cameOut.z) > kWalked;
      };
      EXPECT_TRUE(PlayUntil(walked, kWalkFrames)) << "mascot " << id << " stands still";
      EXPECT_TRUE(mascot.IsVisible()) << "mascot " << id << " went away";
    }
  }
}

}  // namespace
