@shader Engine/Sprite
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

#include "clip.glsl"
varying vec2 vUv;
varying vec4 vTint;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = TransformUv(aUv0, _MainTex_ST);
    vTint = aColor * _Color * _DrawColor;
    PassClip();
}

@fragment
void main() {
    fragColor = texture(_MainTex, vUv) * vTint;
    fragColor.a *= ClipCoverage();
}
