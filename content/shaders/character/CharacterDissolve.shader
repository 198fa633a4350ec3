@shader X_Shader/C_Charactar/Dissolve
@property _DissolveParameter vector 0 0 0 0
@property _NoiseTex texture grey
@property _EdgeColor color 1 0.55 0.1 1
@property _EdgeWidth float 0.08
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

@fragment
void main() {
    float noise = texture(_NoiseTex, vec2(vRest.x + vRest.z, vRest.y) * 0.7).r;
    float margin = noise - mix(-_EdgeWidth, 1.001, Transition(_DissolveParameter));
    if (margin < 0.0) discard;
    vec4 albedo = Albedo();
    fragColor = Finish(vec4(margin < _EdgeWidth ? _EdgeColor.rgb : Shade(albedo.rgb), albedo.a));
}
