@shader X_Shader/G_GUI/Dissovle
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _DissolveTex texture white
@property _DissolvePower float 0
@property _DissolvEdgeColor color 1 0.5 0 1
@property _EdgeColor color 1 1 0 1
@property _DissolveFactor1 float 0.05
@property _DissolveFactor2 float 0.1
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// Eats a graphic away where the noise of _DissolveTex lies below _DissolvePower (0 whole, 1 gone). The second texture
// coordinates span the noise sprite's rectangle across the quad. Within _DissolveFactor1 of the cut the edge shows
// _DissolvEdgeColor, and from there to _DissolveFactor2 it fades to _EdgeColor over the picture.

#include "interface.glsl"

varying vec2 vNoiseUv;

@vertex
void main() {
    PassGraphic();
    vNoiseUv = aUv1;
}

@fragment
void main() {
    vec4 color = Tinted(texture(_MainTex, vUv));
    float noise = texture(_DissolveTex, vNoiseUv).r;
    float above = noise - _DissolvePower * (1.0 + _DissolveFactor2);
    if (_DissolvePower > 0.0 && above < 0.0) discard;
    if (_DissolvePower > 0.0 && above < _DissolveFactor1) {
        color.rgb = _DissolvEdgeColor.rgb;
    } else if (_DissolvePower > 0.0 && above < _DissolveFactor2) {
        color.rgb = mix(_EdgeColor.rgb, color.rgb, (above - _DissolveFactor1) / max(_DissolveFactor2 - _DissolveFactor1, 0.0001));
    }
    fragColor = color;
}
