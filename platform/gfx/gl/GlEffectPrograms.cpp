/*
 * Makes GL programs for an effect's passes and feeds them on each draw. Build rewrites a pass's
 * two stage sources: its defines go after #version, the vertex main is wrapped to write clip
 * distances, and the fragment main is wrapped to fog and alpha-test its colour output. It then
 * caches the program under its sources and defines. ProgramsOf builds every pass of an effect at
 * once and records which parameters each pass's program reads. Begin selects the state's pass and
 * uploads values, Commit uploads them again, and BindForDraw sets the per-draw device uniforms and
 * binds the textures that Upload collected.
 */
#include "platform/gfx/gl/GlEffectPrograms.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "platform/gfx/Effect.h"
#include "platform/gfx/gl/GlFog.h"
#include "platform/gfx/gl/GlPipelineState.h"
#include "platform/gfx/gl/GlResources.h"
#include "platform/os/DebugOutput.h"

namespace plat {

namespace {

void Report(const Effect& effect, const std::string& technique, std::uint32_t pass, const std::string& reason) {
  const std::string text = "Effect " + effect.Name() + ", technique " + technique + ", pass " +
                           std::to_string(pass) + ": " + reason + "\n";
  OutputDebugString(text);
  std::fputs(text.c_str(), stderr);
}

// The device's fog and alpha test apply to what a fragment stage writes, as
// they did to a pixel shader's colour: the stage's main becomes a function
// that a new main calls before fogging its (first) colour output, named
// COLOUR below, by the fragment's depth from the eye (the w its vertex stage
// wrote) and testing its alpha. Stages without a colour output stay as they
// are.
constexpr const char* kAlphaFunc = "halvenorAlphaFunc";
constexpr const char* kAlphaRef = "halvenorAlphaRef";
// Alpha is rounded to 0..255 so it can be compared with the reference, which BindForDraw masks to
// a byte; for example 0.5 becomes floor(127.5 + 0.5) = 128. Case 1 discards every fragment, cases
// 2 to 7 keep only the fragments that pass their comparison, and any other value keeps all
// fragments.
constexpr const char* kFogAndAlphaTestMain = R"GLSL(
uniform int halvenorAlphaFunc;  // compare function, 8 = always
uniform float halvenorAlphaRef;
void main() {
  halvenorEffectMain();
  COLOUR.rgb = halvenorFog(COLOUR.rgb, 1.0 / gl_FragCoord.w);
  float a = floor(clamp(COLOUR.a, 0.0, 1.0) * 255.0 + 0.5);
  float r = halvenorAlphaRef;
  switch (halvenorAlphaFunc) {
    case 1: discard;
    case 2: if (!(a < r)) discard; break;
    case 3: if (!(a == r)) discard; break;
    case 4: if (!(a <= r)) discard; break;
    case 5: if (!(a > r)) discard; break;
    case 6: if (!(a != r)) discard; break;
    case 7: if (!(a >= r)) discard; break;
    default: break;
  }
}
)GLSL";

// The source with its comments blanked out, for searching declarations.
std::string WithoutComments(const std::string& source) {
  // Comments become spaces rather than being removed, so the blanked text keeps the source's
  // length and offsets; WithDefines finds #version in the blanked text and uses that offset in the
  // source.
  std::string out = source;
  // Stopping at size - 1 keeps out[i + 1] in range.
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] != '/' || (out[i + 1] != '/' && out[i + 1] != '*')) continue;
    const bool line = out[i + 1] == '/';
    std::size_t end = line ? out.find('\n', i) : out.find("*/", i + 2);
    end = end == std::string::npos ? out.size() : (line ? end : end + 2);
    std::fill(out.begin() + std::ptrdiff_t(i), out.begin() + std::ptrdiff_t(end), ' ');
    // The loop's ++i then resumes at end, which is the newline for a line comment.
    i = end - 1;
  }
  return out;
}

// A stage's "void main(".
const std::regex& MainEntry() {
  static const std::regex entry(R"(\bvoid\s+main\s*\()");
  return entry;
}

