#pragma once
// A park for event tests: settable measures, a tutorial screen's bytes, the
// placed objects found by name, and the manager the attractions use.
#include <map>
#include <string>
#include <vector>

#include "park/REraduzizEventClass.h"
#include "park/events/EventRun.h"
#include "park/events/IParkEventHost.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Clock.h"

namespace eventtest {

class TestEventHost : public IParkEventHost {
 public:
  TestEventHost() { g_parkEventHost = this; }
  ~TestEventHost() override { g_parkEventHost = nullptr; }

  REraduzizEventClass* GetParkEvents() override { return manager; }
  // The game's played time goes on with the tick clock, except for the
  // time a test held the game still (Hold).
  uint32_t GetPlayedMs() const override { return plat::TickCount() - heldMs; }
  bool IsTutorialMode() const override { return tutorial; }
  bool IsModal() const override { return modal; }
  bool IsMessageOpen() const override { return messageOpen; }
  int32_t GetClockHour() const override { return hour; }
  int32_t GetClockMinute() const override { return minute; }
  int32_t GetPathCellCount() const override { return pathCells; }
  int32_t GetDirtyPathCellCount() const override { return dirtyCells; }
  int32_t GetCharacterCount() const override { return characters; }
  int32_t GetHiredGardenerCount() const override { return gardeners; }
  CAttraction* FindObjectByName(const EngineString& name) const override {
    const auto found = objects.find(name.Std());
    return found != objects.end() ? found->second : nullptr;
  }
  bool IsTutorialEventAllowed() const override { return tutorialEventAllowed; }
  void MarkTutorialEventStarted() override { tutorialEventStarted = true; }
  int32_t GetLiveVisitorCount() const override { return liveVisitors; }
  bool IsTutorialAtEventStep() const override { return tutorialAtEventStep; }

  void SetEventCameraPath(const plat::Vec3& lookAt, const plat::Vec3& eye) override {
    cameraLookAt = lookAt;
    cameraEye = eye;
    ++cameraCalls;
  }
  ParticleEffects* GetParticleEffects() override { return particles; }
  void CleanLitterAt(const plat::Vec3& position) override { cleanedLitter.push_back(position); }
  void QueueDialogCommand(bool open) override { dialogCommands.push_back(open); }
  void SelectOpenEvent(int32_t index) override { selectedOpenEvent = index; }
  void EnterEventPopupMode() override { ++popupModeCalls; }
  void QueueFlagCommands() override { ++flagCommandCalls; }
  void RefreshStatusDisplay() override { ++statusRefreshes; }
  EngineString GetBaseDirectory() const override { return baseDirectory.c_str(); }

  REraduzizEventClass* manager = nullptr;
  uint32_t heldMs = 0;
  bool tutorial = false;
  bool modal = false;
  bool messageOpen = false;
  int32_t hour = 14, minute = 0;
  int32_t pathCells = 0, dirtyCells = 0, characters = 0, gardeners = 0;
  std::map<std::string, CAttraction*> objects;
  bool tutorialEventAllowed = false;
  bool tutorialEventStarted = false;

  plat::Vec3 cameraLookAt, cameraEye;
  int cameraCalls = 0;
  ParticleEffects* particles = nullptr;
  std::vector<plat::Vec3> cleanedLitter;
  std::vector<bool> dialogCommands;
  int32_t selectedOpenEvent = -2;
  int popupModeCalls = 0;
  int flagCommandCalls = 0;
  int statusRefreshes = 0;
  std::string baseDirectory;
  int32_t liveVisitors = -1;  // no character manager
  bool tutorialAtEventStep = false;
};

// Real time goes by while the game stands still (paused, or in the pause
// menu): the tick clock moves on, the played time does not.
inline void Hold(TestEventHost& host, plat::FakeClock& clock, uint32_t ms) {
  clock.AdvanceMs(ms);
  host.heldMs += ms;
}

// Frames of this length step the runs until every run has opened its event
// and the busy flag has dropped, for at most the longest run.
constexpr uint32_t kFrameMs = 100;
constexpr uint32_t kLongestRunMs = 2 * EventRun::kStepPauseMs + EventRun::kAnimationWaitLimitMs + kFrameMs;
inline void FinishRuns(REraduzizEventClass& manager, plat::FakeClock& clock) {
  for (uint32_t waited = 0; waited <= kLongestRunMs; waited += kFrameMs) {
    if (manager.GetRunningEvents().empty() && manager.eventBusy == 0) return;
    clock.AdvanceMs(kFrameMs);
    manager.UpdateRuns(EventPlayedMs());
  }
}

}  // namespace eventtest
