@shader X_Shader/D_Particles/Particles Desaturate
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

// The grey look for the particles and meshes of an effect that is shown in the interface.

#include "interface.glsl"

@vertex
void main() {
    PassGraphic();
}

@fragment
void main() {
    fragColor = Saturated(Tinted(texture(_MainTex, vUv)), 0.0);
}
