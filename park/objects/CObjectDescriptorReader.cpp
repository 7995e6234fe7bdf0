/*
 * Reads XML object descriptors, whose root is "FileDescriptor" with one "DravonFile" child, into
 * ObjectTypeDescriptor entries that go to a catalog, or into a single standalone game object.
 * LoadObjectDescriptorFrom first reads the attributes all kinds share, then hands off on the
 * file's "type" attribute to one of four readers. Each reader builds models and characters through
 * MakeModel and MakeCharacter, which give ownership to the catalog and resolve files against the
 * base directory. The "used" and "RandRot" values are kept in members between these calls, so they
 * must be read before ReadUsedBlock and SetPlacementFlags run. A missing attribute or text reads
 * as empty, so a number read from it parses as zero.
 */
#include "park/objects/CObjectDescriptorReader.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/animation/ZOdevuvCharacter.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvAssetPaths.h"
#include "gui/core/CGuiMainClass.h"
#include "park/objects/CObjectTypeCatalog.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "park/objects/RidePathFile.h"
#include "platform/os/DebugOutput.h"

namespace {

constexpr const char* kRootTag = "FileDescriptor";
constexpr const char* kFileTag = "DravonFile";
// "used" and "RandRot" set a flag only when their text equals this; any other text, the empty one
// included, leaves the flag unset.
constexpr const char* kYes = "YES";
// Stored as the movie when a used type has no unlock movie, which also clears its unlock flag.
constexpr const char* kNoMovie = "movie";
// The number of comma-separated parts a position text must or may have.
constexpr int kVectorParts = 3;

// An absent attribute or text reads as the empty text.
const char* Attribute(const XmlNode& node, const char* name) {
  const char* value = node.GetAttribute(name);
  return value ? value : "";
}

const char* Text(const XmlNode& node) {
  const char* text = node.GetText(0);
  return text ? text : "";
}

EngineString ChildText(const XmlNode& node, const char* name) { return Text(node.GetChildNode(name)); }

// Unlike ParseVector3, an absent attribute leaves the field as it was instead of zeroing it.
void ParseVectorAttribute(const XmlNode& node, const char* name, plat::Vec3* out) {
  const char* text = Attribute(node, name);
  if (*text) ParseVector3(text, out);
}

// Without asset paths, no textures are loaded.
void LoadTextures() {
  if (g_assetPaths) g_assetPaths->LoadTextures();
}

// Without the GUI, the display name stays empty.
EngineString DisplayText(int32_t id) { return g_guiMain ? g_guiMain->GetText(id) : EngineString(); }

}  // namespace

// The vector is zeroed first. "1.5,2,3" gives (1.5, 2, 3); "4,5" gives (4, 5, 0); parts after the
// third are ignored.
void ParseVector3(const char* text, plat::Vec3* out) {
  *out = plat::Vec3{};
  EngineString value(text);
  // A text without a comma, such as "7", yields the zero vector, not x = 7.
  if (value.Find(",") < 0) return;
  // atof stops at a comma, so the third part may run on to the end.
  const std::vector<EngineString> parts = value.Split(',');
  float* fields[kVectorParts] = {&out->x, &out->y, &out->z};
  for (size_t i = 0; i < parts.size() && i < kVectorParts; ++i) {
    *fields[i] = static_cast<float>(std::atof(parts[i].CStr()));
  }
}

CObjectDescriptorReader::CObjectDescriptorReader(EngineString baseDirectory, CObjectTypeCatalog& catalog,
                                                 ZOdevuvLightManager* lights)
    : m_base(std::move(baseDirectory)), m_catalog(catalog), m_lights(lights) {}

// Relative paths are joined with a backslash, so an empty relative path gives the base plus "\".
EngineString CObjectDescriptorReader::Path(const EngineString& relative) const {
  return m_base + "\\" + relative;
}

std::unique_ptr<ZOdevuvGameObject> CObjectDescriptorReader::LoadSingleObject(const char* path) {
  return LoadSingleObjectFrom(XmlNode::OpenFileHelper(path, kRootTag));
}

