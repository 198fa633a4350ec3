@shader X_Shader/D_Effect/GhostEye
@property _GhostColor color 0.35 0.9 1 1
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

// Seen with ghost eyes: the body is a pale, cold shape of its own texture with a glowing outline.
@fragment
void main() {
    vec4 albedo = Albedo();
    float shape = Luminance(albedo.rgb) * 0.35;
    vec3 color = _GhostColor.rgb * (shape + pow(Rim(), 2.0) * 1.2);
    fragColor = Finish(vec4(color, albedo.a));
}