std::string WithFogAndAlphaTest(const std::string& source) {
  static const std::regex output(R"(\bout\s+vec4\s+(\w+)\s*;)");
  const std::regex& entry = MainEntry();
  static const std::regex colour(R"(\bCOLOUR\b)");
  const std::string code = WithoutComments(source);
  std::smatch found;
  // Both searches run on the blanked code, so a declaration or main inside a comment does not
  // count. A source with no vec4 output or no main is returned unchanged, with no fog and no alpha
  // test.
  if (!std::regex_search(code, found, output) || !std::regex_search(code, entry)) return source;
  // The new main is appended after the renamed one and after the fog GLSL, so both are defined
  // before it calls them. Its COLOUR becomes the first output's name; for example, "out vec4
  // fragColour;" gives fragColour.rgb = halvenorFog(fragColour.rgb, ...).
  return std::regex_replace(source, entry, "void halvenorEffectMain(") + kFogGlsl +
         std::regex_replace(kFogAndAlphaTestMain, colour, found[1].str());
}

// The user clip planes apply to what a vertex stage writes, as they did to a
// vertex shader's position: the stage's main becomes a function that a new
// main calls before writing the distances to the planes.
constexpr const char* kClipDistanceMain = R"GLSL(
uniform vec4 halvenorClipPlanes[6];
out float gl_ClipDistance[6];
void main() {
  halvenorEffectVertexMain();
  for (int i = 0; i < 6; ++i) gl_ClipDistance[i] = dot(halvenorClipPlanes[i], gl_Position);
}
)GLSL";
// Ties the 6 written into the GLSL above to the device's plane count.
static_assert(kClipPlaneCount == 6);

std::string WithClipDistances(const std::string& source) {
  if (!std::regex_search(WithoutComments(source), MainEntry())) return source;
  // Each distance is the plane dotted with the clip-space position the renamed main wrote.
  return std::regex_replace(source, MainEntry(), "void halvenorEffectVertexMain(") + kClipDistanceMain;
}

// The source with the pass's names #defined after its #version line (at its
// start when it has none).
std::string WithDefines(const std::string& source, const std::vector<std::string>& defines) {
  // No defines means the source and the program stay as they are.
  if (defines.empty()) return source;
  std::string lines;
  for (const std::string& name : defines) lines += "#define " + name + "\n";
  // For example, "#version 330 core\nvoid main..." with defines {"A"} becomes "#version 330
  // core\n#define A\nvoid main...".
  const std::size_t version = WithoutComments(source).find("#version");
  const std::size_t end = version == std::string::npos ? std::string::npos : source.find('\n', version);
  // When there is no #version, or no newline follows it, the lines go at the very start.
  if (end == std::string::npos) return lines + source;
  return source.substr(0, end + 1) + lines + source.substr(end + 1);
}

void UploadValue(GLint location, const EffectValue& v) {
  // The count uses integer division, so a partial trailing element is dropped; for example, 32
  // floats as Float4x4 upload 2 matrices.
  const auto count = [&v](std::size_t per) { return GLsizei(v.floats.size() / per); };
  switch (v.type) {
    case EffectParamType::Float: glUniform1fv(location, count(1), v.floats.data()); break;
    case EffectParamType::Float2: glUniform2fv(location, count(2), v.floats.data()); break;
    case EffectParamType::Float3: glUniform3fv(location, count(3), v.floats.data()); break;
    case EffectParamType::Float4: glUniform4fv(location, count(4), v.floats.data()); break;
    // Row-vector matrices go up as they are; the shaders compute M * v.
    case EffectParamType::Float4x4: glUniformMatrix4fv(location, count(16), GL_FALSE, v.floats.data()); break;
    case EffectParamType::Int:
    // Int and Bool send the single intValue; textures get their units in Upload.
    case EffectParamType::Bool: glUniform1i(location, v.intValue); break;
    case EffectParamType::Texture: break;
  }
}

}  // namespace

GlEffectPrograms::~GlEffectPrograms() {
  // The samplers are the ones that Sampler() generated on first use of each unit.
  for (const auto& [unit, sampler] : samplers_) glDeleteSamplers(1, &sampler.name);
}

