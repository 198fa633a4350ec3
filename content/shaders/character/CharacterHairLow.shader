@shader X_Shader/C_Charactar/Hair/CharactarLowHair
@cull Off
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

@fragment
void main() {
    vec4 albedo = Albedo();
    fragColor = Finish(vec4(Shade(albedo.rgb, 0.0, 1.0), albedo.a));
}
