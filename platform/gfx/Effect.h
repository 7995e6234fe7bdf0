#pragma once
// An effect loaded from the project's effect file format: techniques with
// passes, named parameters set by name. Setting a name the file does not
// declare is ignored (false). Between BeginPass and EndPass the device's
// draws go through the pass; Begin keeps the render states the passes set
// and End puts them back. Every call is added to the device's record.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/gfx/EffectDescription.h"

namespace plat {

constexpr std::uint32_t kMaxEffectMatrixArray = 35;

class Effect;

// A parameter an effect found by its name once, for setting it in every
// frame without looking the name up. A handle of a name the effect does not
// declare, or of another effect's file, sets nothing (false).
class EffectHandle {
 public:
  EffectHandle() = default;
  bool Valid() const { return owner_ != nullptr; }

 private:
  friend class Effect;
  EffectHandle(const EffectDescription* owner, std::uint32_t index)
      : owner_(owner), index_(index) {}
  const EffectDescription* owner_ = nullptr;
  std::uint32_t index_ = 0;
};

class Effect {
 public:
  Effect(std::weak_ptr<Device> device, std::string name,
         std::shared_ptr<const EffectDescription> description);
  ~Effect();
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  const std::string& Name() const { return name_; }
  const EffectDescription& Description() const { return *description_; }
  std::vector<std::string> TechniqueNames() const;
  // Index of the technique, -1 when there is none of that name.
  int GetTechniqueByName(std::string_view name) const;
  // Unknown name: false, the current technique stays.
  bool SetTechnique(std::string_view name);
  // The first technique until one is set; empty when the file has none.
  std::string CurrentTechnique() const;
  const EffectTechnique* Technique() const;

  bool Begin(std::uint32_t* passes, std::uint32_t flags = 0);
  bool BeginPass(std::uint32_t pass);
  bool CommitChanges();
  bool EndPass();
  bool End();
  bool InPass() const { return inPass_; }
  std::uint32_t ActivePass() const { return pass_; }

  // The handle of the parameter of that name (an invalid one for a name
  // the file does not declare).
  EffectHandle GetParameterByName(std::string_view name) const;

  // Setting a value allocates nothing unless the device records.
  bool SetMatrix(std::string_view name, const Matrix& matrix);
  bool SetMatrix(EffectHandle parameter, const Matrix& matrix);
  bool SetMatrixArray(std::string_view name, const Matrix* matrices, std::uint32_t count);
  bool SetMatrixArray(EffectHandle parameter, const Matrix* matrices, std::uint32_t count);
  bool SetVector(std::string_view name, const Vec4& vector);
  bool SetVector(EffectHandle parameter, const Vec4& vector);
  bool SetFloat(std::string_view name, float value);
  bool SetFloat(EffectHandle parameter, float value);
  bool SetFloatArray(std::string_view name, const float* values, std::uint32_t count);
  bool SetInt(std::string_view name, std::int32_t value);
  bool SetInt(EffectHandle parameter, std::int32_t value);
  bool SetBool(std::string_view name, bool value);
  bool SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  bool SetTexture(EffectHandle parameter, std::shared_ptr<Texture> texture);

  // The current value (the file's initial value until set); null for unknown names.
  const EffectValue* Value(std::string_view name) const;
  // The same by handle; null for a handle that names none of this effect's.
  const EffectValue* Value(EffectHandle parameter) const;
  // Every parameter's current value, in the order of the file's parameters
  // (Description().parameters).
  const std::vector<EffectValue>& Values() const { return values_; }

 private:
  // The value a handle names, or null.
  EffectValue* At(EffectHandle parameter);
  bool Owns(EffectHandle parameter) const;
  // The parameter's name for the record: the handle's, else the name asked
  // for. The setters take both, the name empty when set by handle.
  std::string_view NameOf(EffectHandle parameter, std::string_view asked) const;
  bool SetMatrices(EffectHandle parameter, std::string_view name, const Matrix* matrices,
                   std::uint32_t count);
  bool SetVectorAt(EffectHandle parameter, std::string_view name, const Vec4& vector);
  bool SetFloats(EffectHandle parameter, std::string_view name, EffectParamType given,
                 const float* values, std::uint32_t count);
  bool SetIntAt(EffectHandle parameter, std::string_view name, std::int32_t value);
  bool SetTextureAt(EffectHandle parameter, std::string_view name,
                    std::shared_ptr<Texture> texture);
  // The device while it lives; effects are used on the drawing thread only.
  Device* LiveDevice() const;
  std::string_view TechniqueName() const;
  void Note(EffectCallKind call, std::string_view name, bool known, EffectValue value = {},
            std::uint32_t pass = 0);
  // Notes a parameter set, making the recorded value (makeValue()) only
  // when the device records.
  template <class MakeValue>
  void NoteSet(EffectHandle parameter, std::string_view asked, bool known, MakeValue&& makeValue);
  void RestoreSavedStates();

  std::weak_ptr<Device> device_;
  Device* rawDevice_ = nullptr;
  std::string name_;
  std::shared_ptr<const EffectDescription> description_;
  std::vector<EffectValue> values_;
  std::map<std::string, std::uint32_t, std::less<>> indexByName_;
  int technique_ = 0;
  bool begun_ = false;
  bool saveStates_ = true;
  bool inPass_ = false;
  std::uint32_t pass_ = 0;
  std::map<std::uint32_t, std::uint32_t> savedStates_;  // render states to put back at End
};

// Reads and parses the file (a game path). Null with "file: line N: reason"
// or "file: cannot read" when it fails.
std::shared_ptr<Effect> CreateEffectFromFile(const std::shared_ptr<Device>& device,
                                             std::string_view gamePath,
                                             std::string* error = nullptr);
std::shared_ptr<Effect> CreateEffectFromMemory(const std::shared_ptr<Device>& device,
                                               std::string name, std::string_view text,
                                               std::string* error = nullptr);

}  // namespace plat