void CObjectDescriptorReader::LoadObjectDescriptor(const char* path) {
  // The park goes on without an object type, as without its file.
  const XmlNode root = XmlNode::OpenDataFile(path, kRootTag, "object description", "its objects are left out of the park");
  // An empty root means the file could not be opened, and no type is added.
  if (!root.IsEmpty()) LoadObjectDescriptorFrom(root);
}

std::unique_ptr<ZOdevuvGameObject> CObjectDescriptorReader::LoadSingleObjectFrom(const XmlNode& root) {
  const XmlNode file = root.GetChildNode(kFileTag);
  // Only the "Objects" kind makes a standalone object; any other kind returns null. The caller
  // owns the result, unlike the catalog-adopted models.
  if (EngineString(Attribute(file, "type")) != "Objects") return nullptr;
  const Folders folders = ReadFolders(file);
  SetSecondPath(file);
  auto object = std::make_unique<ZOdevuvGameObject>();
  object->Init(Attribute(file, "name"), Path(folders.models + "\\" + ChildText(file, "Modell")), folders.textures,
               m_lights);
  object->transformBox = 1;  // culled where it is drawn, as the descriptors' models
  LoadTextures();
  return object;
}

void CObjectDescriptorReader::LoadObjectDescriptorFrom(const XmlNode& root) {
  auto type = std::make_unique<ObjectTypeDescriptor>();
  const XmlNode file = root.GetChildNode(kFileTag);
  const EngineString kind = Attribute(file, "type");
  // Both values are kept for the kind readers called below, so they must be set before the
  // dispatch.
  m_used = Attribute(file, "used");
  m_randRot = Attribute(file, "RandRot");
  if (m_randRot.Length() == 0) m_randRot = "NO";
  plat::OutputDebugString((EngineString("LOading Object: ") + Attribute(file, "name") + "\n").Std());
  // This runs even for an unknown kind, whose type is then dropped unadded when the function
  // returns.
  ReadCommon(file, *type);
  if (kind == "Objects") {
    ReadObjects(file, *type);
  } else if (kind == "efx_animated") {
    ReadEfxAnimated(file, *type);
  } else if (kind == "AnimObjects") {
    ReadAnimObjects(file, *type);
  } else if (kind == "Combied_Objects") {
    ReadCombinedObjects(file, *type);
  } else {
    return;  // an unknown type describes nothing
  }
  m_catalog.Add(std::move(type));
}

CObjectDescriptorReader::Folders CObjectDescriptorReader::ReadFolders(const XmlNode& file) const {
  // The model folder stays relative and is joined with the base in MakeModel. The texture folder
  // is resolved to a full path here.
  return {ChildText(file, "ModelDirectory"), Path(ChildText(file, "TexureDirectory"))};
}

void CObjectDescriptorReader::SetSecondPath(const XmlNode& file) const {
  const EngineString folder = ChildText(file, "LMTextureDir");
  // Only a non-empty LMTextureDir changes the asset paths' second path; otherwise the earlier
  // setting stays.
  if (folder.Length() > 0 && g_assetPaths) g_assetPaths->SetSecondPath(Path(folder).CStr());
}

CParkModel* CObjectDescriptorReader::MakeModel(const EngineString& name, const EngineString& file,
                                               const Folders& folders) {
  // The catalog takes ownership, and types keep the raw pointer it returns.
  CParkModel* model = m_catalog.AdoptModel(std::make_unique<CParkModel>());
  model->InitModel(name, Path(folders.models + "\\" + file), folders.textures, m_lights);
  return model;
}

ZOdevuvCharacter* CObjectDescriptorReader::MakeCharacter(const EngineString& name, const EngineString& file,
                                                         const Folders& folders) {
  ZOdevuvCharacter* character = m_catalog.AdoptCharacter(std::make_unique<ZOdevuvCharacter>());
  character->SetName(name);
  character->SetSecondName(file);
  character->SetTextureDirectory(folders.textures);
  character->Load(Path(folders.models + "\\" + file));
  // Switches to the animation set after the one Load left current.
  character->SetAnimationSet(character->GetCurrentAnimationSet() + 1);
  return character;
}

