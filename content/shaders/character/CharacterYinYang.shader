@shader X_Shader/C_Charactar/YinYang
@property _Cull float 2
@cull [_Cull]
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

// Light and shadow in two tones: the lit side pale, the side away from the light ink-dark, with a pale rim.
@fragment
void main() {
    vec4 albedo = Albedo();
    float facing = dot(Normal(), ToLight());
    float tone = mix(0.08, 0.92, smoothstep(-0.05, 0.05, facing));
    tone = mix(tone, 0.92, smoothstep(0.6, 0.9, Rim()));
    fragColor = Finish(vec4(vec3(tone), albedo.a));
}
