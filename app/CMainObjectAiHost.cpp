/*
 * Presents the main game object to the character manager as its host. Each override reads a field
 * or forwards to a member of the game. When the terrain, food catalogue or global camera is
 * absent, it gives a neutral result: 0, false, an origin point, an empty list, or no change. The
 * constructor installs this object as the host. The destructor uninstalls it only while it is
 * still the installed host, so a newer host is not cleared.
 */
#include "app/CMainObjectAiHost.h"

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvCamera.h"
#include "park/foods/CFoodCatalog.h"
#include "park/objects/CAttraction.h"
#include "world/CHeightMapHandlerClass.h"

CMainObjectAiHost::CMainObjectAiHost(VAvazadOvurUrovi& game) : m_game(game) { Install(this); }

CMainObjectAiHost::~CMainObjectAiHost() {
  if (Get() == this) Install(nullptr);
}

EngineString CMainObjectAiHost::GetBaseFolder() const { return m_game.baseDirectory; }

CharacterTexts& CMainObjectAiHost::GetTexts() { return m_game.characterTexts; }

int32_t CMainObjectAiHost::GetParkHour() const { return m_game.gameHour; }

int32_t CMainObjectAiHost::GetGameMonth() const { return m_game.gameDate.month; }

bool CMainObjectAiHost::IsRaining() const { return m_game.IsRaining(); }

float CMainObjectAiHost::GetTerrainHeight(float x, float z) const {
  // Gives height 0 when there is no terrain.
  return m_game.terrain ? m_game.terrain->GetHeight({x, 0.0f, z}) : 0.0f;
}

bool CMainObjectAiHost::IsPathCellAt(const plat::Vec3& point) const {
  int32_t i = 0, j = 0;
  // IsPathCell is asked only when the point maps onto a cell; WorldToCell fills i and j.
  return m_game.terrain && CHeightMapHandlerClass::WorldToCell(point.x, point.y, point.z, i, j) &&
         m_game.terrain->IsPathCell(i, j);
}

bool CMainObjectAiHost::IsCellLittered(int32_t i, int32_t j) const {
  return m_game.terrain && m_game.terrain->IsCellLittered(i, j);
}

void CMainObjectAiHost::DropLitterAt(const plat::Vec3& point) {
  if (m_game.terrain) m_game.terrain->DropLitterAt(point.x, point.y, point.z);
}

void CMainObjectAiHost::DropLitterInCell(int32_t i, int32_t j) {
  if (m_game.terrain) m_game.terrain->DropLitterInCell(i, j);
}

namespace {

// Visitors queue at the gate, which lies on a footpath; the middle of a
// building stands on no footpath, so no path leads there.
CAttraction* WithEntrance(CAttraction* object, plat::Vec3* entrance) {
  // The entrance is written only when an object was found; otherwise the caller's value stays.
  if (object && entrance) *entrance = object->gatePosition;
  return object;
}

}  // namespace

CAttraction* CMainObjectAiHost::FindObjectByName(const EngineString& name, plat::Vec3* entrance) {
  return WithEntrance(m_game.FindObjectByName(name), entrance);
}

CAttraction* CMainObjectAiHost::FindObjectByIdAndName(int32_t id, const EngineString& name, plat::Vec3* entrance) {
  return WithEntrance(m_game.FindObjectByIdAndName(id, name), entrance);
}

std::vector<std::vector<CPorvikAiClassHost::Topping>> CMainObjectAiHost::GetToppingTypes() const {
  std::vector<std::vector<Topping>> types;
  if (!m_game.foodCatalog) return types;
  for (const auto& type : m_game.foodCatalog->toppingTypes) {
    std::vector<Topping>& toppings = types.emplace_back();
    // There is one inner list per topping type, in catalogue order, holding each topping's id and
    // name.
    for (const auto& topping : type->toppings) toppings.push_back({topping->id, topping->name});
  }
  return types;
}

plat::Vec3 CMainObjectAiHost::GetCameraPosition() const {
  plat::Vec3 position{};
  // The origin is returned when there is no camera.
  if (g_camera) g_camera->GetPosition(&position);
  return position;
}

int32_t CMainObjectAiHost::GetFollowedCharacterId() const { return followedCharacterId; }

// Following is suppressed while an in-game video plays.
bool CMainObjectAiHost::IsFollowSuppressed() const { return m_game.inGameVideoPlaying != 0; }

void CMainObjectAiHost::SetFollowView(const plat::Vec3& eye, const plat::Vec3& direction, const plat::Vec3& up) {
  // Without a camera the view is left as it is.
  if (!g_camera) return;
  g_camera->SetPosition(eye);
  g_camera->SetLook(direction);
  g_camera->SetUp(up);
}
