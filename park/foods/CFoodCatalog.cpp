/*
 * Builds the park's food catalogue: topping types, kiosk foods and restaurant food types with
 * their foods and toppings. It fills these from the foods XML file, or from and to a saved-game
 * stream. File loading appends to the lists, so Reload clears them first. Saving writes the three
 * lists in a fixed order, each as a count followed by its records, and ReadState reads them back
 * in that same order. The lookups search the loaded lists by id.
 */
#include "park/foods/CFoodCatalog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/SceneStream.h"
#include "engine/core/XmlNode.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"

namespace {

// The parser is given this as the expected root element.
constexpr const char* kRootTag = "FoodDescriptor";
// Used as the caption of the error box.
constexpr const char* kUnreadCaption = "Foods file";

// Calls read(child) for the children of that name, in file order; a list
// takes no more records than a saved park file holds, so that every
// catalogue can be saved and read back.
template <class Read>
void ForEachChild(const XmlNode& parent, const char* name, Read read) {
  // GetChildNode moves index on past each child it returns; count stops the loop at
  // kMaxSavedRecords even when more children follow.
  int index = 0;
  int32_t count = 0;
  for (XmlNode child = parent.GetChildNode(name, &index); !child.IsEmpty() && count < CFoodCatalog::kMaxSavedRecords;
       child = parent.GetChildNode(name, &index), ++count) {
    read(child);
  }
}

// A missing attribute keeps the record's default value.
int32_t IntAttribute(const XmlNode& node, const char* name, int32_t fallback) {
  const char* text = node.GetAttribute(name);
  return text ? EngineString(text).ToInt() : fallback;
}

// A name is held to what the saved game's strings hold, so that a park
// saved with it can be read back.
EngineString NameAttribute(const XmlNode& node) {
  const char* text = node.GetAttribute("name");
  // A missing name becomes an empty string.
  if (!text) return EngineString();
  // The cut is made in bytes: a longer name keeps only its first kMaxStringBytes bytes.
  return EngineString(std::string(text).substr(0, SceneStream::kMaxStringBytes).c_str());
}

// Only the toppings of restaurant foods carry "active" in the file.
std::unique_ptr<ToppingRecord> ReadTopping(const XmlNode& node, bool readActive) {
  auto topping = std::make_unique<ToppingRecord>();
  topping->id = IntAttribute(node, "id", topping->id);
  topping->name = NameAttribute(node);
  topping->cost = IntAttribute(node, "cost", topping->cost);
  // When readActive is false, active stays at the record's default.
  if (readActive) topping->active = IntAttribute(node, "active", topping->active);
  return topping;
}

std::unique_ptr<ToppingTypeRecord> ReadToppingType(const XmlNode& node) {
  auto type = std::make_unique<ToppingTypeRecord>();
  type->id = IntAttribute(node, "id", type->id);
  type->name = NameAttribute(node);
  // The toppings of a topping type are read without active.
  ForEachChild(node, "FELTET", [&](const XmlNode& child) { type->toppings.push_back(ReadTopping(child, false)); });
  return type;
}

// Kiosk foods have no toppings: any in the file are ignored.
std::unique_ptr<FoodRecord> ReadFood(const XmlNode& node, bool withToppings) {
  auto food = std::make_unique<FoodRecord>();
  food->id = IntAttribute(node, "id", food->id);
  food->name = NameAttribute(node);
  food->cost = IntAttribute(node, "cost", food->cost);
  food->del = IntAttribute(node, "del", food->del);
  if (withToppings) {
    // The toppings of restaurant foods carry active.
    ForEachChild(node, "FELTET", [&](const XmlNode& child) { food->toppings.push_back(ReadTopping(child, true)); });
  }
  return food;
}

std::unique_ptr<FoodTypeRecord> ReadFoodType(const XmlNode& node) {
  auto type = std::make_unique<FoodTypeRecord>();
  type->id = IntAttribute(node, "id", type->id);
  type->name = NameAttribute(node);
  type->cost = IntAttribute(node, "cost", type->cost);
  // Restaurant foods always read their toppings.
  ForEachChild(node, "FOOD", [&](const XmlNode& child) { type->foods.push_back(ReadFood(child, true)); });
  return type;
}

template <class Record>
Record* FindById(const std::vector<std::unique_ptr<Record>>& records, int32_t id) {
  // With duplicate ids, the first record in list order wins; no match gives null.
  const auto at = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r->id == id; });
  return at == records.end() ? nullptr : at->get();
}

