@shader X_Shader/G_GUI/EffectAdditive
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Range float 0
@property _ShowRange float 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend One One
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// A ring added onto what lies behind it. The lit part starts at the ring's left and runs down round the lower half:
// _Range 1 lights the whole half. Elsewhere the ring shows faintly. _ShowRange brightens all of it, as a glow.

#include "interface.glsl"

const float kUnlit = 0.2;

@vertex
void main() {
    PassGraphic();
}

@fragment
void main() {
    vec4 texel = Tinted(texture(_MainTex, vUv));
    vec2 fromCentre = vUv - 0.5;
    float angle = atan(-fromCentre.y, -fromCentre.x);
    float lit = angle >= 0.0 && angle <= _Range * 3.14159265 ? 1.0 : kUnlit;
    fragColor = vec4(texel.rgb * texel.a * lit * (1.0 + _ShowRange), 1.0);
}
