/*
 * Translates SDL scancodes into the game's scan codes. A list of pairs is expanded, on the first
 * lookup, into an array indexed directly by SDL scancode, so each lookup is a bounds check and one
 * array read. Several SDL codes share one game key, so the mapping cannot be run backwards without
 * choosing among them.
 */
#include "platform/input/ScanCodes.h"

#include <SDL_scancode.h>

#include <array>

namespace plat {
namespace {

// One pair in the list: an SDL scancode and the game's code it produces.
struct Mapping {
  SDL_Scancode sdl;
  ScanCode key;
};

// The order of entries does not change the result as long as each SDL code appears once, because
// BuildTable lets a later entry for the same SDL code overwrite an earlier one. Targets shared
// here: NONUSHASH with BACKSLASH, MUTE with AUDIOMUTE, and PRINTSCREEN with SYSREQ. To add a key,
// append one pair; SDL codes left out fall through to the table's default entry.
constexpr Mapping kMappings[] = {
    {SDL_SCANCODE_ESCAPE, kKeyEscape},
    {SDL_SCANCODE_1, kKey1}, {SDL_SCANCODE_2, kKey2}, {SDL_SCANCODE_3, kKey3},
    {SDL_SCANCODE_4, kKey4}, {SDL_SCANCODE_5, kKey5}, {SDL_SCANCODE_6, kKey6},
    {SDL_SCANCODE_7, kKey7}, {SDL_SCANCODE_8, kKey8}, {SDL_SCANCODE_9, kKey9},
    {SDL_SCANCODE_0, kKey0},
    {SDL_SCANCODE_MINUS, kKeyMinus}, {SDL_SCANCODE_EQUALS, kKeyEquals},
    {SDL_SCANCODE_BACKSPACE, kKeyBack}, {SDL_SCANCODE_TAB, kKeyTab},
    {SDL_SCANCODE_Q, kKeyQ}, {SDL_SCANCODE_W, kKeyW}, {SDL_SCANCODE_E, kKeyE},
    {SDL_SCANCODE_R, kKeyR}, {SDL_SCANCODE_T, kKeyT}, {SDL_SCANCODE_Y, kKeyY},
    {SDL_SCANCODE_U, kKeyU}, {SDL_SCANCODE_I, kKeyI}, {SDL_SCANCODE_O, kKeyO},
    {SDL_SCANCODE_P, kKeyP},
    {SDL_SCANCODE_LEFTBRACKET, kKeyLBracket}, {SDL_SCANCODE_RIGHTBRACKET, kKeyRBracket},
    {SDL_SCANCODE_RETURN, kKeyReturn}, {SDL_SCANCODE_LCTRL, kKeyLControl},
    {SDL_SCANCODE_A, kKeyA}, {SDL_SCANCODE_S, kKeyS}, {SDL_SCANCODE_D, kKeyD},
    {SDL_SCANCODE_F, kKeyF}, {SDL_SCANCODE_G, kKeyG}, {SDL_SCANCODE_H, kKeyH},
    {SDL_SCANCODE_J, kKeyJ}, {SDL_SCANCODE_K, kKeyK}, {SDL_SCANCODE_L, kKeyL},
    {SDL_SCANCODE_SEMICOLON, kKeySemicolon}, {SDL_SCANCODE_APOSTROPHE, kKeyApostrophe},
    {SDL_SCANCODE_GRAVE, kKeyGrave}, {SDL_SCANCODE_LSHIFT, kKeyLShift},
    {SDL_SCANCODE_BACKSLASH, kKeyBackslash},
    // The key left of Enter on ISO boards sends the same code as backslash.
    {SDL_SCANCODE_NONUSHASH, kKeyBackslash},
    {SDL_SCANCODE_Z, kKeyZ}, {SDL_SCANCODE_X, kKeyX}, {SDL_SCANCODE_C, kKeyC},
    {SDL_SCANCODE_V, kKeyV}, {SDL_SCANCODE_B, kKeyB}, {SDL_SCANCODE_N, kKeyN},
    {SDL_SCANCODE_M, kKeyM},
    {SDL_SCANCODE_COMMA, kKeyComma}, {SDL_SCANCODE_PERIOD, kKeyPeriod},
    {SDL_SCANCODE_SLASH, kKeySlash}, {SDL_SCANCODE_RSHIFT, kKeyRShift},
    {SDL_SCANCODE_KP_MULTIPLY, kKeyMultiply}, {SDL_SCANCODE_LALT, kKeyLMenu},
    {SDL_SCANCODE_SPACE, kKeySpace}, {SDL_SCANCODE_CAPSLOCK, kKeyCapital},
    {SDL_SCANCODE_F1, kKeyF1}, {SDL_SCANCODE_F2, kKeyF2}, {SDL_SCANCODE_F3, kKeyF3},
    {SDL_SCANCODE_F4, kKeyF4}, {SDL_SCANCODE_F5, kKeyF5}, {SDL_SCANCODE_F6, kKeyF6},
    {SDL_SCANCODE_F7, kKeyF7}, {SDL_SCANCODE_F8, kKeyF8}, {SDL_SCANCODE_F9, kKeyF9},
    {SDL_SCANCODE_F10, kKeyF10},
    {SDL_SCANCODE_NUMLOCKCLEAR, kKeyNumLock}, {SDL_SCANCODE_SCROLLLOCK, kKeyScroll},
    {SDL_SCANCODE_KP_7, kKeyNumpad7}, {SDL_SCANCODE_KP_8, kKeyNumpad8},
    {SDL_SCANCODE_KP_9, kKeyNumpad9}, {SDL_SCANCODE_KP_MINUS, kKeySubtract},
    {SDL_SCANCODE_KP_4, kKeyNumpad4}, {SDL_SCANCODE_KP_5, kKeyNumpad5},
    {SDL_SCANCODE_KP_6, kKeyNumpad6}, {SDL_SCANCODE_KP_PLUS, kKeyAdd},
    {SDL_SCANCODE_KP_1, kKeyNumpad1}, {SDL_SCANCODE_KP_2, kKeyNumpad2},
    {SDL_SCANCODE_KP_3, kKeyNumpad3}, {SDL_SCANCODE_KP_0, kKeyNumpad0},
    {SDL_SCANCODE_KP_PERIOD, kKeyDecimal},
    {SDL_SCANCODE_NONUSBACKSLASH, kKeyOem102},
    {SDL_SCANCODE_F11, kKeyF11}, {SDL_SCANCODE_F12, kKeyF12},
    {SDL_SCANCODE_F13, kKeyF13}, {SDL_SCANCODE_F14, kKeyF14}, {SDL_SCANCODE_F15, kKeyF15},
    {SDL_SCANCODE_INTERNATIONAL2, kKeyKana}, {SDL_SCANCODE_INTERNATIONAL1, kKeyAbntC1},
    {SDL_SCANCODE_INTERNATIONAL4, kKeyConvert}, {SDL_SCANCODE_INTERNATIONAL5, kKeyNoConvert},
    {SDL_SCANCODE_INTERNATIONAL3, kKeyYen},
    {SDL_SCANCODE_KP_EQUALS, kKeyNumpadEquals},
    {SDL_SCANCODE_AUDIOPREV, kKeyPrevTrack}, {SDL_SCANCODE_STOP, kKeyStop},
    {SDL_SCANCODE_AUDIONEXT, kKeyNextTrack},
    {SDL_SCANCODE_KP_ENTER, kKeyNumpadEnter}, {SDL_SCANCODE_RCTRL, kKeyRControl},
    {SDL_SCANCODE_MUTE, kKeyMute}, {SDL_SCANCODE_AUDIOMUTE, kKeyMute},
    {SDL_SCANCODE_CALCULATOR, kKeyCalculator}, {SDL_SCANCODE_AUDIOPLAY, kKeyPlayPause},
    {SDL_SCANCODE_AUDIOSTOP, kKeyMediaStop},
    {SDL_SCANCODE_VOLUMEDOWN, kKeyVolumeDown}, {SDL_SCANCODE_VOLUMEUP, kKeyVolumeUp},
    {SDL_SCANCODE_AC_HOME, kKeyWebHome}, {SDL_SCANCODE_KP_COMMA, kKeyNumpadComma},
    {SDL_SCANCODE_KP_DIVIDE, kKeyDivide}, {SDL_SCANCODE_PRINTSCREEN, kKeySysRq},
    {SDL_SCANCODE_SYSREQ, kKeySysRq}, {SDL_SCANCODE_RALT, kKeyRMenu},
    {SDL_SCANCODE_PAUSE, kKeyPause},
    {SDL_SCANCODE_HOME, kKeyHome}, {SDL_SCANCODE_UP, kKeyUp}, {SDL_SCANCODE_PAGEUP, kKeyPrior},
    {SDL_SCANCODE_LEFT, kKeyLeft}, {SDL_SCANCODE_RIGHT, kKeyRight}, {SDL_SCANCODE_END, kKeyEnd},
    {SDL_SCANCODE_DOWN, kKeyDown}, {SDL_SCANCODE_PAGEDOWN, kKeyNext},
    {SDL_SCANCODE_INSERT, kKeyInsert}, {SDL_SCANCODE_DELETE, kKeyDelete},
    {SDL_SCANCODE_LGUI, kKeyLWin}, {SDL_SCANCODE_RGUI, kKeyRWin},
    {SDL_SCANCODE_APPLICATION, kKeyApps}, {SDL_SCANCODE_POWER, kKeyPower},
    {SDL_SCANCODE_SLEEP, kKeySleep},
    {SDL_SCANCODE_AC_SEARCH, kKeyWebSearch}, {SDL_SCANCODE_AC_BOOKMARKS, kKeyWebFavorites},
    {SDL_SCANCODE_AC_REFRESH, kKeyWebRefresh}, {SDL_SCANCODE_AC_STOP, kKeyWebStop},
    {SDL_SCANCODE_AC_FORWARD, kKeyWebForward}, {SDL_SCANCODE_AC_BACK, kKeyWebBack},
    {SDL_SCANCODE_COMPUTER, kKeyMyComputer}, {SDL_SCANCODE_MAIL, kKeyMail},
    {SDL_SCANCODE_MEDIASELECT, kKeyMediaSelect},
};

// The table starts value-initialized, so every SDL code without a pair holds ScanCode's
// value-initialized value, which is not necessarily kKeyNone.
std::array<ScanCode, SDL_NUM_SCANCODES> BuildTable() {
  std::array<ScanCode, SDL_NUM_SCANCODES> table{};
  // Each SDL_Scancode is used directly as the index, and every code in the list is below
  // SDL_NUM_SCANCODES.
  for (const Mapping& m : kMappings) table[m.sdl] = m.key;
  return table;
}

}  // namespace

// The table is built once under C++'s thread-safe static initialisation and is then shared by
// every call. Negative codes and codes at or past SDL_NUM_SCANCODES return kKeyNone, while
// in-range but unlisted codes return the value-initialized entry. Example: SDL_SCANCODE_NONUSHASH
// and SDL_SCANCODE_BACKSLASH both give kKeyBackslash.
ScanCode ScanCodeFromSdl(int sdlScancode) {
  static const std::array<ScanCode, SDL_NUM_SCANCODES> table = BuildTable();
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return kKeyNone;
  return table[static_cast<size_t>(sdlScancode)];
}

}  // namespace plat
