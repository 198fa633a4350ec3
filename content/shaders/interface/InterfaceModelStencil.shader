@shader X_Shader/G_GUI/ModelStenil
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp] Replace

// Draws the graphic as usual, and marks all of its area, transparent or not, for the models that it masks.

#include "interface.glsl"

@vertex
void main() {
    PassGraphic();
}

@fragment
void main() {
    if (ClipCoverage() < 0.5) discard;
    fragColor = Tinted(texture(_MainTex, vUv));
}