GlEffectPrograms::Entry* GlEffectPrograms::Build(const Effect& effect, const EffectTechnique& technique,
                                                std::uint32_t passIndex) {
  const EffectPass& pass = technique.passes[passIndex];
  const EffectDescription& description = effect.Description();
  const EffectShader* vs = description.FindShader(pass.vertexShader);
  const EffectShader* fs = description.FindShader(pass.fragmentShader);
  // NUL separates the parts, so shifting text between the two sources cannot make two different
  // pairs share a key, and a missing stage adds an empty part. For example, "a", "b" and define X
  // give "a\0b\0X". The same defines in another order give another program.
  std::string key = (vs ? vs->source : std::string()) + '\0' + (fs ? fs->source : std::string());
  for (const std::string& name : pass.defines) key += '\0' + name;
  auto it = programs_.find(key);
  // Failed entries are cached too, so a failing key is built and reported only once.
  if (it != programs_.end()) return it->second.get();
  auto entry = std::make_unique<Entry>();
  std::string error;
  // This message is used whenever FindShader returns null for either stage; ProgramsOf never calls
  // Build for a pass that names neither stage.
  if (vs == nullptr || fs == nullptr) {
    error = "the pass names only one of its two stages";
  } else if (!entry->program.Build(WithClipDistances(WithDefines(vs->source, pass.defines)),
                                   WithFogAndAlphaTest(WithDefines(fs->source, pass.defines)), error)) {
    error = "stages " + vs->name + " and " + fs->name + ": " + error;
  }
  // This is a plain text search, so a mention inside a comment also counts.
  entry->setsPointSize = vs != nullptr && vs->source.find("gl_PointSize") != std::string::npos;
  if (!error.empty()) {
    entry->failed = true;
    Report(effect, technique.name, passIndex, error);
  }
  // The Entry lives on the heap behind its unique_ptr, so the returned pointer survives later
  // inserts and rehashes of programs_.
  return programs_.emplace(key, std::move(entry)).first->second.get();
}

GlEffectPrograms::EffectEntry& GlEffectPrograms::ProgramsOf(const Effect& effect) {
  // An address may be reused by a later effect: the description and the
  // file name tell whether the entry is this one's.
  auto it = effects_.find(&effect);
  if (it != effects_.end() && it->second.description == &effect.Description() &&
      it->second.name == effect.Name())
    return it->second;
  EffectEntry entry;
  entry.description = &effect.Description();
  entry.name = effect.Name();
  const std::vector<EffectParameter>& parameters = entry.description->parameters;
  // Parameter indices are sorted by name, so each pass's uniforms, and so its texture units in
  // Upload, follow name order. For example, textures "base" and "detail" take units 0 and 1.
  std::vector<std::size_t> byName(parameters.size());
  for (std::size_t i = 0; i < byName.size(); ++i) byName[i] = i;
  std::sort(byName.begin(), byName.end(),
            [&](std::size_t a, std::size_t b) { return parameters[a].name < parameters[b].name; });
  for (const EffectTechnique& technique : entry.description->techniques) {
    // There is one vector per technique in description order, so Begin can index it by the
    // technique's position.
    std::vector<PassProgram>& passes = entry.passes.emplace_back();
    for (std::uint32_t p = 0; p < technique.passes.size(); ++p) {
      const EffectPass& pass = technique.passes[p];
      PassProgram& program = passes.emplace_back();
      // A pass that names neither stage gets a null entry, which Begin treats as fixed-function.
      program.entry = pass.vertexShader.empty() && pass.fragmentShader.empty() ? nullptr : Build(effect, technique, p);
      if (program.entry == nullptr) continue;
      // One failed pass marks the whole effect failed, and then Begin leaves every one of its
      // passes drawing nothing.
      entry.failed = entry.failed || program.entry->failed;
      for (const std::size_t parameter : byName) {
        const GLint location = program.entry->program.Uniform(entry.description->parameters[parameter].name);
        // Only parameters the linked program gives a non-negative location are kept, so Upload
        // touches only what the stages use.
        if (location >= 0) program.uniforms.push_back({parameter, location});
      }
    }
  }
  return effects_[&effect] = std::move(entry);
}

