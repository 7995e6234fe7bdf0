// The hired staff in the park: the staff window's characters come and go
// through the character manager, and a member sent home leaves its event
// job and its repair open for another, and no view of its work open.
#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"

// A member is not one of the live visitors: the pass moves it through the
// placement records, and the saved game keeps it with its record.
bool VAvazadOvurUrovi::CreateStaffMember(int32_t id, int32_t kind, const plat::Vec3& position) {
  CPorvikAiClass* manager = GetAiManager();
  return manager && manager->CreateVisitor(id, kind, position);
}

void VAvazadOvurUrovi::DismissStaffMember(int32_t id) {
  CPorvikAiClass* manager = GetAiManager();
  REraduzizVisitor* member = manager ? manager->FindCharacterById(id) : nullptr;
  if (!member) return;
  member->ReleaseRepair();
  // The view of its work goes with it, and the focus with the view.
  member->LeaveWorkView();
  // Nobody is on the way any more: the event waits for a solver again.
  characterWorld->GiveBackEvent(member->GetJobEvent());
  manager->RemoveCharacterById(id);
}
