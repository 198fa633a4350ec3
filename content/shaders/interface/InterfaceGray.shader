@shader X_Shader/G_GUI/Gray
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Saturation float 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// The look of a control that cannot be used.

#include "interface.glsl"

@vertex
void main() {
    PassGraphic();
}

@fragment
void main() {
    fragColor = Saturated(Tinted(texture(_MainTex, vUv)), _Saturation);
}
