// Secret guests played on its own park at the normal speed and ten frames
// a second, as a player on a software-drawn window gets it: the hidden
// guests come out one by one only once the park holds their crowd, and all
// three on the first day, so that the scenario can be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "tests/app/HeadlessGameFixture.h"

namespace {

using namespace headlessgame;

constexpr int32_t kSecretGuests = 1;
constexpr int32_t kNormalSpeed = 1;
// Ten frames a second: a spawn check every two seconds.
constexpr uint32_t kSlowFrameMs = 100;
constexpr float kSlowFrameSeconds = 0.1f;
// A park day, its night included, is about 6000 such frames.
constexpr long kMostFramesPerDay = 9000;

// Each secret guest and the crowd that it waits for.
struct Guest {
  int32_t id;
  int32_t crowd;
};
constexpr Guest kGuests[] = {{5, 10}, {4, 20}, {1, 30}};

class SecretGuestsPlayTest : public StartedParkFixture {
 protected:
  SecretGuestsPlayTest() : StartedParkFixture(kWidth, kHeight, kSeed) {}

  bool Shown(int32_t id) {
    const REraduzizVisitor* character = game->GetAiManager()->FindCharacterById(id);
    return character && character->IsVisible();
  }
};

TEST_F(SecretGuestsPlayTest, EachGuestComesOutOnlyOnceTheParkHoldsItsCrowdAndAllOnTheFirstDay) {
  ASSERT_TRUE(game->StartScenario(kSecretGuests));
  ASSERT_TRUE(game->scenarioRunning);
  game->playMode = 1;
  game->simulationHalted = 0;
  game->gameSpeed = kNormalSpeed;
  const CPorvikAiClass& manager = *game->GetAiManager();
  const int32_t firstDay = game->gameDate.day;
  bool shown[std::size(kGuests)] = {};
  int32_t mostAtOnce = 0;
  long frames = 0;
  for (; frames < kMostFramesPerDay && game->gameDate.day == firstDay; ++frames) {
    clock.AdvanceMs(kSlowFrameMs);
    game->UpdateFrame(kSlowFrameSeconds);
    game->FrameWithoutDrawing(kSlowFrameSeconds);
    // A visitor may leave in the frame in which a guest came out.
    const int32_t atOnce = manager.GetVisitorCount();
    mostAtOnce = std::max(mostAtOnce, atOnce);
    for (std::size_t i = 0; i < std::size(kGuests); ++i) {
      if (shown[i] || !Shown(kGuests[i].id)) continue;
      shown[i] = true;
      EXPECT_GE(atOnce, kGuests[i].crowd) << "guest " << kGuests[i].id << " came out in frame " << frames;
    }
  }
  ASSERT_NE(game->gameDate.day, firstDay) << "the first day did not end in " << frames << " frames";
  for (std::size_t i = 0; i < std::size(kGuests); ++i) {
    EXPECT_TRUE(shown[i]) << "guest " << kGuests[i].id << " never came out; most visitors at once: " << mostAtOnce;
  }
  EXPECT_TRUE(game->scenarioRunning);
}

}  // namespace
