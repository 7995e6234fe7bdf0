/*
 * Holds the options window's values (music and effect switches and levels, brightness, screen
 * size) and the host's render settings. It moves them between the settings file, the knobs and
 * check boxes, the music graph, the sound manager and the display gamma. The constructor runs
 * LoadIni, which only reads. ApplySettings then sets gamma and sound and calls ApplyVolumes, which
 * places the knobs and calls Refresh for the video marker and the level's render features.
 * OnCommand turns arrow clicks and drags into new values through StepKnob or DraggedValue, and
 * SaveIni writes the values back.
 */
#include "screens/REraduzizOptionsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/media/ZOdevuvMusic.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiCheckBox.h"
#include "park/GuiIds.h"
#include "platform/audio/AudioTypes.h"
#include "platform/os/DebugOutput.h"
#include "screens/ScreenBinding.h"

namespace {

constexpr const char* kScreen = "REraduzizOptionsScreen";

constexpr int32_t kBackCaption = 100136;
constexpr uint32_t kCaptionStyle = 5;

// Knob geometry: the knob moves from track x - 3 to track x + 147.
constexpr int32_t kKnobLeftOfTrack = 3;
// 150 pixels of travel match the 150 values of each range (0..150 or 50..200), so one pixel of
// knob movement is one value.
constexpr int32_t kKnobTravel = 150;
// One arrow click moves a knob, and so its value, by 10.
constexpr int32_t kKnobStep = 10;
constexpr int32_t kMusicKnobLargestY = 768;
constexpr int32_t kKnobLargestY = 0;
// The video level marker moves this far per level.
constexpr int32_t kVideoStepWidth = 74;

// Music volume: -5000 + 50 per step, in hundredths of a decibel.
constexpr int32_t kMusicVolumeBase = -5000;
constexpr int32_t kMusicVolumePerStep = 50;
// Effect level: 200 + 4 per step, of 0..1000.
constexpr int32_t kEffectLevelBase = 200;
constexpr int32_t kEffectLevelPerStep = 4;
// Passed to SetVolumeAll to silence every sound at once.
constexpr int32_t kSilent = 0;
// Gamma: 2.25 - factor, held to 0.45 .. 2.5.
constexpr float kGammaOffset = 2.0f;
constexpr float kGammaLift = 0.25f;
constexpr float kGammaMin = 0.45f;
constexpr float kGammaMax = 2.5f;
// The top of a 16-bit ramp entry; GammaRamp scales each entry to it and clamps to it.
constexpr double kRampTop = 65535.0;
// Brightness 80 gives factor 0.8, brightness 200 gives 2.0.
constexpr float kBrightnessPerFactor = 100.0f;

constexpr const char* kAtmosphere = "ATMOSPHERE";
constexpr const char* kRain = "RAIN";
constexpr const char* kButtonClick = "BUTTON_CLICK";

// The render features of each video level: shadow, reflection, refraction,
// particles, fog, animals, far cut.
constexpr uint8_t kVideoLevelFeatures[REraduzizOptionsScreen::kVideoLevelCount][7] = {
    {0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 0}};

// Switches are written as "1" or "0"; KeyOn reads them back and treats only 1 as on.
const char* Flag(bool on) { return on ? "1" : "0"; }

EngineString Number(int32_t value) { return screens::FormatValue("%d", value); }

// False for a null element or one that is not a check box, so a missing box reads as unchecked.
bool IsChecked(CGuiElement* box) {
  auto* check = dynamic_cast<CGuiCheckBox*>(box);
  return check && check->IsChecked();
}

// Does nothing when the element is null or not a check box.
void SetChecked(CGuiElement* box, bool on) {
  if (auto* check = dynamic_cast<CGuiCheckBox*>(box)) check->SetChecked(on);
}

// Returns without effect when there is no music or no graph, so callers need no check of their
// own.
void RunMusicGraph(bool run) {
  if (!g_music || !g_music->GetGraph()) return;
  if (run) {
    g_music->GetGraph()->Run();
  } else {
    g_music->GetGraph()->Stop();
  }
}

// Only the integer 1 counts as on; any other number leaves the feature off.
bool KeyOn(const CIniFile& file, const IniKey& key) { return file.ReadInt(key) == 1; }

}  // namespace

