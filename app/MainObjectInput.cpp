// Keyboard and mouse, polled once a frame: the keys move the camera, the
// mouse's movement and buttons become window messages that the GUI sees
// first and the land's mouse handler gets when no element takes them.
#include <algorithm>
#include <cmath>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/input/ZOdevuvInput.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "gui/core/GuiMessages.h"
#include "platform/input/ScanCodes.h"

namespace {

constexpr float kCameraStep = 2.0f;
// The camera stays over this square of the park (inclusive).
constexpr float kCameraBound = 250.0f;

enum ButtonIndex { kLeft = 0, kRight = 1, kMiddle = 2 };

struct ButtonMessages {
  unsigned down;
  unsigned up;
};
constexpr ButtonMessages kButtonMessages[VAvazadOvurUrovi::kMouseButtonCount] = {
    {gui::kLeftDown, gui::kLeftUp}, {gui::kRightDown, gui::kRightUp}, {gui::kMiddleDown, gui::kMiddleUp}};

bool CameraInBounds() {
  const plat::Vec3& at = g_camera->position;
  return std::fabs(at.x) <= kCameraBound && std::fabs(at.z) <= kCameraBound;
}

// The keys that move the camera: W and S walk, A and D strafe.
struct CameraKey {
  int code;
  void (ZOdevuvCamera::*move)(float);
  float step;
};
constexpr CameraKey kCameraKeys[] = {{plat::kKeyW, &ZOdevuvCamera::Walk, kCameraStep},
                                     {plat::kKeyS, &ZOdevuvCamera::Walk, -kCameraStep},
                                     {plat::kKeyA, &ZOdevuvCamera::Strafe, -kCameraStep},
                                     {plat::kKeyD, &ZOdevuvCamera::Strafe, kCameraStep}};

// Walks (or strafes) by the key's step, and back when the camera left its
// square; false for a key that does not move the camera.
bool MoveCameraByKey(int code) {
  for (const CameraKey& key : kCameraKeys) {
    if (key.code != code) continue;
    (g_camera->*key.move)(key.step);
    if (!CameraInBounds()) (g_camera->*key.move)(-key.step);
    return true;
  }
  return false;
}

// A coordinate of the pointer in a window of the size (0: the picture's
// own) as a pixel of the picture, which fills the window: on its last
// pixel when the pointer stands beyond it.
int32_t PictureCoordinate(int32_t at, int32_t windowSize, int32_t pictureSize) {
  if (pictureSize <= 0) return 0;
  const int64_t scaled = windowSize > 0 ? int64_t(at) * pictureSize / windowSize : at;
  return int32_t(std::clamp<int64_t>(scaled, 0, pictureSize - 1));
}

// The three rules, in this order: a release lasts one frame, a press holds,
// a held button that is up is released.
void UpdateButton(VAvazadOvurUrovi::ButtonState& state, bool down) {
  if (!down && state.released) state.released = 0;
  if (down && !state.held) {
    state.held = 1;
    state.released = 0;
  }
  if (!down && state.held) {
    state.released = 1;
    state.held = 0;
  }
}

}  // namespace

VAvazadOvurUrovi::ScreenPoint VAvazadOvurUrovi::ClampScreenPosition(bool withButtons) {
  if (!g_input) return cursor;
  if (withButtons) {
    g_input->PollMouse();
  } else {
    g_input->PollMouseMovement();
  }
  const plat::PointerPoint& pointer = g_input->MouseState().pointer;
  if (!pointer.known || !g_device) return cursor;
  cursor.x = PictureCoordinate(pointer.x, pointer.areaWidth, g_device->GetWidth());
  cursor.y = PictureCoordinate(pointer.y, pointer.areaHeight, g_device->GetHeight());
  return cursor;
}

void VAvazadOvurUrovi::PollInput() {
  controlKeyDown = 0;
  if (!g_input) return;
  if (TakesPlayerInput()) PollKeyboard();
  const ScreenPoint at = ClampScreenPosition();
  if (!TakesPlayerInput()) return;
  const ZOdevuvMouseState& mouse = g_input->MouseState();
  UpdateButton(buttons[kLeft], mouse.left != 0);
  UpdateButton(buttons[kRight], mouse.right != 0);
  UpdateButton(buttons[kMiddle], mouse.middle != 0);
  const uint32_t lParam = uint32_t(gui::PointParam(at.x, at.y));
  if (at.x != lastSentCursor.x || at.y != lastSentCursor.y) {
    lastSentCursor = at;
    // A move reaches the land even under a modal screen, so that a drag or
    // the preview follows the cursor everywhere.
    if (!OfferMouseMessage(gui::kMouseMove, lParam)) OnMouseMessage(gui::kMouseMove, 0, lParam);
    // Over the GUI the pointer is on no object behind it.
    if (CoversPoint(at.x, at.y, ScreenWidth(), ScreenHeight())) StopHoverPicking();
  }
  for (int button = kLeft; button < kMouseButtonCount; ++button) SendButtonMessages(button, lParam);
}

void VAvazadOvurUrovi::PollKeyboard() {
  if (!g_input->Poll(pressedKeys)) return;
  bool cameraMoved = false;
  for (int code : pressedKeys) {
    if (code == plat::kKeyLControl || code == plat::kKeyRControl) controlKeyDown = 1;
    if (modalScreenOpen || !g_camera) continue;
    cameraMoved = MoveCameraByKey(code) || cameraMoved;
  }
  if (cameraMoved) KeepToolUnderCursor();
}

uint32_t VAvazadOvurUrovi::HeldButtons() const {
  uint32_t held = 0;
  if (buttons[kLeft].held) held |= gui::kHeldLeft;
  if (buttons[kRight].held) held |= gui::kHeldRight;
  if (buttons[kMiddle].held) held |= gui::kHeldMiddle;
  return held;
}

bool VAvazadOvurUrovi::OfferMouseMessage(unsigned message, uint32_t lParam) {
  plat::Message record;
  record.window = g_device ? g_device->GetWindow() : nullptr;
  record.message = message;
  record.wParam = HeldButtons();
  record.lParam = lParam;
  return RouteMessage(&record, 0);
}

void VAvazadOvurUrovi::SendButtonMessages(int button, uint32_t lParam) {
  const ButtonState& state = buttons[button];
  if (!state.held && !state.released) return;
  const unsigned message = state.held ? kButtonMessages[button].down : kButtonMessages[button].up;
  // A left release ends a drag even over the GUI; the handler hears it once.
  const bool dragEnds = button == kLeft && state.released;
  if (dragEnds) OnMouseMessage(message, 0, lParam);
  const bool taken = OfferMouseMessage(message, lParam);
  if (dragEnds || taken || modalScreenOpen || IsModalScreenOpen()) return;
  OnMouseMessage(message, 0, lParam);
}
