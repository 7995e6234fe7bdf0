// Saving and loading whole games: the files of one save are written beside
// their place and renamed in only when all are whole; a load first keeps
// the running park in memory and puts it back when a file proves bad, so
// that the player never loses the game that runs; a park that starts is
// first read through without the park, before its caller changes anything.
// Also the list of saved games, its three rows on the save/load screen and
// the names of saves.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "app/AtomicFileSet.h"
#include "app/VAvazadOvurUrovi.h"
#include "gui/widgets/CGuiGrid.h"
#include "park/GuiIds.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Clock.h"
#include "platform/os/FileError.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"
#include "screens/REraduzizSpeedWindow.h"
#include "screens/REraduzizTutorialScreen.h"

namespace {

constexpr const char* kMessageCaption = "Saved game";
constexpr int32_t kScenarioPrefixText = 100237;
constexpr int32_t kTutorialPrefixText = 100236;
constexpr int32_t kSaveNameText = 100238;
// The second save of a name gets " 2", the third " 3", and so on.
constexpr int kFirstNameSuffix = 2;
constexpr int kMaxNameSuffix = 1000;
// A game is its scene, park and run-state files, and a scenario's file.
constexpr int kGameParts = VAvazadOvurUrovi::kGameFiles;
// The park file's place among the parts.
constexpr int kParkFilePart = 1;
constexpr int kGameWithScenarioParts = 4;

// The parts in reading order.
constexpr const char* kPartExtensions[] = {VAvazadOvurUrovi::kSceneExtension, VAvazadOvurUrovi::kParkExtension,
                                           VAvazadOvurUrovi::kAiExtension, VAvazadOvurUrovi::kScenarioExtension};

void ShowSavedGameMessage(const std::string& text) {
  plat::MessageBox(text, kMessageCaption, plat::kMbOk | plat::kMbIconError);
}

// What keeps one file of a saved game from being read, when it is not a
// break in its values: it cannot be opened, holds nothing or holds more
// than the game wrote. Empty when the file reads as a saved game should.
std::string UnreadableBecause(SceneStream& stream, const std::string& hostPath, bool readWhole) {
  if (!stream.IsOpen()) {
    const int error = stream.SystemError();
    if (error == EACCES || error == EPERM) return "the game may not read " + hostPath;
    return hostPath + " cannot be opened: " + plat::FileErrorReason(error);
  }
  if (!readWhole) return "";
  if (!stream.AtEnd()) return hostPath + " holds more than a saved game; it is not one, or it was changed";
  return "";
}

static_assert(kGameWithScenarioParts == std::tuple_size_v<VAvazadOvurUrovi::KeptPark>);

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Saved games lie at most this many folders deep.
constexpr int kMaxFolderDepth = 16;

// The time a saved game's name tells, "dd-mm-yyyy hh_mm_ss", its digits
// marked '0'; a second save within the same second follows it with a blank
// and a number.
constexpr const char* kSaveTimeShape = "00-00-0000 00_00_00";
constexpr size_t kSaveTimeLength = 19;
constexpr int kSaveNumberDigits = 4;

bool HasSaveTimeAt(const std::string& name, size_t at) {
  for (size_t k = 0; k < kSaveTimeLength; ++k) {
    const char shape = kSaveTimeShape[k], c = name[at + k];
    if (shape == '0' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape) return false;
  }
  return true;
}

// The order of the list: games whose names tell no time first, by name,
// then the others from the oldest save to the newest, so that a game saved
// now, which goes to the list's end, stands where the next start lists it.
// The key of a timed name is its time with the year first, then its number.
struct SaveOrderKey {
  bool timed = false;
  std::string key;
  bool operator<(const SaveOrderKey& other) const { return timed != other.timed ? !timed : key < other.key; }
};

// The tutorial's progress folder below the saved games' folder, with "/".
std::filesystem::path TutorialProgressBelowSavedGames() {
  const std::string saved = std::string(VAvazadOvurUrovi::kSavedGamesFolder) + "\\";
  std::string progress = VAvazadOvurUrovi::kTutorialProgressFolder;
  if (progress.compare(0, saved.size(), saved) != 0) return {};
  progress = progress.substr(saved.size());
  while (!progress.empty() && progress.back() == '\\') progress.pop_back();
  std::replace(progress.begin(), progress.end(), '\\', '/');
  return progress;
}

SaveOrderKey SaveOrderKeyOf(const std::string& relative) {
  const std::string name = relative.substr(relative.find_last_of('\\') + 1);
  for (size_t at = name.size() < kSaveTimeLength ? 0 : name.size() - kSaveTimeLength + 1; at-- > 0;) {
    if (!HasSaveTimeAt(name, at)) continue;
    const std::string time = name.substr(at, kSaveTimeLength);
    // dd-mm-yyyy hh_mm_ss as yyyymmddhhmmss.
    std::string key = time.substr(6, 4) + time.substr(3, 2) + time.substr(0, 2) + time.substr(11, 2) +
                      time.substr(14, 2) + time.substr(17, 2);
    int number = 0;
    const size_t after = at + kSaveTimeLength;
    if (after < name.size() && name[after] == ' ') number = std::atoi(name.c_str() + after + 1);
    char digits[kSaveNumberDigits + 1];
    std::snprintf(digits, sizeof digits, "%0*d", kSaveNumberDigits, std::clamp(number, 0, 9999));
    return {true, key + digits};
  }
  return {false, name};
}

// The scene files below the folder, by their paths from the root with the
// game's separators. A folder that cannot be read is passed over with what
// is in it, and no link is followed out of the saved-games folder: the scan
// runs on a loading thread, where nothing may throw.
void CollectSceneFiles(const std::filesystem::path& root, const std::filesystem::path& folder, int depth,
                       const std::filesystem::path& passedOver, std::vector<std::string>& found) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    std::error_code kind;
    if (entry.is_symlink(kind)) continue;
    if (entry.is_directory(kind)) {
      if (depth < kMaxFolderDepth && entry.path().lexically_relative(root) != passedOver) {
        CollectSceneFiles(root, entry.path(), depth + 1, passedOver, found);
      }
      continue;
    }
    if (!entry.is_regular_file(kind) || !EndsWith(entry.path().filename().string(), VAvazadOvurUrovi::kSceneExtension)) {
      continue;
    }
    std::string relative = entry.path().lexically_relative(root).string();
    std::replace(relative.begin(), relative.end(), '/', '\\');
    found.push_back(relative);
  }
}

