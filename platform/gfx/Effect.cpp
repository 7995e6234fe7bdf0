/*
 * Holds one parsed effect: a list of techniques whose passes assign render states, plus named
 * parameter values that callers set by name or by handle. A technique is chosen with SetTechnique,
 * and then Begin, BeginPass, EndPass and End drive the device. Each BeginPass writes its pass's
 * render states, first saving the old values unless Begin was told not to, and End writes the
 * saved values back. Every technique, begin, pass, commit, end and parameter call is reported to
 * the device's recorder, refused calls included, when recording is on. The effect holds the device
 * only weakly, so each device call first checks that the device still exists.
 */
#include "platform/gfx/Effect.h"

#include <algorithm>

#include "platform/os/Path.h"

namespace plat {

namespace {

// D3DX's "do not save state" flag: End then leaves the passes' states set.
constexpr std::uint32_t kDoNotSaveState = 1;

bool IsFloatType(EffectParamType type) { return EffectFloatCount(type) > 0; }
// Int and Bool both keep their value in intValue; a Bool stores 0 or 1.
bool IsIntegerType(EffectParamType type) {
  return type == EffectParamType::Int || type == EffectParamType::Bool;
}

// Builds the value stored in a recording; for a null input, callers pass a count of 0, which gives
// an empty float list.
EffectValue FloatValue(EffectParamType type, const float* values, std::uint32_t count) {
  EffectValue v;
  v.type = type;
  v.floats.assign(values, values + count);
  return v;
}

EffectValue IntegerValue(EffectParamType type, std::int32_t value) {
  EffectValue v;
  v.type = type;
  v.intValue = value;
  return v;
}

}  // namespace

Effect::Effect(std::weak_ptr<Device> device, std::string name,
               std::shared_ptr<const EffectDescription> description)
    : device_(std::move(device)), name_(std::move(name)), description_(std::move(description)) {
  // The raw pointer is cached once and handed out only while device_ has not expired, so device
  // calls need not lock the weak pointer each time.
  rawDevice_ = device_.lock().get();
  // Values and the name index are built in description order, so values_[i] belongs to
  // parameters[i]. With a repeated name, emplace keeps the first index, and the later parameter
  // cannot be found by name.
  for (const EffectParameter& p : description_->parameters) {
    indexByName_.emplace(p.name, std::uint32_t(values_.size()));
    values_.push_back(p.initial);
  }
}

Effect::~Effect() {
  // An effect destroyed between Begin and End closes its open pass and writes back the saved
  // states; if the device is already gone, the pass end is skipped and the saved states are
  // dropped.
  if (!begun_) return;
  if (inPass_) {
    if (Device* device = LiveDevice()) device->EndEffectPass(this);
  }
  RestoreSavedStates();
}

Device* Effect::LiveDevice() const { return device_.expired() ? nullptr : rawDevice_; }

void Effect::Note(EffectCallKind call, std::string_view name, bool known, EffectValue value,
                  std::uint32_t pass) {
  Device* device = LiveDevice();
  // Recording is checked before the EffectCall is built, so no strings are copied when nothing is
  // recording.
  if (!device || !device->Record().Enabled()) return;
  device->Note({EventKind::Effect,
                EffectCall{call, name_, std::string(name), known, std::move(value), pass}});
}

// makeValue runs only when a recording is taken, so a matrix array is copied into the record only
// then. The recorded name is the parameter's own name for an owned handle; otherwise it is the
// name asked for, which is empty in the handle overloads.
template <class MakeValue>
void Effect::NoteSet(EffectHandle parameter, std::string_view asked, bool known,
                     MakeValue&& makeValue) {
  Device* device = LiveDevice();
  if (!device || !device->Record().Enabled()) return;
  device->Note({EventKind::Effect,
                EffectCall{EffectCallKind::SetParameter, name_,
                           std::string(NameOf(parameter, asked)), known, makeValue(), 0}});
}

std::vector<std::string> Effect::TechniqueNames() const {
  std::vector<std::string> names;
  for (const EffectTechnique& t : description_->techniques) names.push_back(t.name);
  return names;
}

int Effect::GetTechniqueByName(std::string_view name) const {
  const auto& all = description_->techniques;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].name == name) return int(i);
  }
  return -1;
}