// Saved blocks. Each list is a count, then its records; a record's own list
// follows its fields.
void WriteTopping(SceneStream& out, const ToppingRecord& topping) {
  // The field order here must match ReadSavedTopping: id, cost, active, then name.
  out.WriteInt32(topping.id);
  out.WriteInt32(topping.cost);
  out.WriteInt32(topping.active);
  out.WriteString(topping.name);
}

void WriteToppings(SceneStream& out, const std::vector<std::unique_ptr<ToppingRecord>>& toppings) {
  out.WriteInt32(static_cast<int32_t>(toppings.size()));
  for (const auto& topping : toppings) WriteTopping(out, *topping);
}

// Kiosk and restaurant foods share these fields; only the restaurant path writes a topping list
// after them.
void WriteFoodFields(SceneStream& out, const FoodRecord& food) {
  out.WriteInt32(food.id);
  out.WriteInt32(food.cost);
  out.WriteInt32(food.del);
  out.WriteString(food.name);
}

// Reads a count and then that many records with read(); false when the
// stream failed on the way.
template <class Record, class Read>
bool ReadList(SceneStream& in, std::vector<std::unique_ptr<Record>>& records, Read read) {
  const int32_t count = in.ReadCount(CFoodCatalog::kMaxSavedRecords);
  // The loop stops at the first stream failure, and the records read before it stay in the list.
  for (int32_t i = 0; i < count && in.Good(); ++i) records.push_back(read(in));
  return in.Good();
}

std::unique_ptr<ToppingRecord> ReadSavedTopping(SceneStream& in) {
  auto topping = std::make_unique<ToppingRecord>();
  topping->id = in.ReadInt32();
  topping->cost = in.ReadInt32();
  topping->active = in.ReadInt32();
  topping->name = in.ReadString();
  return topping;
}

// Kiosk foods are read with this alone, since WriteState gives them no topping list.
std::unique_ptr<FoodRecord> ReadSavedFoodFields(SceneStream& in) {
  auto food = std::make_unique<FoodRecord>();
  food->id = in.ReadInt32();
  food->cost = in.ReadInt32();
  food->del = in.ReadInt32();
  food->name = in.ReadString();
  return food;
}

std::unique_ptr<ToppingTypeRecord> ReadSavedToppingType(SceneStream& in) {
  auto type = std::make_unique<ToppingTypeRecord>();
  type->id = in.ReadInt32();
  type->name = in.ReadString();
  ReadList(in, type->toppings, ReadSavedTopping);
  return type;
}

std::unique_ptr<FoodRecord> ReadSavedRestaurantFood(SceneStream& in) {
  auto food = ReadSavedFoodFields(in);
  ReadList(in, food->toppings, ReadSavedTopping);
  return food;
}

// Food types store their cost between id and name, unlike topping types, which store no cost.
std::unique_ptr<FoodTypeRecord> ReadSavedFoodType(SceneStream& in) {
  auto type = std::make_unique<FoodTypeRecord>();
  type->id = in.ReadInt32();
  type->cost = in.ReadInt32();
  type->name = in.ReadString();
  ReadList(in, type->foods, ReadSavedRestaurantFood);
  return type;
}

}  // namespace

CFoodCatalog::CFoodCatalog() = default;

CFoodCatalog::~CFoodCatalog() = default;

void CFoodCatalog::Clear() {
  kioskFoods.clear();
  restaurantFoodTypes.clear();
  toppingTypes.clear();
}