void CObjectDescriptorReader::ReadCommon(const XmlNode& file, ObjectTypeDescriptor& type) const {
  ParseVectorAttribute(file, "gate", &type.gatePosition);
  ParseVectorAttribute(file, "exit", &type.exitPosition);
  ParseVectorAttribute(file, "SpecPosition", &type.specPosition);
  ParseVectorAttribute(file, "SpecEventLocation", &type.specialEventLocation);
  ParseVectorAttribute(file, "Level1FlagPos", &type.levelFlagPositions[0]);
  ParseVectorAttribute(file, "Level2FlagPos", &type.levelFlagPositions[1]);
  ParseVectorAttribute(file, "Level3FlagPos", &type.levelFlagPositions[2]);
  const char* displayId = Attribute(file, "NormalName");
  // NormalName is a numeric text id looked up in the GUI. A non-numeric value parses as 0.
  if (*displayId) type.displayName = DisplayText(std::atoi(displayId));
  const char* rotation = Attribute(file, "SpecRotation");
  if (*rotation) type.specRotation = static_cast<float>(std::atof(rotation));
  const XmlNode animTime = file.GetChildNode("animTime");
  // The time is set only when the child has text, so a type without it keeps its default.
  if (animTime.GetText(0)) type.animTime = static_cast<float>(std::atof(animTime.GetText(0)));
  const XmlNode place = file.GetChildNode("place");
  if (!place.IsEmpty()) {
    // Missing x or y attributes give 0.
    type.placeY = std::atoi(Attribute(place, "y"));
    type.placeX = std::atoi(Attribute(place, "x"));
  }
  type.inPathNames.clear();
  type.outPathNames.clear();
  // Paths are capped at ridepath::kMaxPaths. Each entry adds to both lists, so in and out names
  // stay index-aligned, with an empty name for a missing side.
  const int paths = std::min<int>(file.CountChildNodes("paths"), ridepath::kMaxPaths);
  for (int i = 0; i < paths; ++i) {
    const XmlNode entry = file.GetChildNodeAt("paths", i);
    type.inPathNames.emplace_back(Attribute(entry, "in"));
    type.outPathNames.emplace_back(Attribute(entry, "out"));
  }
}

void CObjectDescriptorReader::ReadKindAndEventLocation(const XmlNode& file, ObjectTypeDescriptor& type) const {
  const XmlNode kind = file.GetChildNode("ObjType");
  if (kind.GetText(0)) type.objType = std::atoi(kind.GetText(0));
  EngineString location = ChildText(file, "SpecialEventLocation");
  const std::vector<EngineString> parts = location.Split(',');
  // Needs at least three comma parts. When the child is absent or short, the value read from the
  // "SpecEventLocation" attribute in ReadCommon stays; otherwise this child overrides it.
  if (parts.size() < kVectorParts) return;
  type.specialEventLocation = {static_cast<float>(std::atof(parts[0].CStr())),
                               static_cast<float>(std::atof(parts[1].CStr())),
                               static_cast<float>(std::atof(parts[2].CStr()))};
}

void CObjectDescriptorReader::ReadUsedBlock(const XmlNode& file, ObjectTypeDescriptor& type) const {
  // Capacity, cost, path, effect and movie are read only for types marked used.
  if (m_used != kYes) return;
  type.unlockFlag = 1;
  const XmlNode visitor = file.GetChildNode("visitor");
  if (!visitor.IsEmpty()) type.visitorCapacity = std::atoi(Text(visitor));
  const XmlNode cost = file.GetChildNode("bCost");
  if (!cost.IsEmpty()) type.buildCost = std::atoi(Text(cost));
  type.pathValue = ChildText(file, "path");
  type.effect = ChildText(file, "effect");
  if (type.effect.Length() > 0) type.hasEffects = 1;
  const XmlNode movie = file.GetChildNode("bUnlockMovie");
  // Without an unlock movie the type is left locked here.
  if (!movie.IsEmpty()) {
    type.movie = Text(movie);
  } else {
    type.movie = kNoMovie;
    type.unlockFlag = 0;
  }
}

