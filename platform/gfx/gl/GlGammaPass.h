#pragma once
// The display's gamma, done by the device: windowing systems seldom let a
// window set the display's ramp, so the finished frame goes to the window
// through a look-up of each colour channel in the ramp instead of a plain
// copy. Needs the device's GL context current.
#include <epoxy/gl.h>

#include <string>

#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/gl/GlProgram.h"

namespace plat {

class GlGammaPass {
 public:
  GlGammaPass() = default;
  ~GlGammaPass();
  GlGammaPass(const GlGammaPass&) = delete;
  GlGammaPass& operator=(const GlGammaPass&) = delete;

  void SetRamp(const GammaRamp& ramp);
  // False until a ramp is set: the frame is then copied as it is.
  bool HasRamp() const { return hasRamp_; }
  // Draws level `level` of the source texture, sourceWidth × sourceHeight and
  // its top row first, over the whole bound draw framebuffer of width ×
  // height, bottom row first, each channel through the ramp. False (with the
  // reason) when the pass cannot be built.
  bool Draw(GLuint source, GLint level, int sourceWidth, int sourceHeight, int width, int height,
            std::string& error);

 private:
  bool Build(std::string& error);
  void UploadRamp();

  // The frame read texel for texel, and scaled to a window of another size.
  GlProgram sameSize_;
  GlProgram scaled_;
  GLuint ramp_ = 0;
  GLuint vao_ = 0;
  GLuint sampler_ = 0;
  GammaRamp values_{};
  bool hasRamp_ = false;
  bool rampChanged_ = false;
};

}  // namespace plat
