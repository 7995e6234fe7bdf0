/*
 * Keeps the GUI's layers and command queue. Layers live in a list guarded by a mutex that is only
 * ever appended to, and every walk over them works on a pointer snapshot from GetLayers, so a
 * layer added by another thread during a walk is first seen by the next walk. Drawing and updating
 * go bottom first, input routing goes top first, and element lookup and the cover test recurse
 * into each root's tree. Posted commands are drained by RunCommandPass, which hands each one to an
 * optional main handler and then to a dispatcher built around this manager.
 */
#include "gui/core/CGuiMainClass.h"

#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "gui/core/CGuiElement.h"
#include "gui/core/GuiDispatcher.h"
#include "platform/gfx/Device.h"

CGuiMainClass* g_guiMain = nullptr;

namespace {

// Depth-first test of a shown element and its descendants; a hidden element ends the walk, so
// nothing below it counts. An element at least as wide and as tall as the screen counts only
// through its children. Example: on an 800×600 screen an 800×600 page frame under the point is
// skipped, but a 200×50 button inside it under the point makes the result true.
bool ElementCovers(const CGuiElement& element, int32_t x, int32_t y, int32_t screenWidth, int32_t screenHeight) {
  if (!element.IsVisible()) return false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  element.GetRect(left, top, right, bottom);
  const bool wholeScreen = right - left >= screenWidth && bottom - top >= screenHeight;
  if (!wholeScreen && element.ContainsPoint(x, y)) return true;
  for (int32_t n = 0; n < element.GetChildCount(); ++n) {
    const CGuiElement* child = element.GetChild(n);
    if (child && ElementCovers(*child, x, y, screenWidth, screenHeight)) return true;
  }
  return false;
}

}  // namespace

CGuiMainClass::CGuiMainClass() { g_guiMain = this; }

CGuiMainClass::~CGuiMainClass() {
  if (g_guiMain == this) g_guiMain = nullptr;
}

// The root is owned and every field is set before the lock is taken, so another thread never sees
// a half-filled layer.
void CGuiMainClass::AddLayer(int32_t id, uint8_t active, CGuiElement* root, uint8_t sticky) {
  auto layer = std::make_unique<GuiLayer>();
  layer->id = id;
  layer->root.reset(root);
  layer->active = active;
  layer->sticky = sticky;
  std::lock_guard<std::mutex> lock(m_layerMutex);
  m_layers.push_back(std::move(layer));
}

int32_t CGuiMainClass::GetLayerCount() const {
  std::lock_guard<std::mutex> lock(m_layerMutex);
  return int32_t(m_layers.size());
}

std::vector<GuiLayer*> CGuiMainClass::GetLayers() const {
  std::lock_guard<std::mutex> lock(m_layerMutex);
  std::vector<GuiLayer*> layers;
  layers.reserve(m_layers.size());
  for (const auto& layer : m_layers) layers.push_back(layer.get());
  return layers;
}

bool CGuiMainClass::CoversPoint(int32_t x, int32_t y, int32_t screenWidth, int32_t screenHeight) const {
  for (const GuiLayer* layer : GetLayers()) {
    if (layer->active && layer->root && ElementCovers(*layer->root, x, y, screenWidth, screenHeight)) return true;
  }
  return false;
}

// Layer ids and element ids are looked up together: a layer whose id matches returns its root
// before any descendant is searched. Lower layers are tried first, and inactive ones are included.
CGuiElement* CGuiMainClass::FindElement(int32_t id) const {
  for (GuiLayer* layer : GetLayers()) {
    if (!layer->root) continue;
    if (layer->id == id) return layer->root.get();
    if (CGuiElement* found = layer->root->FindChild(id)) return found;
  }
  return nullptr;
}

bool CGuiMainClass::RouteMessage(const plat::Message* message, uint8_t flag) {
  const std::vector<GuiLayer*> layers = GetLayers();
  // Goes from the last layer (the topmost) to the first; the first root that takes the message
  // ends the routing, so lower layers never see it.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    GuiLayer* layer = *it;
    if (layer->active && layer->root && layer->root->HandleMessage(message, flag)) return true;
  }
  return false;
}

void CGuiMainClass::DrawLayers() {
  // GUI quads sit at depth 0.1; whatever the scene left in the depth buffer
  // must not hide them.
  plat::Device* device = CurrentDevice();
  // The previous ZEnable value is read so that it can be put back after the layers; without a
  // device no state is touched.
  const uint32_t depthTest = device ? device->GetRenderState(plat::RenderState::ZEnable) : 0;
  if (device) device->SetRenderState(plat::RenderState::ZEnable, plat::kFalse);
  for (GuiLayer* layer : GetLayers()) {
    if (layer->active && layer->root) layer->root->Draw();
  }
  if (device) device->SetRenderState(plat::RenderState::ZEnable, depthTest);
}

void CGuiMainClass::UpdateLayers() {
  for (GuiLayer* layer : GetLayers()) {
    if (layer->active && layer->root) layer->root->Update();
  }
}

void CGuiMainClass::SetLayerActive(int32_t id, uint8_t active) {
  for (GuiLayer* layer : GetLayers()) {
    if (layer->id == id) {
      layer->active = active;
      return;
    }
  }
}

void CGuiMainClass::DeactivateLayers(uint8_t force) {
  for (GuiLayer* layer : GetLayers()) {
    // Only force exactly 1 clears sticky layers; any other nonzero value behaves like 0.
    if (force == 1 || layer->sticky == 0) layer->active = 0;
  }
}

void CGuiMainClass::LoadStringTable(const EngineString& path) { m_texts.Load(path); }

EngineString CGuiMainClass::GetText(int32_t id) { return m_texts.Get(id); }

void CGuiMainClass::PostCommand(int32_t sender, int32_t target, int32_t code, int32_t control, int32_t parameter) {
  m_commands.Post(GuiCommand{sender, target, code, control, parameter, 0});
}

bool CGuiMainClass::ExecuteCommand(GuiCommand* command) {
  // A dispatcher is built for each command around this manager; a null command is skipped and
  // still gives true.
  if (command) GuiDispatcher(*this).Execute(*command);
  return true;
}

void CGuiMainClass::RunCommandPass(const std::function<void(GuiCommand*)>& mainHandler) {
  // The size is taken once before the loop, so commands that handlers post during the pass lie
  // beyond it and wait for the next pass. A null entry ends the pass early.
  const std::size_t count = m_commands.Size();
  for (std::size_t i = 0; i < count; ++i) {
    GuiCommand* command = m_commands.At(i);
    if (!command) break;
    if (mainHandler) mainHandler(command);
    ExecuteCommand(command);
  }
}

void CGuiMainClass::RemoveDoneCommands() { m_commands.RemoveConsumed(); }