// LoadIni runs before any binding, so the values are read even when the window is null and no
// control can be bound.
REraduzizOptionsScreen::REraduzizOptionsScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  LoadIni();
  musicCheckBox = screens::BindChild<CGuiElement>(window, kMusicCheckBox, kScreen, "check box");
  musicKnob = BindKnob(kMusicKnob, kMusicTrack, kMusicKnobLargestY);
  effectCheckBox = screens::BindChild<CGuiElement>(window, kEffectCheckBox, kScreen, "check box");
  effectKnob = BindKnob(kEffectKnob, kEffectTrack, kKnobLargestY);
  videoLevelMarker = screens::BindChild<CGuiElement>(window, kVideoMarker, kScreen, "element");
  screens::SetButtonCaption(m_host.Gui(), screens::BindChild<CGuiButton>(window, gui_ids::kOptionsDoneButton, kScreen, "button"),
                            kBackCaption, kCaptionStyle);
  brightnessKnob = BindKnob(kBrightnessKnob, kBrightnessTrack, kKnobLargestY);
}

// With effects on, PlayAmbientSounds sets the levels; ApplyVolumes then sets atmosphere and rain
// again and places the controls. With effects off, both paths silence every sound.
void REraduzizOptionsScreen::ApplySettings() {
  SetGamma(float(brightnessValue) / kBrightnessPerFactor);
  if (effectsEnabled) {
    PlayAmbientSounds(true);
  } else if (g_sound) {
    g_sound->SetVolumeAll(kSilent);
  }
  ApplyVolumes();
}

// Points at the settings object the host keeps; LoadIni and SaveIni each call this first, so
// neither relies on an earlier call.
void REraduzizOptionsScreen::SetSettingsPath() { settingsFile = &m_host.GetSettings(); }

// Leaves *x untouched when it returns false, so callers start from 0 and check the result.
bool REraduzizOptionsScreen::TrackX(int32_t trackId, int32_t* x) const {
  CGuiElement* track = window ? window->FindChild(trackId) : nullptr;
  if (!track || !track->record) return false;
  *x = track->record->x;
  return true;
}

// Limits the knob to horizontal dragging. Without a track the drag limits are not set, but the
// knob is still returned.
CGuiButton* REraduzizOptionsScreen::BindKnob(int32_t knobId, int32_t trackId, int32_t largestY) {
  CGuiButton* knob = screens::BindChild<CGuiButton>(window, knobId, kScreen, "button");
  if (!knob) return nullptr;
  knob->dragVertical = 0;
  knob->dragHorizontal = 1;
  int32_t trackX = 0;
  if (TrackX(trackId, &trackX)) {
    // With the track at x 200 the knob may be dragged from 197 to 347; the y bound is passed on as
    // the caller gives it.
    knob->SetDragMax(trackX + kKnobTravel - kKnobLeftOfTrack, largestY);
    knob->SetDragMin(trackX - kKnobLeftOfTrack, 0);
  }
  return knob;
}

// With trackX 200, a knob at 197 gives rangeMin and a knob at 347 gives rangeMin + 150, for
// example 50 and 200 for effects.
int32_t REraduzizOptionsScreen::ValueFromKnob(int32_t knobX, int32_t trackX, int32_t rangeMin) {
  return knobX - trackX + kKnobLeftOfTrack + rangeMin;
}

// The inverse of ValueFromKnob. Brightness 80 with minimum 50 puts the knob at trackX + 80 - 50 -
// 3 = trackX + 27.
int32_t REraduzizOptionsScreen::KnobFromValue(int32_t value, int32_t trackX, int32_t rangeMin) {
  return trackX + value - rangeMin - kKnobLeftOfTrack;
}

int32_t REraduzizOptionsScreen::MusicVolumeFor(int32_t musicValue) {
  // Above 100 the volume would pass full loudness, which the music refuses.
  const int32_t value = std::clamp(musicValue, kMusicMin, kMusicMax);
  // Music 0 gives -5000 and music 100 gives 0; music 150 gives 2500 before the clamp to the
  // platform's full volume.
  return std::clamp(kMusicVolumeBase + kMusicVolumePerStep * value, plat::kVolumeSilent, plat::kVolumeFull);
}

