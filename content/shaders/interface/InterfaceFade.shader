@shader X_Shader/G_GUI/FadeAnime
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _FadeTex texture black
@property _Sweep float 1
@property _FadeParam vector 0 0 1 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// Uncovers or covers a graphic, first where the red of _FadeTex plus _Sweep times the way from the left is lowest.
// _FadeParam is (start, end, 1 to fade in, 1 to fade the opacity as well), in real time.

#include "interface.glsl"
uniform vec4 _XTime;
varying vec2 vPlace;

@vertex
void main() {
    PassGraphic();
    vPlace = aUv1;
}

@fragment
const float kEdge = 0.2;

void main() {
    float progress = clamp((_XTime.y - _FadeParam.x) / max(_FadeParam.y - _FadeParam.x, 0.0001), 0.0, 1.0);
    float turn = min(texture(_FadeTex, vPlace).r + _Sweep * vPlace.x, 1.0);
    float passed = smoothstep(turn, turn + kEdge, progress * (1.0 + kEdge));
    vec2 shown = mix(1.0 - vec2(passed, progress), vec2(passed, progress), _FadeParam.z);
    fragColor = Tinted(texture(_MainTex, vUv));
    fragColor.a *= shown.x * mix(1.0, shown.y, _FadeParam.w);
}
