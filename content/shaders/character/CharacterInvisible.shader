@shader X_Shader/C_Charactar/Invisible
@property _GhostColor color 0.6 0.8 1 0.6
#include "character.glsl"
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off

@vertex
void main() { PlaceVertex(0.0); }

@fragment
void main() { fragColor = Finish(vec4(_GhostColor.rgb, _GhostColor.a * (0.15 + Rim() * Rim()))); }
