// "Landscape": the park's ground. Five tiled layer textures are laid over
// each other through four grey-scale masks, packed into the channels of
// masks_tex (red, green, blue, alpha: how much of layer 1, 2, 3, 4 shows over
// the layers below), which one read fetches together; the masks span the
// whole land once, on the first texture coordinates, and change slowly from
// texel to texel, so they are read from their first level, without the
// mipmaps' second read. The RenderGround techniques leave out the layers
// whose masks are zero where a draw lies. The
// ground is lit by light 0 as a spot light (cone g_fCosTheta, position and
// direction in view space) and darkened where the shadow map holds a caster
// nearer to the light, filtered over a few texels for a soft edge. The
// shadow map stores light-view distance / 60000, as the "Default_shadow"
// casters write it.

texture  layer_0_tex { MinFilter = Linear; MagFilter = Linear; MipFilter = Linear; };
texture  layer_1_tex { MinFilter = Linear; MagFilter = Linear; MipFilter = Linear; };
texture  layer_2_tex { MinFilter = Linear; MagFilter = Linear; MipFilter = Linear; };
texture  layer_3_tex { MinFilter = Linear; MagFilter = Linear; MipFilter = Linear; };
texture  layer_4_tex { MinFilter = Linear; MagFilter = Linear; MipFilter = Linear; };
texture  masks_tex { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; };
float2   Tilling01 = {50, 50};
float2   Tilling02 = {50, 50};
float2   Tilling03 = {50, 50};
float2   Tilling04 = {50, 50};
float2   Tilling05 = {50, 50};
float2   Offset01;
float2   Offset02;
float2   Offset03;
float2   Offset04;
float2   Offset05;

float4   g_vMaterial = {1, 1, 1, 1};
texture  g_txShadow { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp; };
float4   g_vLightDiffuse = {1, 1, 1, 1};
float4   g_vLightAmbient = {0.5, 0.5, 0.5, 1};
float    g_fCosTheta = 0.707107;
float4   g_vLightPos;
float4   g_vLightDir = {0, 0, 1, 0};
float4x4 g_mWorldView;
float4x4 g_mProj;
float4x4 g_mViewToLightProj;

vertexshader ground_vs <<<
#version 330 core
in vec3 POSITION;
in vec3 NORMAL;
in vec2 TEXCOORD0;
uniform mat4 g_mWorldView;
uniform mat4 g_mProj;
uniform mat4 g_mViewToLightProj;
out vec3 viewPos;
out vec3 viewNormal;
out vec4 lightClip;
out vec2 uv;
void main() {
  vec4 view = g_mWorldView * vec4(POSITION, 1.0);
  gl_Position = g_mProj * view;
  viewPos = view.xyz;
  viewNormal = mat3(g_mWorldView) * NORMAL;
  lightClip = g_mViewToLightProj * view;
  uv = TEXCOORD0;
}
>>>

fragmentshader ground_fs <<<
#version 330 core
// Where the driver has it, the shadow map is read four texels at a time.
#extension GL_ARB_texture_gather : enable
uniform sampler2D layer_0_tex, layer_1_tex, layer_2_tex, layer_3_tex, layer_4_tex;
uniform sampler2D masks_tex;
uniform vec2 Tilling01, Tilling02, Tilling03, Tilling04, Tilling05;
uniform vec2 Offset01, Offset02, Offset03, Offset04, Offset05;
uniform vec4 g_vMaterial;
uniform sampler2D g_txShadow;
uniform vec4 g_vLightDiffuse;
uniform vec4 g_vLightAmbient;
uniform float g_fCosTheta;
uniform vec4 g_vLightPos;
uniform vec4 g_vLightDir;
in vec3 viewPos;
in vec3 viewNormal;
in vec4 lightClip;
in vec2 uv;
out vec4 colour;

vec3 Layer(sampler2D layer, vec2 tiling, vec2 offset) { return texture(layer, uv * tiling + offset).rgb; }

vec3 Ground() {
  vec3 c = Layer(layer_0_tex, Tilling01, Offset01);
  vec4 masks = texture(masks_tex, uv);
#ifndef WITHOUT_LAYER_1
  c = mix(c, Layer(layer_1_tex, Tilling02, Offset02), masks.r);
#endif
#ifndef WITHOUT_LAYER_2
  c = mix(c, Layer(layer_2_tex, Tilling03, Offset03), masks.g);
#endif
#ifndef WITHOUT_LAYER_3
  c = mix(c, Layer(layer_3_tex, Tilling04, Offset04), masks.b);
#endif
#ifndef WITHOUT_LAYER_4
  c = mix(c, Layer(layer_4_tex, Tilling05, Offset05), masks.a);
#endif
  return c;
}

