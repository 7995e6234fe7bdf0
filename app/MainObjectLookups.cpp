// The main object's object types and placed objects: the descriptor
// readers, and the look-ups and picking over the placed-object list.
#include <memory>
#include <string>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvGameObject.h"
#include "platform/gfx/Device.h"
#include "park/objects/CAttraction.h"
#include "park/objects/CObjectDescriptorReader.h"
#include "world/objects/ObjectDescriptorScan.h"
#include "park/objects/PlacedObjectLookup.h"
#include "platform/os/MissingFile.h"
#include "platform/os/Path.h"
#include "screens/REraduzizBuildBook.h"

namespace {

// Both the descriptor reading and the missing-type messages use this folder appended to
// baseDirectory.
constexpr const char* kDescriptorFolder = "\\objects\\ini";
const std::string kObjectTypeDescription = "description of the object type ";

}  // namespace

ZOdevuvGameObject* VAvazadOvurUrovi::LoadSingleObject(const char* path) {
  // A fresh reader is built for each call; release hands the loaded object to the caller, who then
  // owns it.
  return CObjectDescriptorReader(baseDirectory, objectTypes, g_lights).LoadSingleObject(path).release();
}

void VAvazadOvurUrovi::LoadObjectDescriptor(const char* path) {
  CObjectDescriptorReader(baseDirectory, objectTypes, g_lights).LoadObjectDescriptor(path);
}

void VAvazadOvurUrovi::LoadObjectDescriptors() {
  // One reader serves every descriptor file found, so all of them load into the same objectTypes
  // and g_lights.
  CObjectDescriptorReader reader(baseDirectory, objectTypes, g_lights);
  for (const std::string& file : FindObjectDescriptorFiles((baseDirectory + kDescriptorFolder).Std())) {
    reader.LoadObjectDescriptor(file.c_str());
  }
  // No park places these, but an upgraded ride shows them.
  for (int level = 0; level < CAttraction::kLevelCount; ++level) {
    // The flag check runs only after every file has loaded, so a flag type defined in any file
    // counts as present.
    if (!objectTypes.Find(CAttraction::kLevelFlagTypes[level])) {
      // The message numbers levels from 1, so index 0 reads as level 1.
      TellMissingObjectType(CAttraction::kLevelFlagTypes[level],
                            "a ride upgraded to level " + std::to_string(level + 1) + " shows no flag");
    }
  }
  // Ride sounds load only after all object types are in.
  LoadRideSounds();
}

void VAvazadOvurUrovi::TellBookEntriesWithoutType() const {
  // With no build book there is nothing to check.
  if (!buildBook) return;
  for (const std::vector<BookItem>& realm : buildBook->GetRealms()) {
    for (const BookItem& item : realm) {
      // An entry is reported each time it appears, so a geometry name used by two entries is
      // reported twice.
      if (!objectTypes.Find(item.geometryName)) {
        TellMissingObjectType(item.geometryName, "its entry in the build book builds nothing");
      }
    }
  }
}

// Tell and Report share the same description and folder and differ only in the plat call and its
// consequence text.
void VAvazadOvurUrovi::TellMissingObjectType(const EngineString& name, const std::string& consequence) const {
  plat::TellMissingFile(kObjectTypeDescription + name.Std() + " in", (baseDirectory + kDescriptorFolder).Std(),
                        consequence);
}

void VAvazadOvurUrovi::ReportMissingObjectType(const EngineString& name) const {
  plat::ReportMissingFile(kObjectTypeDescription + name.Std() + " in", (baseDirectory + kDescriptorFolder).Std(),
                          "its objects are left out of the park");
}

std::string VAvazadOvurUrovi::DescriptorFolder() const {
  // Unlike the messages, this returns the folder after plat::ResolvePath.
  return plat::ResolvePath((baseDirectory + kDescriptorFolder).Std());
}

bool VAvazadOvurUrovi::FindObjectTypeByName(EngineString name, ObjectTypeDescriptor* out, int32_t* index) const {
  return objectTypes.FindObjectTypeByName(std::move(name), out, index);
}

CAttraction* VAvazadOvurUrovi::FindObjectByName(EngineString name) const {
  // The leading :: is needed because the free look-up functions have the same names as these
  // members.
  return ::FindObjectByName(placedObjects.Objects(), std::move(name));
}

CAttraction* VAvazadOvurUrovi::FindObjectById(int32_t id) const { return ::FindObjectById(placedObjects.Objects(), id); }

CAttraction* VAvazadOvurUrovi::FindObjectByIdAndName(int32_t id, EngineString name) const {
  return ::FindObjectByIdAndName(placedObjects.Objects(), id, std::move(name));
}

bool VAvazadOvurUrovi::ObjectExists(EngineString name) const {
  return ::ObjectExists(placedObjects.Objects(), std::move(name));
}

PickRay VAvazadOvurUrovi::GetPickRay(int32_t screenX, int32_t screenY) const {
  const plat::Device* device = CurrentDevice();
  // Without a device or camera the ray is value-initialised.
  if (!device || !g_camera) return {};
  plat::Matrix view;
  g_camera->GetViewMatrix(&view);
  // The ray comes from the device's projection and world transforms, its viewport and the camera's
  // view matrix at the moment of the call.
  return BuildPickRay(device->GetTransform(plat::TransformType::Projection), device->GetViewport(), view,
                      device->GetTransform(plat::TransformType::World), screenX, screenY);
}

bool VAvazadOvurUrovi::PickObjectAt(int32_t screenX, int32_t screenY, const CAttraction& object) const {
  // Only the one given object is tested, against a ray rebuilt for this screen point.
  return ::PickObjectAt(GetPickRay(screenX, screenY), object);
}
