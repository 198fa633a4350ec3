@shader X_Shader/G_GUI/GuideMask
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _MaskType float 0
@property _ScreenWidth float 1280
@property _Origin vector 0 0 0 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// The tutorial's dark cover with a clear hole. Positions are in units of a screen _ScreenWidth wide, from the bottom
// left. _MaskType 0 cuts a circle about _Origin.xy of radius _Origin.z, softened over _Origin.w; 1 cuts a rectangle
// about _Origin.xy, _Origin.z to each side and _Origin.w up and down; any other type cuts nothing.

#include "interface.glsl"

const float kRectangleEdge = 4.0;

@vertex
void main() {
    PassGraphic();
}

@fragment
void main() {
    vec2 point = gl_FragCoord.xy * (_ScreenWidth / _ScreenParams.x) - _Origin.xy;
    float clear = 0.0;
    if (_MaskType < 0.5) {
        clear = 1.0 - smoothstep(_Origin.z, _Origin.z + max(_Origin.w, 0.001), length(point));
    } else if (_MaskType < 1.5) {
        vec2 outside = abs(point) - _Origin.zw;
        clear = 1.0 - smoothstep(0.0, kRectangleEdge, max(outside.x, outside.y));
    }
    fragColor = Tinted(texture(_MainTex, vUv));
    fragColor.a *= 1.0 - clear;
}