int32_t REraduzizOptionsScreen::EffectLevelFor(int32_t effectValue) {
  // No clamp is applied here: callers hold the value to 50..200, which gives levels 400 to 1000.
  return kEffectLevelBase + kEffectLevelPerStep * effectValue;
}

float REraduzizOptionsScreen::GammaFor(float factor) {
  // Factor 0.8 gives 2.0 - 0.8 + 0.25 = 1.45 and factor 0.5 gives 1.75; factor 2.0 gives 0.25,
  // which is raised to 0.45.
  return std::clamp(kGammaOffset - factor + kGammaLift, kGammaMin, kGammaMax);
}

GammaChannel REraduzizOptionsScreen::GammaRamp(float gamma) {
  GammaChannel ramp{};
  for (size_t i = 0; i < ramp.size(); ++i) {
    // Each entry is (i / size) raised to the gamma, scaled to 65535 and rounded by the added 0.5;
    // entry 0 is always 0.
    const double v = std::pow(double(i) / double(ramp.size()), double(gamma)) * kRampTop + 0.5;
    // The clamp keeps the rounded value inside the range of a uint16 before the cast.
    ramp[i] = uint16_t(std::clamp(v, 0.0, kRampTop));
  }
  return ramp;
}

void REraduzizOptionsScreen::LoadIni() {
  SetSettingsPath();
  const CIniFile& file = *settingsFile;
  // Any text other than "0" enables music or effects, unlike the render switches, which need
  // exactly 1.
  const bool musicOn = file.ReadString(CIniFile::kEnableMusic) != "0";
  const bool effectsOn = file.ReadString(CIniFile::kEnableEffect) != "0";
  // An out-of-range stored value is pulled to the nearest end of the knob's range, so a stored 300
  // becomes 150.
  musicValue = std::clamp(file.ReadInt(CIniFile::kMusicVolume), kMusicMin, kMusicMax);
  effectValue = std::clamp(file.ReadInt(CIniFile::kEffectVolume), kEffectMin, kEffectMax);
  musicEnabled = musicOn ? 1 : 0;
  effectsEnabled = effectsOn ? 1 : 0;
  brightnessValue = std::clamp(file.ReadInt(CIniFile::kBrightness), kBrightnessMin, kBrightnessMax);
  // The resolution is kept as read, without a range check, only so SaveIni can write it back.
  resolution = file.ReadInt(CIniFile::kResolution);
  RenderSettings* render = m_host.GetRenderSettings();
  // Without render settings the render keys are not read; the sound and brightness values above
  // are kept.
  if (!render) return;
  // The level is stored without a range check; Refresh skips any level outside 0..2, so the
  // switches read below stay in force.
  render->videoLevel = file.ReadInt(CIniFile::kVideoLevel);
  render->fog = KeyOn(file, CIniFile::kEnableFog);
  render->particles = KeyOn(file, CIniFile::kEnableParticles);
  render->reflection = KeyOn(file, CIniFile::kEnableReflection);
  render->refraction = KeyOn(file, CIniFile::kEnableRefraction);
  render->shadow = KeyOn(file, CIniFile::kEnableShadow);
  render->animals = KeyOn(file, CIniFile::kEnableAnimals);
  render->farCut = KeyOn(file, CIniFile::kEnableFarCut);
  // Any nonzero value turns high resolution on.
  render->highResolution = file.ReadInt(CIniFile::kEnableHiRes) != 0;
}