bool IsCompanionFile(const std::string& name) {
  for (int i = 1; i < kGameWithScenarioParts; ++i) {
    if (EndsWith(name, kPartExtensions[i])) return true;
  }
  return false;
}

bool IsSaveTemporary(const std::string& name) {
  for (const char* extension : kPartExtensions) {
    if (EndsWith(name, std::string(extension) + AtomicFileSet::kTemporarySuffix)) return true;
  }
  return false;
}

// What a save that was stopped leaves below the folder: the temporaries of
// its files, and companions of a scene file that is not there (the scene
// file goes into place last). Only files so named go; no link is followed.
void RemoveSaveLeftovers(const std::filesystem::path& folder, int depth) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    std::error_code kind;
    if (entry.is_symlink(kind)) continue;
    if (entry.is_directory(kind)) {
      if (depth < kMaxFolderDepth) RemoveSaveLeftovers(entry.path(), depth + 1);
      continue;
    }
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(kind)) continue;
    std::error_code missing;
    const bool orphan =
        IsCompanionFile(name) &&
        !fs::exists(fs::path(entry.path()).replace_extension(VAvazadOvurUrovi::kSceneExtension), missing);
    if (orphan || IsSaveTemporary(name)) leftovers.push_back(entry.path());
  }
  for (const fs::path& leftover : leftovers) {
    std::error_code ignored;
    fs::remove(leftover, ignored);
  }
}

}  // namespace

// --- Whole saved games ------------------------------------------------------

bool VAvazadOvurUrovi::WriteSavedGame(const EngineString& scenePath, bool withScenario) {
  saving = 1;
  AtomicFileSet files;
  WriteSceneBlocks(files.Open(scenePath));
  WriteParkBlocks(files.Open(CompanionPath(scenePath, kParkExtension)));
  WriteAiBlocks(files.Open(CompanionPath(scenePath, kAiExtension)));
  if (withScenario) WriteScenarioBlocks(files.Open(CompanionPath(scenePath, kScenarioExtension)));
  const bool written = files.Commit();
  saving = 0;
  if (!written) {
    ShowSavedGameMessage("The game could not be saved: " + files.FailedPath() + " was not written (" +
                         plat::FileErrorReason(files.FailedError()) + "). Your earlier saves are as they were.");
  }
  return written;
}

void VAvazadOvurUrovi::WriteSavedPart(int part, SceneStream& stream) {
  switch (part) {
    case 0:
      return WriteSceneBlocks(stream);
    case 1:
      return WriteParkBlocks(stream);
    case 2:
      return WriteAiBlocks(stream);
    default:
      return WriteScenarioBlocks(stream);
  }
}

