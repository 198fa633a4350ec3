@shader Engine/MeshText
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Stencil float 0
@property _StencilComp float 0
@property _OutlineColor color 0 0 0 1
@property _OutlineWidth float 0.5
@property _OutlineWidthEX float 0
@property _UnderlayColor color 0 0 0 0.6
@property _UnderlayDirection float 315
@property _UnderlayWidth float 0.8
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// Draws glyphs from a distance field whose edge is at 0.5. The text reads the outline and underlay properties itself
// and draws them as further glyphs, with the edge moved outwards by aUv1.x.

#include "clip.glsl"
varying vec3 vUvAndEdge;
varying vec4 vTint;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUvAndEdge = vec3(aUv0.xy, 0.5 - aUv1.x);
    vTint = aColor * _Color * _DrawColor;
    PassClip();
}

@fragment
void main() {
    // The field falls by 1 over 14 texels (twice kDistanceSpread); the edge is softened over one screen pixel.
    vec2 texels = vUvAndEdge.xy * _MainTex_TexelSize.zw;
    float texelsPerPixel = 0.5 * (length(dFdx(texels)) + length(dFdy(texels)));
    float softness = clamp(texelsPerPixel / 14.0, 0.001, 2.0 * vUvAndEdge.z);
    float coverage = clamp((texture(_MainTex, vUvAndEdge.xy).a - vUvAndEdge.z) / softness + 0.5, 0.0, 1.0);
    fragColor = vec4(vTint.rgb, vTint.a * coverage * ClipCoverage());
}
