@shader X_Shader/D_Effect/Stone
@property _StoneColor color 0.55 0.53 0.5 1
@property _NoiseTex texture grey
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

// Turned to stone: a grey, grainy surface that keeps only the body's shape and shading.
@fragment
void main() {
    vec4 albedo = Albedo();
    float grain = texture(_NoiseTex, vec2(vRest.x + vRest.z, vRest.y) * 3.0).r;
    vec3 stone = _StoneColor.rgb * (0.75 + 0.5 * grain) * (0.6 + 0.4 * Luminance(albedo.rgb));
    fragColor = Finish(vec4(Shade(stone, 0.05, 8.0), albedo.a));
}