bool VAvazadOvurUrovi::ReadSavedPart(int part, SceneStream& stream) {
  switch (part) {
    case 0:
      return ReadSceneBlocks(stream);
    case 1:
      return ReadParkBlocks(stream);
    case 2:
      return ReadAiBlocks(stream);
    default:
      return ReadScenarioBlocks(stream);
  }
}

namespace {

// The start of every message about a save that did not read, or a park
// that did not start.
std::string NotRead(const std::string& title, bool startingPark) {
  return startingPark ? "The park \"" + title + "\" could not be started"
                      : "The saved game \"" + title + "\" was not loaded";
}

// Nothing at all stands at the path: not even a link that leads nowhere.
bool NothingAt(const std::string& gamePath) {
  std::error_code ignored;
  return !std::filesystem::exists(std::filesystem::symlink_status(plat::ResolvePath(gamePath), ignored));
}

}  // namespace

bool VAvazadOvurUrovi::LoadSavedGame(const EngineString& scenePath, bool withScenario) {
  return LoadSavedParts(scenePath, withScenario ? kGameWithScenarioParts : kGameParts);
}

bool VAvazadOvurUrovi::LoadSavedScene(const EngineString& scenePath) {
  return LoadSavedParts(scenePath, kSceneFileOnly, true);
}

bool VAvazadOvurUrovi::LoadLessonPark(const EngineString& scenePath) {
  return LoadSavedParts(scenePath, kGameParts, true);
}

bool VAvazadOvurUrovi::ParkWouldStart(const EngineString& scenePath, int partCount) {
  if (scenePath.Length() == 0) return true;
  if (!HasSavedParts(scenePath, partCount, true)) return false;
  std::string why;
  if (ReadSavedParts(scenePath, partCount, why, [this](int part, SceneStream& stream) {
        return SkipSavedPart(part, stream);
      })) {
    return true;
  }
  ShowSavedGameMessage(NotRead(FileTitle(scenePath).Std(), true) + ": " + why + ".");
  return false;
}

bool VAvazadOvurUrovi::HasSavedParts(const EngineString& scenePath, int partCount, bool startingPark) const {
  for (int i = 0; i < partCount; ++i) {
    const std::string gamePath = CompanionPath(scenePath, kPartExtensions[i]).Std();
    // What stands there and does not open is said when it is read.
    if (!NothingAt(gamePath)) continue;
    ShowSavedGameMessage(NotRead(FileTitle(scenePath).Std(), startingPark) + ": its file " +
                         plat::ResolvePath(gamePath) + " is missing.");
    return false;
  }
  return true;
}

void VAvazadOvurUrovi::KeepParkAside(KeptPark& kept) {
  for (int i = 0; i < kGameWithScenarioParts; ++i) {
    SceneStream stream(kept[i]);
    WriteSavedPart(i, stream);
  }
}

void VAvazadOvurUrovi::PutParkBack(const KeptPark& kept) {
  for (int i = 0; i < kGameWithScenarioParts; ++i) {
    SceneStream stream{std::span<const uint8_t>(kept[i])};
    ReadSavedPart(i, stream);
  }
  MatchStaffWindowToPark();
  ResumeAfterRead();
}

bool VAvazadOvurUrovi::ReadSavedParts(const EngineString& scenePath, int partCount, std::string& why,
                                      const std::function<bool(int, SceneStream&)>& read) {
  for (int i = 0; i < partCount; ++i) {
    const std::string gamePath = CompanionPath(scenePath, kPartExtensions[i]).Std();
    const std::string hostPath = plat::ResolvePath(gamePath);
    SceneStream stream(gamePath, "rb");
    const bool empty = stream.AtEnd();
    const bool whole = !empty && read(i, stream);
    why = empty ? hostPath + " is empty" : UnreadableBecause(stream, hostPath, whole);
    if (!whole && why.empty()) why = hostPath + " is damaged";
    if (!why.empty()) return false;
  }
  return true;
}

bool VAvazadOvurUrovi::LoadSavedParts(const EngineString& scenePath, int partCount, bool startingPark) {
  const std::string title = FileTitle(scenePath).Std();
  if (!HasSavedParts(scenePath, partCount, startingPark)) return false;
  // The running park, kept aside in memory, where no full disk can stop
  // it, until the saved game has read whole. A park that starts replaces
  // one its caller emptied once ParkWouldStart said it reads: nothing to
  // keep.
  const bool parkRuns = playMode != 0;
  KeptPark kept;
  if (!startingPark) KeepParkAside(kept);
  std::string why;
  if (ReadSavedParts(scenePath, partCount, why,
                     [this](int part, SceneStream& stream) { return ReadSavedPart(part, stream); })) {
    MatchStaffWindowToPark();
    ResumeAfterRead();
    salesTotals = {};
    // A scene alone brings no park file, and so no plantings of its own.
    if (partCount <= kParkFilePart) ResetPlantings();
    TellWhatWasLeftOut(title, startingPark);
    return true;
  }
  if (!startingPark) PutParkBack(kept);
  // From the menus no park runs for the message to speak of.
  const bool goesOn = !startingPark && parkRuns;
  ShowSavedGameMessage(NotRead(title, startingPark) + ": " + why + "." + (goesOn ? " The park goes on as it was." : ""));
  return false;
}

