#include "world/CLandscapeCell.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/SceneStream.h"
#include "world/SavedGameBounds.h"

namespace {

enum Bound { kMinX, kMaxX, kMinZ, kMaxZ };

// Two 16-bit values in one little-endian 32-bit word, the first in the low half.
int32_t PackWord(uint16_t low, uint16_t high) { return static_cast<int32_t>(uint32_t(low) | uint32_t(high) << 16); }
uint16_t LowHalf(int32_t word) { return static_cast<uint16_t>(uint32_t(word) & 0xFFFFu); }
uint16_t HighHalf(int32_t word) { return static_cast<uint16_t>(uint32_t(word) >> 16); }

// The bytes of a cell's record before its object count: the position, the
// type, the object id, the two layer words, the name and five bounds.
constexpr size_t kRecordBytes =
    3 * sizeof(float) + 4 * sizeof(int32_t) + CLandscapeCell::kNameBytes + 5 * sizeof(float);

// Takes the values of a record read whole, in order, as the stream holds
// them: a scene's grid is read a record at a time, not a value at a time.
class RecordCursor {
 public:
  explicit RecordCursor(const unsigned char* bytes) : m_next(bytes) {}
  void Bytes(void* out, size_t size) {
    std::memcpy(out, m_next, size);
    m_next += size;
  }
  int32_t Int32() { return Take<int32_t>(); }
  float Float() { return Take<float>(); }

 private:
  template <typename T>
  T Take() {
    T value;
    Bytes(&value, sizeof value);
    return value;
  }
  const unsigned char* m_next;
};

}  // namespace

CLandscapeCell::CLandscapeCell() = default;

void CLandscapeCell::Setup(float x, float y, float z, uint16_t type) {
  m_position = {x, y, z};
  m_type = type;
  m_bounds[kMinX] = x - kHalfSide;
  m_bounds[kMaxX] = x + kHalfSide;
  m_bounds[kMinZ] = z - kHalfSide;
  m_bounds[kMaxZ] = z + kHalfSide;
}

uint16_t CLandscapeCell::GetLayer(int n) const { return n >= 1 && n <= kLayerCount ? m_layers[n - 1] : 0; }

void CLandscapeCell::SetLayer(int n, uint16_t value) {
  if (n >= 1 && n <= kLayerCount) m_layers[n - 1] = value;
}

bool CLandscapeCell::ContainsPoint(float x, float /*y*/, float z) const {
  return m_bounds[kMinX] <= x && x <= m_bounds[kMaxX] && m_bounds[kMinZ] <= z && z <= m_bounds[kMaxZ];
}

void CLandscapeCell::SetName(const char* name) {
  std::memset(m_name, 0, sizeof m_name);
  if (name) std::strncpy(m_name, name, kNameBytes - 1);
}

void CLandscapeCell::AddObject(const CAttraction* object, const PlacedObjectAccess& objects) {
  if (object && objects.idOf) m_objectIds.push_back(objects.idOf(*object));
}

CAttraction* CLandscapeCell::GetLowestObject(const PlacedObjectAccess& objects) const {
  if (!objects.findById || !objects.fillValueOf) return nullptr;
  CAttraction* lowest = nullptr;
  int32_t lowestFill = kLowestFillLimit;
  for (int32_t id : m_objectIds) {
    CAttraction* object = objects.findById(id);
    if (!object) continue;
    const int32_t fill = objects.fillValueOf(*object);
    if (fill < lowestFill) {
      lowest = object;
      lowestFill = fill;
    }
  }
  return lowest;
}

void CLandscapeCell::Save(SceneStream& stream) const {
  stream.WriteVec3(m_position);
  stream.WriteInt32(m_type);  // the type and two zero padding bytes
  stream.WriteInt32(m_objectId);
  stream.WriteInt32(PackWord(m_layers[0], m_layers[1]));
  stream.WriteInt32(PackWord(m_layers[1], m_layers[2]));
  stream.WriteBytes(m_name, sizeof m_name);
  for (float bound : m_bounds) stream.WriteFloat(bound);
  stream.WriteFloat(m_bounds[kMaxZ]);
  stream.WriteInt32(static_cast<int32_t>(m_objectIds.size()));
  for (int32_t id : m_objectIds) stream.WriteInt32(id);
}

bool CLandscapeCell::Load(SceneStream& stream, const PlacedObjectAccess& objects) {
  m_objectIds.clear();
  unsigned char record[kRecordBytes];
  if (!stream.ReadBytes(record, sizeof record)) return false;
  RecordCursor values(record);
  m_position = {values.Float(), values.Float(), values.Float()};  // in the order written
  m_type = LowHalf(values.Int32());
  m_objectId = values.Int32();
  const int32_t firstLayers = values.Int32();
  const int32_t secondLayers = values.Int32();
  // The second word repeats layer 2; it is the one that counts.
  m_layers[0] = LowHalf(firstLayers);
  m_layers[1] = LowHalf(secondLayers);
  m_layers[2] = HighHalf(secondLayers);
  values.Bytes(m_name, sizeof m_name);
  m_name[kNameBytes - 1] = '\0';
  for (float& bound : m_bounds) bound = values.Float();
  m_bounds[kMaxZ] = values.Float();
  // A place or a bound off the land the game writes (or no number at all),
  // or an object that is neither none nor one a number names, is no cell
  // the game wrote: the file is damaged.
  if (!savedbounds::IsPlace(m_position) ||
      !std::all_of(std::begin(m_bounds), std::end(m_bounds), savedbounds::IsCoordinate) ||
      (m_objectId != kNoObject && !savedbounds::IsObjectNumber(m_objectId))) {
    stream.Fail();
    return false;
  }
  const int32_t count = stream.ReadCount(kMaxSavedObjects);
  for (int32_t n = 0; n < count && stream.Good(); ++n) {
    const int32_t id = stream.ReadInt32();
    if (stream.Good() && objects.findById && objects.findById(id)) m_objectIds.push_back(id);
  }
  return stream.Good();
}
