@shader X_Shader/G_GUI/FrameAnimation
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _XCount float 4
@property _YCount float 4
@property _Speed float 15
@property _Luminance float 1
@property _STime float 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// Plays a texture of frames, row by row from the top left, at _Speed frames a second from the real time _STime.

#include "interface.glsl"
uniform vec4 _XTime;

@vertex
void main() {
    PassGraphic();
    vec2 grid = max(vec2(_XCount, _YCount), 1.0);
    float frame = mod(floor(max(_XTime.y - _STime, 0.0) * _Speed), grid.x * grid.y);
    float row = floor((frame + 0.5) / grid.x);
    vUv = (vUv + vec2(frame - row * grid.x, grid.y - 1.0 - row)) / grid;
}

@fragment
void main() {
    fragColor = Tinted(texture(_MainTex, vUv));
    fragColor.rgb *= _Luminance;
}