bool REraduzizOptionsScreen::SaveIni() {
  SetSettingsPath();
  // Every value is written, each to the kept settings as well: a file that
  // takes none of them still leaves the session with all.
  bool saved = true;
  auto write = [this, &saved](const IniKey& key, const EngineString& value) {
    // WriteString is called before the &&, so a failed write does not skip the writes after it;
    // saved stays false from the first failure on.
    saved = settingsFile->WriteString(key.section, key.key, value) && saved;
  };
  write(CIniFile::kEnableMusic, Flag(musicEnabled));
  write(CIniFile::kEnableEffect, Flag(effectsEnabled));
  write(CIniFile::kMusicVolume, Number(musicValue));
  write(CIniFile::kEffectVolume, Number(effectValue));
  RenderSettingValues values;
  if (const RenderSettings* render = m_host.GetRenderSettings()) {
    values = {render->videoLevel,
              {render->shadow, render->reflection, render->refraction, render->particles, render->fog, render->animals},
              render->farCut,
              render->highResolution};
  }
  // The features the level switches are written with a new level only: a
  // file whose switches are not its level's keeps them while it keeps its
  // level, as the game shows the level's (ApplyVolumes).
  const bool newLevel = settingsFile->ReadInt(CIniFile::kVideoLevel) != values.videoLevel;
  // The stored level is compared before it is overwritten; reading it after this write would
  // always match.
  write(CIniFile::kVideoLevel, Number(values.videoLevel));
  write(CIniFile::kBrightness, Number(brightnessValue));
  write(CIniFile::kResolution, Number(resolution));
  write(CIniFile::kEnableHiRes, Flag(values.highResolution));
  // With the level unchanged, the file's feature switches keep what they held.
  if (!newLevel) return saved;
  write(CIniFile::kEnableShadow, Flag(values.features.shadow));
  write(CIniFile::kEnableReflection, Flag(values.features.reflection));
  write(CIniFile::kEnableRefraction, Flag(values.features.refraction));
  write(CIniFile::kEnableParticles, Flag(values.features.particles));
  write(CIniFile::kEnableFog, Flag(values.features.fog));
  write(CIniFile::kEnableAnimals, Flag(values.features.animals));
  write(CIniFile::kEnableFarCut, Flag(values.farCut));
  return saved;
}

// Silently skips a null knob, a knob without a record, or a missing track.
void REraduzizOptionsScreen::PlaceKnob(CGuiButton* knob, int32_t trackId, int32_t value, int32_t rangeMin) {
  int32_t trackX = 0;
  if (!knob || !knob->record || !TrackX(trackId, &trackX)) return;
  knob->record->x = KnobFromValue(value, trackX, rangeMin);
  // UpdateRect refreshes the button after its record's x has changed.
  knob->UpdateRect();
}

void REraduzizOptionsScreen::ApplyVolumes() {
  // The knobs show the settings also where no music or sound plays.
  PlaceKnob(musicKnob, kMusicTrack, musicValue, kMusicMin);
  PlaceKnob(effectKnob, kEffectTrack, effectValue, kEffectMin);
  PlaceKnob(brightnessKnob, kBrightnessTrack, brightnessValue, kBrightnessMin);
  // The music volume and switch are set only when music exists; the graph runs or stops to match
  // musicEnabled.
  if (g_music) {
    g_music->SetVolume(MusicVolumeFor(musicValue));
    g_music->SetSwitchedOff(!musicEnabled);
    RunMusicGraph(musicEnabled != 0);
  }
  if (g_sound) {
    if (effectsEnabled) {
      // Only atmosphere and rain are set here; PlayAmbientSounds is what sets the click's level.
      g_sound->SetVolume(EffectLevelFor(effectValue), kAtmosphere);
      g_sound->SetVolume(EffectLevelFor(effectValue), kRain);
    } else {
      g_sound->SetVolumeAll(kSilent);
    }
  }
  SetChecked(musicCheckBox, musicEnabled != 0);
  SetChecked(effectCheckBox, effectsEnabled != 0);
  // Refresh comes last, so the marker and render features follow whatever video level the host
  // holds now.
  Refresh();
}

int32_t REraduzizOptionsScreen::VideoLevel() {
  const RenderSettings* render = m_host.GetRenderSettings();
  return render ? render->videoLevel : 0;
}

void REraduzizOptionsScreen::PlaceVideoMarker() {
  CGuiElement* steps = window ? window->FindChild(kVideoSteps) : nullptr;
  if (!videoLevelMarker || !videoLevelMarker->record || !steps || !steps->record) return;
  // Level 2 puts the marker 148 pixels right of the steps element.
  videoLevelMarker->record->x = steps->record->x + kVideoStepWidth * VideoLevel();
  videoLevelMarker->UpdateRect();
}