bool Effect::SetTechnique(std::string_view name) {
  int index = GetTechniqueByName(name);
  // Switching technique is refused between Begin and End, and an unknown name leaves the current
  // technique as it was.
  bool known = index >= 0 && !begun_;
  if (known) technique_ = index;
  Note(EffectCallKind::SetTechnique, name, known);
  return known;
}

const EffectTechnique* Effect::Technique() const {
  const auto& all = description_->techniques;
  // A technique index outside the list yields null, which makes Begin and BeginPass fail and
  // TechniqueName report an empty name.
  return technique_ < int(all.size()) ? &all[std::size_t(technique_)] : nullptr;
}

std::string_view Effect::TechniqueName() const {
  const EffectTechnique* t = Technique();
  return t ? std::string_view(t->name) : std::string_view();
}

std::string Effect::CurrentTechnique() const { return std::string(TechniqueName()); }

bool Effect::Begin(std::uint32_t* passes, std::uint32_t flags) {
  const EffectTechnique* t = Technique();
  bool ok = t && !begun_ && LiveDevice();
  if (ok) {
    begun_ = true;
    // With the do-not-save flag, savedStates_ stays empty, so End and the destructor restore
    // nothing and the passes' states remain on the device.
    saveStates_ = !(flags & kDoNotSaveState);
    savedStates_.clear();
    if (passes) *passes = std::uint32_t(t->passes.size());
  }
  Note(EffectCallKind::Begin, TechniqueName(), ok);
  return ok;
}

bool Effect::BeginPass(std::uint32_t pass) {
  Device* device = LiveDevice();
  const EffectTechnique* t = Technique();
  bool ok = device && begun_ && !inPass_ && t && pass < t->passes.size();
  // The call is recorded before the check returns, so refused passes also show up in the record.
  Note(EffectCallKind::BeginPass, TechniqueName(), ok, {}, pass);
  if (!ok) return false;
  // Only the first write of a key within one Begin saves its value, so the saved value is the one
  // from before Begin: if pass 0 and pass 1 both set ZEnable, End restores the value that preceded
  // pass 0.
  for (const EffectStateAssignment& a : t->passes[pass].states) {
    std::uint32_t key = std::uint32_t(a.state);
    if (saveStates_ && !savedStates_.count(key)) {
      savedStates_[key] = device->GetRenderState(a.state);
    }
    device->SetRenderState(a.state, a.value);
  }
  inPass_ = true;
  pass_ = pass;
  // The device is told only after the pass's states are set and inPass_ is raised, so it sees the
  // pass's final state.
  device->BeginEffectPass(this, pass);
  return true;
}

bool Effect::CommitChanges() {
  Device* device = LiveDevice();
  // A commit needs an open pass; it only tells the device that parameter values changed, since the
  // setters write values_ directly.
  bool ok = device && inPass_;
  Note(EffectCallKind::CommitChanges, TechniqueName(), ok, {}, pass_);
  if (ok) device->CommitEffectChanges();
  return ok;
}

bool Effect::EndPass() {
  Device* device = LiveDevice();
  // EndPass succeeds even when the device is gone, so the effect's own pass flag is cleared
  // whenever a pass was open.
  bool ok = inPass_;
  Note(EffectCallKind::EndPass, TechniqueName(), ok, {}, pass_);
  if (!ok) return false;
  inPass_ = false;
  if (device) device->EndEffectPass(this);
  return true;
}

void Effect::RestoreSavedStates() {
  if (Device* device = LiveDevice()) {
    for (const auto& [key, value] : savedStates_) device->SetRenderState(RenderState(key), value);
  }
  // The map is emptied even without a live device, so stale values cannot be restored by a later
  // End.
  savedStates_.clear();
}

bool Effect::End() {
  bool ok = begun_;
  // An open pass is closed first, so End alone ends the pass and restores states, and the EndPass
  // is recorded as well.
  if (ok && inPass_) EndPass();
  Note(EffectCallKind::End, TechniqueName(), ok);
  if (!ok) return false;
  RestoreSavedStates();
  begun_ = false;
  return true;
}

EffectHandle Effect::GetParameterByName(std::string_view name) const {
  auto it = indexByName_.find(name);
  // A handle pairs the description pointer with the parameter index; a missing name gives a
  // default-constructed handle.
  return it == indexByName_.end() ? EffectHandle() : EffectHandle(description_.get(), it->second);
}

bool Effect::Owns(EffectHandle parameter) const {
  // A handle is accepted by any Effect built on the same description object, and the index check
  // guards against handles whose index runs past values_.
  return parameter.owner_ == description_.get() && parameter.index_ < values_.size();
}

