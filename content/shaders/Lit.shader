@shader Engine/Lit
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Cutoff float 0.5
@property _SrcBlend float 1
@property _DstBlend float 0
@property _ZWrite float 1
@property _Cull float 2
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Opaque
@blend [_SrcBlend] [_DstBlend]
@zwrite [_ZWrite]
@cull [_Cull]
@stencil [_Stencil] [_StencilComp]

#include "fog.glsl"
#include "lighting.glsl"
varying vec2 vUv;
varying vec4 vTint;
varying vec3 vLight;
#ifdef SHADOWS
varying vec3 vWorld;
varying vec3 vNormal;
#endif

@vertex
void main() {
    vec3 world = WorldPosition();
    gl_Position = WorldToClip(world);
    vUv = TransformUv(aUv0, _MainTex_ST);
    vTint = aColor * _Color;
    vLight = DiffuseLight(WorldNormal());
#ifdef SHADOWS
    vWorld = world;
    vNormal = WorldNormal();
#endif
    PassLightmap();
    PassFog(world);
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv) * vTint;
#ifdef _ALPHATEST_ON
    if (color.a < _Cutoff) discard;
#endif
    vec3 light = BakedOr(vLight);
#ifdef SHADOWS
    vec3 normal = normalize(vNormal);
    light = Shadowed(light, normal, LightReach(vWorld, normal));
#endif
    fragColor = vec4(ApplyFog(color.rgb * light), color.a);
}
