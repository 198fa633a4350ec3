@shader X_Shader/B_Scene/Light BlinnPhong RMC
@property _MainTex texture white
@property _Cutoff float 0.5
@property _Color color 1 1 1 1
@property _SpecColor color 0.1 0.1 0.1 1
@property _Shininess float 32
@property _MatCap texture black
@property _Cull float 2
@tag RenderType Opaque
@levels 300 200 100
@cull [_Cull]

#define SCENE_TERRAIN 0
#define SCENE_SKY_REFLECTION 0
#define SCENE_MATCAP 1
#define SCENE_WEATHER 0
#define SCENE_WIND 0
#define SCENE_METALLIC 0
#include "scene-surface.glsl"

@vertex
void main() { PassSurface(); }

@fragment
void main() { fragColor = ShadeSurface(); }