void REraduzizOptionsScreen::Refresh() {
  PlaceVideoMarker();
  RenderSettings* render = m_host.GetRenderSettings();
  const int32_t level = VideoLevel();
  // For a level outside 0..2 the marker is still placed, but the render features keep their
  // current values.
  if (!render || level < 0 || level >= kVideoLevelCount) return;
  const uint8_t* features = kVideoLevelFeatures[level];
  uint8_t* targets[] = {&render->shadow,    &render->reflection, &render->refraction, &render->particles,
                        &render->fog,       &render->animals,    &render->farCut};
  // The targets follow the table's column order: shadow, reflection, refraction, particles, fog,
  // animals, far cut.
  for (size_t n = 0; n < std::size(targets); ++n) *targets[n] = features[n];
}

void REraduzizOptionsScreen::SetGamma(float factor) {
  // The unclamped value is used only in the debug line, next to the clamped gamma that is actually
  // used.
  const float unclamped = kGammaOffset - factor + kGammaLift;
  const float gamma = GammaFor(factor);
  char line[64];
  std::snprintf(line, sizeof line, "GAMMA: %.4f = ", double(unclamped));
  plat::OutputDebugString(line);
  std::snprintf(line, sizeof line, " %.4f\n", double(gamma));
  plat::OutputDebugString(line);
  // The ramp is built from the clamped gamma; a refused ramp is only logged.
  if (!m_host.SetGammaRamp(GammaRamp(gamma))) plat::OutputDebugString("NoCaps");
}

void REraduzizOptionsScreen::PlayAmbientSounds(bool on) {
  if (!g_sound) return;
  if (!on) {
    g_sound->SetVolumeAll(kSilent);
    return;
  }
  const int32_t level = EffectLevelFor(effectValue);
  // While the park is in view, atmosphere, rain and the click all play at the effect level.
  if (m_host.IsParkInView()) {
    for (const char* name : {kAtmosphere, kRain, kButtonClick}) g_sound->SetVolume(level, name);
    return;
  }
  // Away from the park, every sound is silenced first, then the click alone gets its level back so
  // buttons still sound.
  g_sound->SetVolumeAll(kSilent);
  g_sound->SetVolume(level, kButtonClick);
}

void REraduzizOptionsScreen::SetMusicEnabled(bool enable, bool resume) {
  if (!g_music) return;
  g_music->SetSwitchedOff(!enable);
  // Enabling with resume starts the graph; enabling without it only clears the switch-off.
  if (enable && resume) RunMusicGraph(true);
  // Disabling without resume stops the graph; disabling with resume leaves the graph as it is.
  if (!enable && !resume) RunMusicGraph(false);
}

void REraduzizOptionsScreen::ToggleMusic() {
  // The new state comes from the check box, not from musicEnabled, so the two cannot drift apart
  // after a toggle.
  const bool on = !IsChecked(musicCheckBox);
  musicEnabled = on ? 1 : 0;
  if (g_music) g_music->SetSwitchedOff(!on);
  RunMusicGraph(on);
  SetChecked(musicCheckBox, on);
}

void REraduzizOptionsScreen::ToggleEffects() {
  const bool on = !IsChecked(effectCheckBox);
  effectsEnabled = on ? 1 : 0;
  // Turning on goes through PlayAmbientSounds, so the level again depends on whether the park is
  // in view.
  if (on) {
    PlayAmbientSounds(true);
  } else if (g_sound) {
    g_sound->SetVolumeAll(kSilent);
  }
  SetChecked(effectCheckBox, on);
}

int32_t REraduzizOptionsScreen::StepKnob(CGuiButton* knob, int32_t trackId, int32_t step, int32_t value,
                                         int32_t rangeMin) {
  int32_t trackX = 0;
  if (!knob || !knob->record || !TrackX(trackId, &trackX)) return value;
  const int32_t lowest = trackX - kKnobLeftOfTrack;
  // A knob at lowest + 140 stepped by +10 stops at lowest + 150, which gives rangeMin + 150.
  knob->record->x = std::clamp(knob->record->x + step, lowest, lowest + kKnobTravel);
  knob->UpdateRect();
  return ValueFromKnob(knob->record->x, trackX, rangeMin);
}