void VAvazadOvurUrovi::NoteLeftOut(LeftOutTally& tally, const std::string& name) {
  const auto noted = std::find_if(tally.begin(), tally.end(),
                                  [&](const std::pair<std::string, int32_t>& entry) { return entry.first == name; });
  if (noted != tally.end()) {
    ++noted->second;
  } else {
    tally.emplace_back(name, 1);
  }
}

namespace {

// "3 objects", "1 character".
std::string Counted(int32_t count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// How many the tally holds, and its names with each one's count.
int32_t TallyCount(const VAvazadOvurUrovi::LeftOutTally& tally) {
  int32_t count = 0;
  for (const auto& entry : tally) count += entry.second;
  return count;
}

std::string TallyNames(const VAvazadOvurUrovi::LeftOutTally& tally) {
  std::string names;
  for (const auto& [name, count] : tally) names += (names.empty() ? "" : ", ") + name + " (" + std::to_string(count) + ")";
  return names;
}

}  // namespace

void VAvazadOvurUrovi::TellWhatWasLeftOut(const std::string& title, bool startingPark) const {
  // What each sentence of the message says the park was read without.
  std::vector<std::string> without;
  if (!objectsLeftOut.empty()) {
    without.push_back(Counted(TallyCount(objectsLeftOut), "object") +
                      " whose kind has no description that the game can read: " + TallyNames(objectsLeftOut) +
                      ". The descriptions belong in " + DescriptorFolder());
  }
  if (!charactersLeftOut.kinds.empty()) {
    without.push_back(Counted(TallyCount(charactersLeftOut.kinds), "character") +
                      " of a kind that the game cannot make: " + TallyNames(charactersLeftOut.kinds));
  }
  if (charactersLeftOut.heldIds > 0) {
    without.push_back(Counted(charactersLeftOut.heldIds, "character") + " whose id another character already holds");
  }
  if (without.empty()) return;
  const std::string read =
      startingPark ? "The park \"" + title + "\" was started" : "The saved game \"" + title + "\" was loaded";
  const std::string readAgain = startingPark ? "It was started" : "It was loaded";
  std::string text;
  for (const std::string& part : without) text += (text.empty() ? read : " " + readAgain) + " without " + part + ".";
  const std::string kept = startingPark ? ""
                                        : " The saved game stays as it was on the disk, but a save of this park "
                                          "will not hold them.";
  ShowSavedGameMessage(text + kept);
}

void VAvazadOvurUrovi::ResumeAfterRead() {
  for (CAttraction* object : placedObjects.Objects()) object->conditionClock = gameHour;
  HoldGameClock();
}

// --- Saving under a new name ------------------------------------------------

EngineString VAvazadOvurUrovi::SavedGameName(const EngineString& prefix, const plat::SystemTime& time) {
  char name[512];
  std::snprintf(name, sizeof name, "%s %02d-%02d-%02d %02d_%02d_%02d%s", prefix.Std().c_str(), time.day, time.month,
                time.year, time.hour, time.minute, time.second, kSceneExtension);
  return EngineString(name);
}

bool VAvazadOvurUrovi::SaveScene() {
  const EngineString folder = baseDirectory + kSavedGamesFolder + "\\";
  EngineString prefix;
  if (scenarioRunning) {
    prefix = GetText(kScenarioPrefixText);
  } else if (tutorialProgress) {
    prefix = GetText(kTutorialPrefixText);
  }
  prefix += GetText(kSaveNameText);
  const EngineString name = SavedGameName(prefix, plat::SystemTimeUtc());
  EngineString path = folder + name;
  // A second save within the same second gets a name of its own.
  const std::string stem = path.Std().substr(0, path.Std().size() - std::string(kSceneExtension).size());
  for (int suffix = kFirstNameSuffix; suffix < kMaxNameSuffix; ++suffix) {
    const bool taken = plat::FileExists(path.Std()) || std::find(savedGames.begin(), savedGames.end(), path) != savedGames.end();
    if (!taken) break;
    path = EngineString((stem + " " + std::to_string(suffix) + kSceneExtension).c_str());
  }
  if (!WriteSavedGame(path, scenarioRunning != 0)) return false;
  savedGames.push_back(path);
  ReloadSaveLoadScreen();
  return true;
}

// --- The list of saved games ------------------------------------------------

void VAvazadOvurUrovi::ListSceneFiles(EngineString folder) {
  // The player's saved games and those beside the game's data are one list;
  // a name in both is one game, the player's. The tutorial's own progress,
  // kept in a folder of the saved games, is not the player's to load.
  // Where the game writes its saves, it also clears what stopped saves left.
  const std::string writtenPlace = plat::ResolvePathForWriting(folder.Std());
  const std::filesystem::path tutorialProgress = TutorialProgressBelowSavedGames();
  std::vector<std::string> found;
  for (const std::string& place : plat::ResolveEveryPath(folder.Std())) {
    if (place == writtenPlace) RemoveSaveLeftovers(place, 0);
    const std::filesystem::path root(place);
    CollectSceneFiles(root, root, 0, tutorialProgress, found);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::stable_sort(found.begin(), found.end(),
                   [](const std::string& a, const std::string& b) { return SaveOrderKeyOf(a) < SaveOrderKeyOf(b); });
  for (const std::string& relative : found) {
    const EngineString path = folder + "\\" + EngineString(relative.c_str());
    if (std::find(savedGames.begin(), savedGames.end(), path) == savedGames.end()) savedGames.push_back(path);
  }
}

void VAvazadOvurUrovi::ReloadSaveLoadScreen() {
  if (savedGames.empty()) return;
  const int32_t first = std::max(saveListFirstRow, 0);
  const int32_t lastIndex = int32_t(savedGames.size()) - 1;
  const int32_t lastShown = std::min(first + 2, lastIndex);
  const int32_t rows = lastShown - first + 1;
  CGuiGrid* grids[3];
  for (int k = 0; k < 3; ++k) {
    grids[k] = dynamic_cast<CGuiGrid*>(FindElement(gui_ids::kSavedGameRows[k]));
    if (grids[k]) grids[k]->SetSelectedRow(-1, true);
  }
  for (int32_t k = 0; k < 3 && k < rows && grids[k]; ++k) {
    CGuiGrid& grid = *grids[k];
    grid.ClearCells();
    grid.AddCell(0, -1, FileTitle(savedGames[std::size_t(first + k)]), 0, "");
    grid.SetRowCount(1);
    grid.SetSelectedRow(-1, true);
  }
}

bool VAvazadOvurUrovi::LoadScene() {
  if (savedGames.empty()) return false;
  const int64_t index = int64_t(std::max(saveListFirstRow, 0)) + saveListSelectedRow;
  if (saveListSelectedRow < 0 || index >= int64_t(savedGames.size())) return false;
  const EngineString path = savedGames[std::size_t(index)];
  if (path.Length() == 0) return false;
  const bool scenarioGame = path.Std().find(kScenarioPathWord) != std::string::npos;
  if (!LoadSavedGame(path, scenarioGame)) return false;
  scenarioRunning = scenarioGame ? 1 : 0;
  savedGameLoaded = 1;
  // A saved game keeps no speed: it runs at the normal one, whatever the
  // game before it ran at (paused, too).
  gameSpeed = REraduzizSpeedWindow::kNormalSpeed;
  // The marks are the player's, whichever game the save was made in: none
  // stays from the game that ran before.
  ApplyTutorialMarks();
  ShowWindow10075ByFlag();
  return true;
}

void VAvazadOvurUrovi::ShowWindow10075ByFlag() {
  // The game bar's tutorial button belongs to a tutorial game: a loaded
  // free game or scenario keeps it off, as a new one does. A game saved in
  // a lesson goes on in the park, and the button is its only way to the
  // lesson's pages and the lesson menu, whatever its scene's progress flag.
  SetButtonActive(gui_ids::kTutorialButton, tutorialMode != 0);
}

void VAvazadOvurUrovi::ApplyTutorialMarks() {
  if (!tutorialScreen) return;
  REraduzizTutorialScreen& screen = *tutorialScreen;
  std::fill(std::begin(screen.lessonDone), std::end(screen.lessonDone), uint8_t(0));
  // A lesson played again, or a game saved in one, forgets none done since.
  const int32_t reached = TutorialLevelReached();
  std::fill(screen.lessonDone, screen.lessonDone + reached, uint8_t(1));
  if (screen.lesson == REraduzizTutorialScreen::kLessonCount) tutorialMode = 0;
  // The menu lights what the marks now hold, whichever menu a game before
  // showed, or none.
  screen.ShowLessonMenu();
}
