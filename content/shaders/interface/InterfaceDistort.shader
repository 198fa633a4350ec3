@shader X_Shader/G_GUI/Distort
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _BandColor color 1 0.95 0.7 0.7
@property _Speed float 0.5
@property _Ripple float 0.015
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// A slanted band of light that flows across the graphic, _Speed times a second, and ripples what it passes.

#include "interface.glsl"
uniform vec4 _XTime;

@vertex
void main() {
    PassGraphic();
}

@fragment
void main() {
    float along = fract((vUv.x + vUv.y * 0.4) * 0.5 - _XTime.y * _Speed);
    float band = 1.0 - smoothstep(0.0, 0.15, abs(along - 0.5));
    fragColor = Tinted(texture(_MainTex, vUv + band * _Ripple * sin(vUv.yx * 30.0 + _XTime.w)));
    fragColor.rgb += _BandColor.rgb * _BandColor.a * band;
}