void CObjectDescriptorReader::SetPlacementFlags(ObjectTypeDescriptor& type) const {
  // ReadObjects and the root part in ReadEfxAnimated call this after ReadUsedBlock. There it sets
  // the unlock flag again for a used type, even one without an unlock movie. ReadAnimObjects and
  // ReadCombinedObjects never call it.
  if (m_used == kYes) type.unlockFlag = 1;
  if (m_randRot == kYes) type.randomRotation = 1;
}

void CObjectDescriptorReader::ReadEventModels(const XmlNode& file, const Folders& folders,
                                              ObjectTypeDescriptor& type) {
  const int count = file.CountChildNodes("SpecialEventObj");
  for (int i = 0; i < count; ++i) {
    const XmlNode entry = file.GetChildNodeAt("SpecialEventObj", i);
    SpecialEventRecord record;
    record.name = Attribute(entry, "name");
    // Each event model is named by its entry's name attribute, and the entry's text is its model
    // file.
    record.gameObject = MakeModel(record.name, Text(entry), folders);
    type.eventFigures.push_back(record);
  }
}

void CObjectDescriptorReader::ReadEventFigures(const XmlNode& file, const Folders& folders,
                                               ObjectTypeDescriptor& type) {
  const int count = file.CountChildNodes("SpecialEventObj");
  for (int i = 0; i < count; ++i) {
    const XmlNode entry = file.GetChildNodeAt("SpecialEventObj", i);
    SpecialEventRecord record;
    record.isCharacter = 1;
    record.name = Attribute(entry, "name");
    // The character takes the type's name, so type.name must be set before this is called; the
    // entry's own name is kept in the record.
    record.character = MakeCharacter(type.name, Text(entry), folders);
    type.eventFigures.push_back(record);
  }
}

void CObjectDescriptorReader::ReadObjects(const XmlNode& file, ObjectTypeDescriptor& type) {
  const Folders folders = ReadFolders(file);
  ReadKindAndEventLocation(file, type);
  ReadEventModels(file, folders, type);
  ReadUsedBlock(file, type);
  SetSecondPath(file);
  // The name is set after ReadEventModels, which does not need it because its models use entry
  // names.
  type.name = Attribute(file, "name");
  CParkModel* model = MakeModel(type.name, ChildText(file, "Modell"), folders);
  SetPlacementFlags(type);
  type.models.push_back(model);
  LoadTextures();
}

void CObjectDescriptorReader::ReadEfxAnimated(const XmlNode& file, ObjectTypeDescriptor& type) {
  const Folders folders = ReadFolders(file);
  ReadKindAndEventLocation(file, type);
  ReadUsedBlock(file, type);
  SetSecondPath(file);
  // Path-animated items stand where the last part before them stands.
  plat::Vec3 local;
  const int count = file.CountChildNodes("Modell_EFX");
  for (int i = 0; i < count; ++i) {
    const XmlNode part = file.GetChildNodeAt("Modell_EFX", i);
    if (EngineString(Attribute(part, "atype")) == "pathanim") {
      ReadPathAnimatedPart(part, folders, local, type);
      continue;
    }
    AnimatedPartRecord record;
    record.parentName = Attribute(part, "parentname");
    record.name = Attribute(part, "name");
    record.rotateBegin = static_cast<float>(std::atof(Attribute(part, "rotate_begin")));
    record.rotateEnd = static_cast<float>(std::atof(Attribute(part, "rotate_end")));
    ParseVector3(Attribute(part, "move_begin"), &record.moveBegin);
    ParseVector3(Attribute(part, "move_end"), &record.moveEnd);
    record.animPath = Attribute(part, "animPath");
    ParseVector3(Attribute(part, "rotationPoint"), &record.rotationPoint);
    ParseVector3(Attribute(part, "rotAxis"), &record.rotationAxis);
    record.rotationSpeed = static_cast<float>(std::atof(Attribute(part, "rSpeed")));
    record.moveSpeed = static_cast<float>(std::atof(Attribute(part, "mSpeed")));
    const char* closed = part.GetAttribute("closedRot");
    record.closedRotation = closed && std::atoi(closed) == 1 ? 1 : 0;
    // Each plain part updates the local position, and a later path-animated part stands at
    // whatever position the last plain part left.
    ParseVector3(Attribute(part, "localCoord"), &local);
    // Only the part typed "root" sets the placement flags and the type's name; without one the
    // name stays unset here.
    const bool root = EngineString(Attribute(part, "type")) == "root";
    if (root) SetPlacementFlags(type);
    CParkModel* model = MakeModel(record.name, Text(part), folders);
    model->position = local;
    if (root) type.name = Attribute(file, "name");
    // The setup record and its model are pushed together, so both lists stay index-aligned with
    // one record per model.
    type.modelSetups.push_back(record);
    type.models.push_back(model);
    LoadTextures();
  }
}