// On failure an error box is shown and the lists are left as they were; on success the file's
// records are added after any already held.
bool CFoodCatalog::LoadFoodDescriptorFile(const EngineString& path) {
  XmlParseResult result;
  const XmlNode root = XmlNode::ParseFile(path.CStr(), kRootTag, &result);
  // A document the reader had to mend (an unclosed tag, say) is refused too.
  if (root.IsEmpty() || result.code != kXmlNoError) {
    EngineString message;
    message.Format(
        "The foods file '%s' could not be read: %s (line %i, column %i).\n"
        "The park's kiosks and restaurants have nothing to sell until the file is mended.",
        plat::ResolvePath(path.Std()).c_str(), XmlErrorText(result.code), result.line, result.column);
    plat::MessageBox(message.CStr(), kUnreadCaption, plat::kMbTopmost | plat::kMbIconError);
    return false;
  }
  // Reading starts only after the document has parsed without error.
  LoadFromNode(root);
  return true;
}

// Because the lists are cleared first, a failed reload leaves the catalogue empty.
bool CFoodCatalog::Reload(const EngineString& path) {
  Clear();
  return LoadFoodDescriptorFile(path);
}

// The topping types, kiosk foods and restaurant food types are read from their three sections of
// DataDictionary, in that order.
void CFoodCatalog::LoadFromNode(const XmlNode& root) {
  const XmlNode dictionary = root.GetChildNode("DataDictionary");
  ForEachChild(dictionary.GetChildNode("FELTET_TYPES"), "FELTET_TYPE",
               [&](const XmlNode& node) { toppingTypes.push_back(ReadToppingType(node)); });
  ForEachChild(dictionary.GetChildNode("KIOSK"), "FOOD",
               [&](const XmlNode& node) { kioskFoods.push_back(ReadFood(node, false)); });
  ForEachChild(dictionary.GetChildNode("RESTAURANT"), "FOOD_TYPE",
               [&](const XmlNode& node) { restaurantFoodTypes.push_back(ReadFoodType(node)); });
}

FoodRecord* CFoodCatalog::FindKioskFood(int32_t id) const { return FindById(kioskFoods, id); }

FoodTypeRecord* CFoodCatalog::FindFoodType(int32_t id) const { return FindById(restaurantFoodTypes, id); }

// Null when either the type or the food within it is missing.
FoodRecord* CFoodCatalog::FindRestaurantFood(int32_t typeId, int32_t foodId) const {
  const FoodTypeRecord* type = FindFoodType(typeId);
  return type ? FindById(type->foods, foodId) : nullptr;
}

ToppingTypeRecord* CFoodCatalog::FindToppingType(int32_t id) const { return FindById(toppingTypes, id); }

// The order is topping types, kiosk foods, then restaurant types, and ReadState must read them in
// that order.
void CFoodCatalog::WriteState(SceneStream& out) const {
  out.WriteInt32(static_cast<int32_t>(toppingTypes.size()));
  for (const auto& type : toppingTypes) {
    out.WriteInt32(type->id);
    out.WriteString(type->name);
    WriteToppings(out, type->toppings);
  }
  out.WriteInt32(static_cast<int32_t>(kioskFoods.size()));
  for (const auto& food : kioskFoods) WriteFoodFields(out, *food);
  out.WriteInt32(static_cast<int32_t>(restaurantFoodTypes.size()));
  for (const auto& type : restaurantFoodTypes) {
    out.WriteInt32(type->id);
    out.WriteInt32(type->cost);
    out.WriteString(type->name);
    out.WriteInt32(static_cast<int32_t>(type->foods.size()));
    for (const auto& food : type->foods) {
      WriteFoodFields(out, *food);
      WriteToppings(out, food->toppings);
    }
  }
}

// Everything is read into a local catalogue first, so a failing stream leaves this catalogue
// unchanged. A nested list's failure still shows, because the outer ReadList then finds the stream
// bad.
bool CFoodCatalog::ReadState(SceneStream& in) {
  CFoodCatalog read;
  if (!ReadList(in, read.toppingTypes, ReadSavedToppingType) || !ReadList(in, read.kioskFoods, ReadSavedFoodFields) ||
      !ReadList(in, read.restaurantFoodTypes, ReadSavedFoodType)) {
    return false;
  }
  // Reached only once all three lists have been read without a stream failure.
  toppingTypes = std::move(read.toppingTypes);
  kioskFoods = std::move(read.kioskFoods);
  restaurantFoodTypes = std::move(read.restaurantFoodTypes);
  return true;
}
