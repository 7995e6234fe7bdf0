/*
 * Copies an object type's descriptor into a placed object, and makes a placed object the preview
 * template of a type. SetUpPlacementTemplate resets the object, then takes the type's fields, then
 * sets the price, object number, preview flag, level and condition. The steps run in that order
 * because TakeObjectTypeFields appends to the object's part, setup and named-part lists rather
 * than replacing them, and because the later assignments must win over what the take or the reset
 * left.
 */
#include "park/objects/ObjectTypeSetup.h"

#include <algorithm>
#include <memory>

#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "world/objects/CParkModel.h"

namespace {

// The condition a new template starts with.
constexpr int32_t kNewCondition = 100;

}  // namespace

void TakeObjectTypeFields(CAttraction& object, const ObjectTypeDescriptor& type) {
  object.hasVehicleModels = type.isRide;
  object.hasEffects = type.hasEffects;
  object.gatePosition = type.gatePosition;
  object.exitPosition = type.exitPosition;
  object.movieName = type.movie;
  object.id = type.name;
  object.objectName = type.name;
  // A descriptor capacity outside the range is pulled to its nearer end; for example, -5 becomes
  // 0.
  object.visitorCapacity = std::clamp(type.visitorCapacity, 0, CAttraction::kMaxVisitorCapacity);
  object.randomRotation = type.randomRotation;
  object.pathValue = type.pathValue;
  object.state = type.objType;
  object.specialEventLocation = type.specialEventLocation;
  object.specPosition = type.specPosition;
  object.specRotation = type.specRotation;
  object.specFlag = type.specFlag;
  object.displayName = type.displayName;
  for (int i = 0; i < CAttraction::kLevelCount; ++i) object.levelFlagPositions[i] = type.levelFlagPositions[i];
  object.effectFile = type.effect;
  object.animTime = type.animTime;
  object.placeX = type.placeX;
  object.placeY = type.placeY;
  object.events = type.events;
  // Starts at 0 although the type's events were just copied.
  object.hasEvents = 0;
  // Setup records pair with models by index. Models past the end of modelSetups get no record, so
  // setupRecords can end up shorter than partObjects.
  for (size_t i = 0; i < type.models.size(); ++i) {
    // ResetTransform is called on the type's own model entry before that entry is appended.
    object.ResetTransform(type.models[i]);
    object.partObjects.push_back(type.models[i]);
    if (i < type.modelSetups.size()) {
      object.setupRecords.push_back(std::make_unique<ObjectSetupRecord>(type.modelSetups[i]));
    }
  }
  object.animatedObjects = type.animatedModels;
  object.figures = type.characters;
  // Each event figure becomes one named part carrying its name, its character and its game object.
  for (const SpecialEventRecord& figure : type.eventFigures) {
    NamedPart part;
    part.name = figure.name;
    part.object = figure.character;
    part.model = figure.gameObject;
    object.namedParts.push_back(part);
  }
  object.inPathNames = type.inPathNames;
  object.outPathNames = type.outPathNames;
}

void SetUpPlacementTemplate(CAttraction& object, const ObjectTypeDescriptor& type, int32_t index, int32_t price) {
  // Clears the object first, because the take only appends to its lists.
  object.Reset();
  TakeObjectTypeFields(object, type);
  object.buildCost = price;
  object.objectNumber = index;
  object.isPreview = 1;
  object.level = 1;
  object.condition = kNewCondition;
}
