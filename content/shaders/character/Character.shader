@shader X_Shader/C_Charactar/PBR/Standard
@property _Cull float 2
@cull [_Cull]
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

@fragment
void main() {
    vec4 albedo = Albedo();
    fragColor = Finish(vec4(Shade(albedo.rgb), albedo.a));
}