// The share of the light that reaches the point: each shadow-map texel
// round it is lit or hidden, and a 3 by 3 texel box is weighed bilinearly
// across them (sixteen texels), so that a caster's edge fades over a few
// texels instead of stepping in squares. A caster's own surface is not in
// front of itself.
float Lit(float occluder) { return lightClip.w > occluder * 60000.0 * 1.002 + 0.3 ? 0.0 : 1.0; }

// The sixteen texels from the corner texel on: the weights of their
// columns and rows are (1 - f, 1, 1, f).
#ifdef GL_ARB_texture_gather
// Four gathers of two by two texels each (x: column 0, row 1; y: 1, 1;
// z: 1, 0; w: 0, 0), which a software driver reads much faster than
// sixteen single texels.
float LitBox(vec2 corner, vec2 f, vec2 size) {
  vec2 wx[2] = vec2[2](vec2(1.0 - f.x, 1.0), vec2(1.0, f.x));
  vec2 wy[2] = vec2[2](vec2(1.0 - f.y, 1.0), vec2(1.0, f.y));
  float lit = 0.0;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      vec4 occluder = textureGather(g_txShadow, (corner + vec2(2 * i, 2 * j)) / size);
      vec4 l = vec4(Lit(occluder.x), Lit(occluder.y), Lit(occluder.z), Lit(occluder.w));
      lit += dot(l, vec4(wx[i].x * wy[j].y, wx[i].y * wy[j].y, wx[i].y * wy[j].x, wx[i].x * wy[j].x));
    }
  }
  return lit;
}
#else
float LitBox(vec2 corner, vec2 f, vec2 size) {
  float w[4] = float[4](1.0 - f.x, 1.0, 1.0, f.x);
  float h[4] = float[4](1.0 - f.y, 1.0, 1.0, f.y);
  ivec2 last = ivec2(size) - 1;
  float lit = 0.0;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      ivec2 texel = clamp(ivec2(corner) + ivec2(i - 1, j - 1), ivec2(0), last);
      lit += w[i] * h[j] * Lit(texelFetch(g_txShadow, texel, 0).r);
    }
  }
  return lit;
}
#endif

float Unshadowed() {
  if (lightClip.w <= 0.0) return 0.0;
  vec2 ndc = lightClip.xy / lightClip.w;
  vec2 mapUv = vec2(0.5 * ndc.x + 0.5, 0.5 - 0.5 * ndc.y);
  if (any(lessThan(mapUv, vec2(0.0))) || any(greaterThan(mapUv, vec2(1.0)))) return 1.0;
  vec2 size = vec2(textureSize(g_txShadow, 0));
  vec2 at = mapUv * size - 0.5;
  vec2 corner = floor(at);
  return LitBox(corner, at - corner, size) / 9.0;
}

void main() {
  vec3 toLight = g_vLightPos.xyz - viewPos;
  float inCone = dot(normalize(-toLight), normalize(g_vLightDir.xyz)) > g_fCosTheta ? 1.0 : 0.0;
  float diffuse = max(dot(normalize(viewNormal), normalize(toLight)), 0.0) * inCone * Unshadowed();
  vec3 base = Ground() * g_vMaterial.rgb;
  colour = vec4(base * (g_vLightAmbient.rgb + g_vLightDiffuse.rgb * diffuse), 1.0);
}
>>>

technique RenderScene {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
  }
}

// The ground where only some masks are above zero: RenderGroundN draws layer
// n (1 to 4) where bit n - 1 of N is set and leaves out the others, whose
// masks would weigh them by zero; RenderGround15 draws as RenderScene.
technique RenderGround0 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1; Define = WITHOUT_LAYER_2; Define = WITHOUT_LAYER_3; Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround1 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_2; Define = WITHOUT_LAYER_3; Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround2 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1; Define = WITHOUT_LAYER_3; Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround3 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_3; Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround4 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1; Define = WITHOUT_LAYER_2; Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround5 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_2; Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround6 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1; Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround7 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_4;
  }
}
technique RenderGround8 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1; Define = WITHOUT_LAYER_2; Define = WITHOUT_LAYER_3;
  }
}
technique RenderGround9 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_2; Define = WITHOUT_LAYER_3;
  }
}
technique RenderGround10 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1; Define = WITHOUT_LAYER_3;
  }
}
technique RenderGround11 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_3;
  }
}
technique RenderGround12 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1; Define = WITHOUT_LAYER_2;
  }
}
technique RenderGround13 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_2;
  }
}
technique RenderGround14 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
    Define = WITHOUT_LAYER_1;
  }
}
technique RenderGround15 {
  pass p0 {
    VertexShader = ground_vs;
    FragmentShader = ground_fs;
  }
}
