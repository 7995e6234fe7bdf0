// Secret guests played on its own park at the normal speed and sixty
// frames a second, as a player leaves it running: the hidden guests come
// out one by one only once the park holds their crowd, and the first of
// them on the first afternoon.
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
// Sixty frames a second: a spawn check every third of a second.
constexpr uint32_t kSixtyFpsFrameMs = 17;
constexpr float kSixtyFpsFrameSeconds = 0.017f;
// A park day, its night included, is about 35000 such frames.
constexpr long kMostFramesPerDay = 50000;

// Each secret guest and the crowd that it waits for.
struct Guest {
  int32_t id;
  int32_t crowd;
};
constexpr Guest kGuests[] = {{5, 100}, {4, 150}, {1, 200}};
constexpr int32_t kFirstGuest = 5;

class SecretGuestsPlayTest : public StartedParkFixture {
 protected:
  SecretGuestsPlayTest() : StartedParkFixture(kWidth, kHeight, kSeed) {}

  bool Shown(int32_t id) {
    const REraduzizVisitor* character = game->GetAiManager()->FindCharacterById(id);
    return character && character->IsVisible();
  }
};

TEST_F(SecretGuestsPlayTest, EachGuestComesOutOnlyOnceTheParkHoldsItsCrowdAndTheFirstOnTheFirstDay) {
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
    clock.AdvanceMs(kSixtyFpsFrameMs);
    game->UpdateFrame(kSixtyFpsFrameSeconds);
    game->FrameWithoutDrawing(kSixtyFpsFrameSeconds);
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
  EXPECT_TRUE(Shown(kFirstGuest)) << "most visitors at once: " << mostAtOnce;
  EXPECT_TRUE(game->scenarioRunning);
}

}  // namespace
