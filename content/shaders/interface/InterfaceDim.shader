@shader X_Shader/G_GUI/GaussianBlur
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Radius float 4
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// For what lies behind the focus of attention.

#include "interface.glsl"

@vertex
void main() {
    PassGraphic();
}

@fragment
void main() {
    fragColor = Tinted(Blurred(_Radius));
}