void GlEffectPrograms::Begin(const DeviceState& state) {
  // These resets mean every early return below leaves BindForDraw answering Nothing.
  current_ = nullptr;
  fixedFunction_ = false;
  setsPointSize_ = false;
  textures_.clear();
  const EffectTechnique* technique = state.effect ? state.effect->Technique() : nullptr;
  // Nothing is drawn by effect when there is no effect or technique, or the pass index is past the
  // technique's passes.
  if (technique == nullptr || state.effectPass >= technique->passes.size()) return;
  const EffectEntry& programs = ProgramsOf(*state.effect);
  if (programs.failed) return;
  // The position comes from a pointer difference, so Technique() must point into this
  // description's techniques vector.
  const auto index = std::size_t(technique - programs.description->techniques.data());
  if (index >= programs.passes.size()) return;
  const PassProgram& pass = programs.passes[index][state.effectPass];
  Entry* entry = pass.entry;
  fixedFunction_ = entry == nullptr;
  current_ = entry ? &entry->program : nullptr;
  // This points into the effects_ entry and is set again on every Begin.
  currentUniforms_ = &pass.uniforms;
  setsPointSize_ = entry && entry->setsPointSize;
  Upload(state);
}

void GlEffectPrograms::Commit(const DeviceState& state) { Upload(state); }

GlSampler& GlEffectPrograms::Sampler(std::uint32_t unit) {
  GlSampler& sampler = samplers_[unit];
  if (sampler.name == 0) glGenSamplers(1, &sampler.name);
  return sampler;
}

void GlEffectPrograms::Upload(const DeviceState& state) {
  // Clearing here means the bindings always match the latest upload, even when no program is open.
  textures_.clear();
  if (current_ == nullptr) return;
  glUseProgram(current_->Name());
  const EffectDescription& description = state.effect->Description();
  const std::vector<EffectValue>& values = state.effect->Values();
  GLuint unit = 0;
  for (const auto& [parameter, location] : *currentUniforms_) {
    if (parameter >= values.size()) continue;
    const EffectValue& value = values[parameter];
    if (value.type != EffectParamType::Texture) {
      UploadValue(location, value);
      continue;
    }
    // Units at or past kSamplerCount take the device sampler states of stage 0.
    const std::uint32_t stage = unit < kSamplerCount ? unit : 0;
    // The unit's sampler object gets both the device's states for that stage and the parameter's
    // own sampler states.
    ApplySamplerStates(Sampler(unit), state.samplerStates[stage], description.parameters[parameter].samplerStates);
    textures_.push_back({unit, value.texture});
    glUniform1i(location, GLint(unit));
    // Only texture parameters advance the unit, so with uniforms "a" (float), "b" (texture) and
    // "c" (texture), b gets unit 0 and c gets unit 1.
    ++unit;
  }
}

GlEffectPrograms::PassDraw GlEffectPrograms::BindForDraw(const DeviceState& state) {
  // A pass without stages is checked first, because current_ is null for it as well.
  if (fixedFunction_) return PassDraw::FixedFunction;
  if (current_ == nullptr) return PassDraw::Nothing;
  glUseProgram(current_->Name());
  // Alpha test, clip planes and fog are set on every draw, since render states can change between
  // draws within one pass.
  const bool alphaTest = state.Render(RenderState::AlphaTestEnable) != 0;
  glUniform1i(current_->Uniform(kAlphaFunc),
              alphaTest ? GLint(state.Render(RenderState::AlphaFunc)) : GLint(Compare::Always));
  glUniform1f(current_->Uniform(kAlphaRef), float(state.Render(RenderState::AlphaRef) & 0xFF));
  UploadClipPlanes(current_->Uniform(kClipPlanesUniform), state);
  UploadFog(*current_, state);
  for (const TextureBinding& t : textures_) {
    glActiveTexture(GL_TEXTURE0 + t.unit);
    // A null texture leaves the unit with texture 0 bound.
    glBindTexture(GL_TEXTURE_2D, t.texture ? resources_.TextureName(*t.texture) : 0);
    glBindSampler(t.unit, Sampler(t.unit).name);
  }
  return PassDraw::Program;
}

}  // namespace plat
