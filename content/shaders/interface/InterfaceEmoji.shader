@shader X_Shader/G_GUI/Emoji
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _CellAmount float 1
@property _Speed float 0
@property _MaxUVX float 1
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// The inline emoji of a panel. In an animated atlas each emoji's frames stand side by side in its row, _CellAmount of
// them across the width _MaxUVX; the quad shows the first and steps along the row at _Speed frames a second.

#include "interface.glsl"
uniform vec4 _XTime;

@vertex
void main() {
    PassGraphic();
#ifdef EMOJI_ANIMATION
    float cells = max(floor(_CellAmount + 0.5), 1.0);
    float frame = mod(floor(max(_XTime.y, 0.0) * _Speed), cells);
    vUv.x += frame * _MaxUVX / cells;
#endif
}

@fragment
void main() {
    fragColor = Tinted(texture(_MainTex, vUv));
}