void CObjectDescriptorReader::ReadPathAnimatedPart(const XmlNode& part, const Folders& folders,
                                                   const plat::Vec3& local, ObjectTypeDescriptor& type) {
  AnimatedPartRecord record;
  record.parentName = Attribute(part, "parentname");
  record.name = Attribute(part, "name");
  record.animPath = Attribute(part, "animPath");
  record.itemCount = std::atoi(Attribute(part, "intemnum"));
  record.itemOffset = std::atoi(Attribute(part, "itemOffset"));
  // The count is capped at kMaxPathItems, and a negative count makes no vehicles. For three items
  // this adds three copies of the record and models from the part's text plus "00.EFX", "01.EFX"
  // and "02.EFX".
  const int32_t items = record.itemCount < kMaxPathItems ? record.itemCount : kMaxPathItems;
  for (int32_t k = 0; k < items; ++k) {
    EngineString number;
    number.Format("%.2d.EFX", k);
    CParkModel* model = MakeModel(record.name, EngineString(Text(part)) + number, folders);
    // Marks each model as a vehicle of the path.
    model->partMarker = CParkModel::kVehicleMarker;
    model->position = local;
    type.modelSetups.push_back(record);
    type.models.push_back(model);
  }
  LoadTextures();
}

void CObjectDescriptorReader::ReadAnimObjects(const XmlNode& file, ObjectTypeDescriptor& type) {
  // Only this kind is marked a ride.
  type.isRide = 1;
  const Folders folders = ReadFolders(file);
  const EngineString modelFile = ChildText(file, "Modell");
  ReadKindAndEventLocation(file, type);
  ReadUsedBlock(file, type);
  type.name = Attribute(file, "name");
  // A single character comes from the Modell file; event figures follow once the name is set.
  type.characters.push_back(MakeCharacter(type.name, modelFile, folders));
  ReadEventFigures(file, folders, type);
}

void CObjectDescriptorReader::ReadCombinedObjects(const XmlNode& file, ObjectTypeDescriptor& type) {
  // Combined objects always count as having effects.
  type.hasEffects = 1;
  const Folders folders = ReadFolders(file);
  const EngineString staticPart = ChildText(file, "Modell_EFX");
  ReadKindAndEventLocation(file, type);
  SetSecondPath(file);
  type.name = Attribute(file, "name");
  // One static model from Modell_EFX, then one character for each Modell_X child.
  CParkModel* model = MakeModel(type.name, staticPart, folders);
  ReadUsedBlock(file, type);
  type.models.push_back(model);
  LoadTextures();
  const int count = file.CountChildNodes("Modell_X");
  for (int i = 0; i < count; ++i) {
    type.characters.push_back(MakeCharacter(type.name, Text(file.GetChildNodeAt("Modell_X", i)), folders));
  }
  ReadEventFigures(file, folders, type);
}
