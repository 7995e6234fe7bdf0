#pragma once
// The options screen: music on or off and its volume, sound effects on or
// off and their volume, brightness, and a video level of three steps that
// switches the render features. It reads the game's settings when it is
// made (on a loading thread, so it changes no sound and no display then);
// the game applies them when the loading ends (ApplySettings). It changes
// them live while the player moves its controls, and writes them back when
// the game asks it to (SaveIni).
//
// Every value read from the file is held to its knob's range (music 0..150,
// effects and brightness 50..200), and the screen size the player chose
// ("Resolution") is written back as it was read. The render features are
// the video level's (a level outside the three keeps those the file
// switches on); the file's feature switches are written only with a new
// level, so that options left with nothing changed write the settings as
// they were read, also where the file's switches are not its level's.
#include <cstdint>

#include "engine/core/CIniFile.h"
#include "gui/core/CGuiElement.h"
#include "gui/core/GuiCommand.h"
#include "screens/ScreenHost.h"

class CGuiButton;

class REraduzizOptionsScreen {
 public:
  // The controls of the options window.
  static constexpr int32_t kMusicKnob = 10036;
  static constexpr int32_t kMusicTrack = 10035;
  static constexpr int32_t kMusicCheckBox = 10039;
  static constexpr int32_t kMusicRight = 10034;
  static constexpr int32_t kMusicLeft = 10033;
  static constexpr int32_t kEffectKnob = 10044;
  static constexpr int32_t kEffectTrack = 10043;
  static constexpr int32_t kEffectCheckBox = 10047;
  static constexpr int32_t kEffectRight = 10042;
  static constexpr int32_t kEffectLeft = 10041;
  static constexpr int32_t kBrightnessKnob = 10052;
  static constexpr int32_t kBrightnessTrack = 10051;
  static constexpr int32_t kBrightnessRight = 10050;
  static constexpr int32_t kBrightnessLeft = 10049;
  static constexpr int32_t kVideoMarker = 10059;
  static constexpr int32_t kVideoSteps = 10058;
  static constexpr int32_t kVideoDown = 10056;
  static constexpr int32_t kVideoUp = 10057;
  // The knobs' ranges and the value each maps from its knob's offset.
  static constexpr int32_t kMusicMin = 0;
  static constexpr int32_t kMusicMax = 150;
  static constexpr int32_t kEffectMin = 50;
  static constexpr int32_t kEffectMax = 200;
  static constexpr int32_t kBrightnessMin = 50;
  static constexpr int32_t kBrightnessMax = 200;
  static constexpr int32_t kVideoLevelCount = 3;

  // The window may be null (the GUI description lacks it): the settings are
  // still read. The screen is made on a loading thread, so it only reads
  // them: ApplySettings, on the window thread, makes them heard and seen.
  REraduzizOptionsScreen(ScreenHost& host, CGuiElement* window);

  // Reads the settings file below the host's base directory into the values
  // and the render settings; changes no sound and no display.
  void LoadIni();
  // What the values say, applied: the display's gamma, the sounds silenced
  // or at their level, the music, the knobs and check boxes. Window thread.
  void ApplySettings();
  // Writes the settings to the settings file, the features the level
  // switches only with a new level; false when the file did not take them
  // all (the session keeps them, the settings file says why).
  bool SaveIni();
  // Knobs and check boxes where the values say; music and effects applied;
  // the video level marker and the level's render features (Refresh).
  void ApplyVolumes();
  // The video level marker over its step, and the level's render features.
  void Refresh();
  // The display's gamma for a brightness factor (brightness / 100); writes
  // "NoCaps" where the display cannot set a ramp.
  void SetGamma(float factor);
  // Off: every sound silent. On: the ambient sounds and the click at the
  // effect level while the park is in view, else the click alone.
  void PlayAmbientSounds(bool on);
  // Mutes or unmutes the music; resume runs the music graph (enable) or
  // keeps it running (disable).
  void SetMusicEnabled(bool enable, bool resume);
  void OnCommand(GuiCommand& command);

  // What the values do: the music volume (hundredths of a decibel, held to
  // what the music takes, of a value held to the knob's range), the effect
  // level (0..1000) and the gamma.
  static int32_t MusicVolumeFor(int32_t musicValue);
  static int32_t EffectLevelFor(int32_t effectValue);
  static float GammaFor(float factor);
  // One channel of the ramp for a gamma.
  static GammaChannel GammaRamp(float gamma);
  // A knob's value from its x and its track's x, and back; the knob moves
  // between track x - 3 and track x + 147.
  static int32_t ValueFromKnob(int32_t knobX, int32_t trackX, int32_t rangeMin);
  static int32_t KnobFromValue(int32_t value, int32_t trackX, int32_t rangeMin);

  CGuiElement* window = nullptr;
  CGuiButton* musicKnob = nullptr;
  CGuiElement* musicCheckBox = nullptr;
  CGuiButton* effectKnob = nullptr;
  CGuiElement* effectCheckBox = nullptr;
  CGuiButton* brightnessKnob = nullptr;
  CGuiElement* videoLevelMarker = nullptr;
  // The game's settings, which the host keeps.
  CIniFile* settingsFile = nullptr;
  int32_t effectValue = 800;
  int32_t musicValue = -5000;
  int32_t brightnessValue = 80;
  uint8_t musicEnabled = 0;
  uint8_t effectsEnabled = 0;
  // The screen size as the file holds it; SaveIni writes it back.
  int32_t resolution = 0;

 private:
  // The track's x under the window; false without it.
  bool TrackX(int32_t trackId, int32_t* x) const;
  // Binds a knob for horizontal dragging along its track.
  CGuiButton* BindKnob(int32_t knobId, int32_t trackId, int32_t largestY);
  // Moves the knob to the x of the value.
  void PlaceKnob(CGuiButton* knob, int32_t trackId, int32_t value, int32_t rangeMin);
  // The knob moved by the step (held to its track); its new value, or the
  // old one without knob or track.
  int32_t StepKnob(CGuiButton* knob, int32_t trackId, int32_t step, int32_t value, int32_t rangeMin);
  int32_t DraggedValue(int32_t trackId, int32_t newX, int32_t value, int32_t rangeMin) const;
  void ToggleMusic();
  void ToggleEffects();
  void ApplyMusicVolume();
  void ApplyEffectValue(int32_t value);
  void ApplyBrightness(int32_t value);
  void StepVideoLevel(int32_t step);
  // The host's video level; 0 without render settings.
  int32_t VideoLevel();
  // The video level marker over the level's step.
  void PlaceVideoMarker();
  // The settings file's path below the host's base directory.
  void SetSettingsPath();

  ScreenHost& m_host;
};
