@shader X_Shader/B_Scene/Terrain-Full-PBR
@property _Control texture white
@property _Splat0 texture white
@property _Splat1 texture white
@property _Splat2 texture white
@property _Splat3 texture white
@property _Color color 1 1 1 1
@property _Metallic float 0
@property _Glossiness float 0.3
@property _Cull float 2
@tag RenderType Opaque
@levels 300 200 100
@cull [_Cull]

#define SCENE_TERRAIN 1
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
