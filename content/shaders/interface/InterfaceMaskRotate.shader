@shader X_Shader/G_GUI/MaskRotate
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _MaskTex texture white
@property _RotateSpeed float 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// A picture cut to the alpha of _MaskTex, which turns about the middle of the picture by _RotateSpeed degrees a
// second. The second texture coordinate runs from 0 to 1 across the picture.

#include "interface.glsl"
uniform vec4 _XTime;
varying vec2 vMaskUv;

@vertex
void main() {
    PassGraphic();
    float angle = radians(_RotateSpeed) * _XTime.y;
    vec2 centred = aUv1 - 0.5;
    vMaskUv = vec2(cos(angle) * centred.x - sin(angle) * centred.y, sin(angle) * centred.x + cos(angle) * centred.y) + 0.5;
}

@fragment
void main() {
    fragColor = Tinted(texture(_MainTex, vUv));
    fragColor.a *= texture(_MaskTex, TransformUv(vMaskUv, _MaskTex_ST)).a;
}
