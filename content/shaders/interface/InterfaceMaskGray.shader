@shader X_Shader/G_GUI/MaskGray
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _MaskTex texture white
@property _Saturation float 1
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// A picture cut to the alpha of _MaskTex, such as a round portrait. It turns grey without leaving its material. The
// mask is read at the second texture coordinate, which a mask component spreads over the graphic.

#include "interface.glsl"
varying vec2 vMaskUv;

@vertex
void main() {
    PassGraphic();
    vMaskUv = aUv1;
}

@fragment
void main() {
    fragColor = Saturated(Tinted(texture(_MainTex, vUv)), _Saturation);
    fragColor.a *= texture(_MaskTex, TransformUv(vMaskUv, _MaskTex_ST)).a;
}
