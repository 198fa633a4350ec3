@shader X_Shader/D_Effect/Dissolve
@property _DissolveThreshold float 0
@property _DissolveEdgeColor color 1 0 0 1
@property _NoiseTex texture grey
@property _EdgeWidth float 0.08
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

// A body that falls away as the threshold rises from 0 (whole) to 1 (gone), glowing in the edge colour where it
// breaks.
@fragment
void main() {
    float noise = texture(_NoiseTex, vec2(vRest.x + vRest.z, vRest.y) * 0.7).r;
    float margin = noise - mix(-_EdgeWidth, 1.001, clamp(_DissolveThreshold, 0.0, 1.0));
    if (margin < 0.0) discard;
    vec4 albedo = Albedo();
    fragColor = Finish(vec4(margin < _EdgeWidth ? _DissolveEdgeColor.rgb : Shade(albedo.rgb), albedo.a));
}
