/*
 * Turns the settings file's display values into a screen size and render feature bytes, drops that
 * size to the standard GUI size when no GUI description for it reads, and copies the features into
 * the main object. ReadDisplaySettings comes first. FitToGuiDescription may then change only the
 * width and height. ApplyDisplaySettings copies only the feature and high-resolution bytes, so the
 * size reaches the window and the device through the returned struct and not through the main
 * object.
 */
#include "app/DisplaySettings.h"

#include "engine/core/CIniFile.h"
#include "engine/core/XmlNode.h"
#include "app/VAvazadOvurUrovi.h"

namespace {

struct ScreenSize {
  int32_t width, height;
};

// "Resolution" 0 and 2; every other value is the middle size.
constexpr int32_t kResolutionSmall = 0;
constexpr int32_t kResolutionLarge = 2;
constexpr ScreenSize kSmallScreen{800, 600};
constexpr ScreenSize kMiddleScreen{1024, 768};
constexpr ScreenSize kLargeScreen{1280, 1024};
// The size the standard GUI description is laid out for.
constexpr ScreenSize kStandardGuiScreen = kMiddleScreen;
constexpr const char* kGuiRootTag = "GUI";

// Only 0 and 2 are singled out: 1, 5 or -1 all give 1024x768.
ScreenSize ScreenSizeFor(int32_t resolution) {
  if (resolution == kResolutionSmall) return kSmallScreen;
  if (resolution == kResolutionLarge) return kLargeScreen;
  return kMiddleScreen;
}

// This is stricter than the high-resolution test below: a stored 2 turns a feature off but turns
// high resolution on.
uint8_t FeatureOn(const CIniFile& settings, const IniKey& key) { return settings.ReadInt(key) == 1 ? 1 : 0; }

}  // namespace

DisplaySettings ReadDisplaySettings(const CIniFile& settings) {
  DisplaySettings out;
  const ScreenSize size = ScreenSizeFor(settings.ReadInt(CIniFile::kResolution));
  out.width = size.width;
  out.height = size.height;
  out.highResolution = settings.ReadInt(CIniFile::kEnableHiRes) != 0 ? 1 : 0;
  out.features.shadow = FeatureOn(settings, CIniFile::kEnableShadow);
  out.features.reflection = FeatureOn(settings, CIniFile::kEnableReflection);
  out.features.refraction = FeatureOn(settings, CIniFile::kEnableRefraction);
  out.features.particles = FeatureOn(settings, CIniFile::kEnableParticles);
  out.features.fog = FeatureOn(settings, CIniFile::kEnableFog);
  out.features.animals = FeatureOn(settings, CIniFile::kEnableAnimals);
  return out;
}

void ApplyDisplaySettings(const DisplaySettings& settings, VAvazadOvurUrovi& game) {
  game.shadowEnabled = settings.features.shadow;
  game.reflectionEnabled = settings.features.reflection;
  game.refractionEnabled = settings.features.refraction;
  game.particlesEnabled = settings.features.particles;
  game.fogEnabled = settings.features.fog;
  game.animalsEnabled = settings.features.animals;
  game.highResolution = settings.highResolution;
}

void FitToGuiDescription(DisplaySettings& settings, const EngineString& baseDirectory) {
  // The standard size needs no other description, so 1024x768 never opens a file here.
  if (settings.width == kStandardGuiScreen.width && settings.height == kStandardGuiScreen.height) return;
  const EngineString path = baseDirectory + VAvazadOvurUrovi::GuiDescriptionFor(settings.width, settings.height);
  EngineString instead;
  instead.Format("the game runs at %dx%d, the standard description's size", kStandardGuiScreen.width,
                 kStandardGuiScreen.height);
  // A description that opens keeps the chosen size. The text in instead names the size the game
  // falls back to, for the report when the file does not read.
  if (!XmlNode::OpenDataFile(path.CStr(), kGuiRootTag, "GUI description", instead.Std()).IsEmpty()) return;
  // The fallback: for example, 1280x1024 without a description of its own becomes 1024x768.
  settings.width = kStandardGuiScreen.width;
  settings.height = kStandardGuiScreen.height;
}
