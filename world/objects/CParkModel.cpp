#include "world/objects/CParkModel.h"

void CParkModel::InitModel(EngineString name, EngineString modelFile, EngineString textureFolder,
                           ZOdevuvLightManager* lights) {
  Init(std::move(name), std::move(modelFile), std::move(textureFolder), lights);
  // A part stands anywhere in the park: the view is tested against its box
  // where it stands, not where its model lies around the origin.
  transformBox = 1;
  if (GetMeshObjects().empty()) return;
  localAnchorA = GetBoxMin();
  localAnchorB = GetBoxMax();
}