EffectValue* Effect::At(EffectHandle parameter) {
  return Owns(parameter) ? &values_[parameter.index_] : nullptr;
}

const EffectValue* Effect::Value(EffectHandle parameter) const {
  return Owns(parameter) ? &values_[parameter.index_] : nullptr;
}

std::string_view Effect::NameOf(EffectHandle parameter, std::string_view asked) const {
  return Owns(parameter) ? std::string_view(description_->parameters[parameter.index_].name) : asked;
}

const EffectValue* Effect::Value(std::string_view name) const {
  auto it = indexByName_.find(name);
  return it == indexByName_.end() ? nullptr : &values_[it->second];
}

// Float data into a float parameter (at most its size), or the first value
// into an int or bool parameter.
bool Effect::SetFloats(EffectHandle parameter, std::string_view name, EffectParamType given,
                       const float* values, std::uint32_t count) {
  EffectValue* v = At(parameter);
  // Textures cannot take floats. Int and Bool parameters take only the first value: Int truncates
  // it, so 2.7 gives 2, and Bool turns any nonzero value into true.
  bool ok = v && values && count > 0 && v->type != EffectParamType::Texture;
  if (ok) {
    if (IsIntegerType(v->type)) {
      v->intValue = v->type == EffectParamType::Bool ? values[0] != 0 : std::int32_t(values[0]);
    } else {
      // Copies at most the stored size and leaves the rest unchanged: giving 6 floats to a value
      // holding 4 writes 4, while giving 2 changes only the first 2.
      std::copy_n(values, std::min<std::size_t>(count, v->floats.size()), v->floats.begin());
    }
  }
  NoteSet(parameter, name, ok, [&] {
    // On failure, the record carries the type the caller meant, given, since there may be no
    // stored value to take a type from.
    EffectValue recorded = FloatValue(ok ? v->type : given, values, values ? count : 0);
    return recorded;
  });
  return ok;
}

bool Effect::SetMatrices(EffectHandle parameter, std::string_view name, const Matrix* matrices,
                         std::uint32_t count) {
  // used caps the matrix count at kMaxEffectMatrixArray, and a null pointer counts as zero
  // matrices, which makes the call fail.
  const std::uint32_t used = matrices ? std::min(count, kMaxEffectMatrixArray) : 0;
  EffectValue* v = At(parameter);
  bool ok = v && v->type == EffectParamType::Float4x4 && used > 0;
  if (ok) {
    // Copies floats up to the stored size: 3 matrices sent to a value of 32 floats copy 32, which
    // is the first two matrices, while the record still lists all used matrices.
    const std::size_t floats = std::min<std::size_t>(std::size_t(used) * 16, v->floats.size());
    std::copy_n(&matrices[0].m[0][0], floats, v->floats.begin());
  }
  NoteSet(parameter, name, ok, [&] {
    EffectValue recorded;
    recorded.type = EffectParamType::Float4x4;
    for (std::uint32_t i = 0; i < used; ++i) {
      const float* m = &matrices[i].m[0][0];
      recorded.floats.insert(recorded.floats.end(), m, m + 16);
    }
    return recorded;
  });
  return ok;
}

bool Effect::SetVectorAt(EffectHandle parameter, std::string_view name, const Vec4& vector) {
  const float values[4] = {vector.x, vector.y, vector.z, vector.w};
  const EffectValue* v = At(parameter);
  // A vector is refused by int, bool and texture parameters, unlike SetFloats, which would put its
  // x into an int. A missing parameter goes on to SetFloats, which records the failure.
  if (v && !IsFloatType(v->type)) {
    NoteSet(parameter, name, false, [&] { return FloatValue(EffectParamType::Float4, values, 4); });
    return false;
  }
  return SetFloats(parameter, name, EffectParamType::Float4, values, 4);
}

bool Effect::SetIntAt(EffectHandle parameter, std::string_view name, std::int32_t value) {
  EffectValue* v = At(parameter);
  bool ok = v && v->type != EffectParamType::Texture;
  if (ok && IsIntegerType(v->type)) {
    // Int values go to intValue and Bool stores value != 0; a float parameter gets the value
    // converted into its first float, so 3 becomes 3.0f.
    v->intValue = v->type == EffectParamType::Bool ? value != 0 : value;
  } else if (ok) {
    v->floats[0] = float(value);
  }
  NoteSet(parameter, name, ok, [&] { return IntegerValue(EffectParamType::Int, value); });
  return ok;
}