// newX is the dragged x from the command; the result is not clamped here, so the Apply methods
// that follow hold it to the range.
int32_t REraduzizOptionsScreen::DraggedValue(int32_t trackId, int32_t newX, int32_t value, int32_t rangeMin) const {
  int32_t trackX = 0;
  if (!TrackX(trackId, &trackX)) return value;
  return ValueFromKnob(newX, trackX, rangeMin);
}

void REraduzizOptionsScreen::ApplyMusicVolume() {
  // The clamp keeps a drag past either end of the track within 0..150 before the volume is set.
  musicValue = std::clamp(musicValue, kMusicMin, kMusicMax);
  if (g_music) g_music->SetVolume(MusicVolumeFor(musicValue));
}

void REraduzizOptionsScreen::ApplyEffectValue(int32_t value) {
  effectValue = std::clamp(value, kEffectMin, kEffectMax);
  // Uses the check box's state, not effectsEnabled, to decide between silence and the level.
  const bool on = IsChecked(effectCheckBox);
  PlayAmbientSounds(on);
  SetChecked(effectCheckBox, on);
  // The click plays after the levels are set, as feedback for the change.
  if (g_sound) g_sound->Play(kButtonClick);
}

void REraduzizOptionsScreen::ApplyBrightness(int32_t value) {
  brightnessValue = std::clamp(value, kBrightnessMin, kBrightnessMax);
  SetGamma(float(brightnessValue) / kBrightnessPerFactor);
}

void REraduzizOptionsScreen::StepVideoLevel(int32_t step) {
  RenderSettings* render = m_host.GetRenderSettings();
  if (!render) return;
  const int32_t level = render->videoLevel + step;
  // A step past level 0 or level 2 is ignored, so the level and features stay as they are.
  if (level < 0 || level >= kVideoLevelCount) return;
  render->videoLevel = level;
  Refresh();
}

void REraduzizOptionsScreen::OnCommand(GuiCommand& command) {
  // Only clicks and horizontal drags are handled; every other command code falls through to the
  // final return.
  const bool click = command.code == kCmdClick;
  const bool drag = command.code == kCmdDragX;
  const int32_t sender = command.sender;
  if (click && sender == kMusicCheckBox) {
    ToggleMusic();
  } else if (click && sender == kEffectCheckBox) {
    ToggleEffects();
  } else if (click && (sender == kMusicRight || sender == kMusicLeft)) {
    musicValue = StepKnob(musicKnob, kMusicTrack, sender == kMusicRight ? kKnobStep : -kKnobStep, musicValue, kMusicMin);
    ApplyMusicVolume();
  } else if (drag && sender == kMusicKnob) {
    musicValue = DraggedValue(kMusicTrack, command.parameter, musicValue, kMusicMin);
    ApplyMusicVolume();
  } else if (click && (sender == kEffectRight || sender == kEffectLeft)) {
    ApplyEffectValue(
        StepKnob(effectKnob, kEffectTrack, sender == kEffectRight ? kKnobStep : -kKnobStep, effectValue, kEffectMin));
  } else if (drag && sender == kEffectKnob) {
    ApplyEffectValue(DraggedValue(kEffectTrack, command.parameter, effectValue, kEffectMin));
  } else if (click && (sender == kBrightnessRight || sender == kBrightnessLeft)) {
    ApplyBrightness(StepKnob(brightnessKnob, kBrightnessTrack, sender == kBrightnessRight ? kKnobStep : -kKnobStep,
                             brightnessValue, kBrightnessMin));
  } else if (drag && sender == kBrightnessKnob) {
    ApplyBrightness(DraggedValue(kBrightnessTrack, command.parameter, brightnessValue, kBrightnessMin));
  } else if (click && (sender == kVideoDown || sender == kVideoUp)) {
    StepVideoLevel(sender == kVideoUp ? 1 : -1);
  } else {
    return;
  }
  // Setting the sender to -1 marks the command as handled; a command this screen does not know
  // returns above with its sender unchanged.
  command.sender = -1;
}
