@shader X_Shader/B_Scene/Building-Full-PBR
@property _MainTex texture white
@property _Cutoff float 0.5
@property _Color color 1 1 1 1
@property _Metallic float 0
@property _Glossiness float 0.3
@property _Cull float 2
@tag RenderType Opaque
@levels 300 200 100
@cull [_Cull]

#define SCENE_TERRAIN 0
#define SCENE_SKY_REFLECTION 0
#define SCENE_MATCAP 0
#define SCENE_WEATHER 1
#define SCENE_WIND 0
#define SCENE_METALLIC 1
#include "scene-surface.glsl"

@vertex
void main() { PassSurface(); }

@fragment
void main() { fragColor = ShadeSurface(); }