bool Effect::SetTextureAt(EffectHandle parameter, std::string_view name,
                          std::shared_ptr<Texture> texture) {
  EffectValue* v = At(parameter);
  bool ok = v && v->type == EffectParamType::Texture;
  // The record is made before texture is moved into the value, since the lambda reads texture by
  // reference and would find it empty afterwards.
  NoteSet(parameter, name, ok, [&] {
    EffectValue recorded;
    recorded.type = EffectParamType::Texture;
    recorded.texture = texture;
    return recorded;
  });
  if (ok) v->texture = std::move(texture);
  return ok;
}

bool Effect::SetMatrix(std::string_view name, const Matrix& matrix) {
  return SetMatrices(GetParameterByName(name), name, &matrix, 1);
}

bool Effect::SetMatrix(EffectHandle parameter, const Matrix& matrix) {
  return SetMatrices(parameter, {}, &matrix, 1);
}

bool Effect::SetMatrixArray(std::string_view name, const Matrix* matrices, std::uint32_t count) {
  return SetMatrices(GetParameterByName(name), name, matrices, count);
}

bool Effect::SetMatrixArray(EffectHandle parameter, const Matrix* matrices, std::uint32_t count) {
  return SetMatrices(parameter, {}, matrices, count);
}

bool Effect::SetVector(std::string_view name, const Vec4& vector) {
  return SetVectorAt(GetParameterByName(name), name, vector);
}

bool Effect::SetVector(EffectHandle parameter, const Vec4& vector) {
  return SetVectorAt(parameter, {}, vector);
}

bool Effect::SetFloat(std::string_view name, float value) {
  return SetFloats(GetParameterByName(name), name, EffectParamType::Float, &value, 1);
}

bool Effect::SetFloat(EffectHandle parameter, float value) {
  return SetFloats(parameter, {}, EffectParamType::Float, &value, 1);
}

bool Effect::SetFloatArray(std::string_view name, const float* values, std::uint32_t count) {
  return SetFloats(GetParameterByName(name), name, EffectParamType::Float, values, count);
}

bool Effect::SetInt(std::string_view name, std::int32_t value) {
  return SetIntAt(GetParameterByName(name), name, value);
}

bool Effect::SetInt(EffectHandle parameter, std::int32_t value) {
  return SetIntAt(parameter, {}, value);
}

bool Effect::SetBool(std::string_view name, bool value) {
  // SetBool has only a by-name form and accepts Int parameters as well as Bool ones, storing 0 or
  // 1.
  const EffectHandle parameter = GetParameterByName(name);
  EffectValue* v = At(parameter);
  bool ok = v && IsIntegerType(v->type);
  if (ok) v->intValue = value;
  NoteSet(parameter, name, ok, [&] { return IntegerValue(EffectParamType::Bool, value); });
  return ok;
}

bool Effect::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  return SetTextureAt(GetParameterByName(name), name, std::move(texture));
}

bool Effect::SetTexture(EffectHandle parameter, std::shared_ptr<Texture> texture) {
  return SetTextureAt(parameter, {}, std::move(texture));
}

std::shared_ptr<Effect> CreateEffectFromMemory(const std::shared_ptr<Device>& device,
                                               std::string name, std::string_view text,
                                               std::string* error) {
  auto description = std::make_shared<EffectDescription>();
  std::string reason;
  // ParseEffect runs only when there is a device. Errors are reported as the effect name, a colon
  // and then either the parser's reason or "no device".
  if (!device || !ParseEffect(text, *description, reason)) {
    if (error) *error = name + ": " + (device ? reason : "no device");
    return nullptr;
  }
  // The Effect stores the device as a weak pointer, so an effect does not keep its device alive.
  return std::make_shared<Effect>(device, std::move(name), std::move(description));
}

std::shared_ptr<Effect> CreateEffectFromFile(const std::shared_ptr<Device>& device,
                                             std::string_view gamePath, std::string* error) {
  std::string text;
  if (!ReadWholeFile(gamePath, text)) {
    if (error) *error = std::string(gamePath) + ": cannot read";
    return nullptr;
  }
  // The game path doubles as the effect name, so both errors and records name the file.
  return CreateEffectFromMemory(device, std::string(gamePath), text, error);
}

}  // namespace plat
