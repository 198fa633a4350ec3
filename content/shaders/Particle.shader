@shader Engine/Particle
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Additive float 0
@tag RenderType Transparent
@queue 3000
@blend One OneMinusSrcAlpha
@zwrite Off
@cull Off

#include "fog.glsl"
varying vec2 vUv;
varying vec4 vTint;

@vertex
void main() {
    vec3 world = WorldPosition();
    gl_Position = WorldToClip(world);
    vUv = TransformUv(aUv0, _MainTex_ST);
    vTint = aColor * _Color;
    PassFog(world);
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv) * vTint;
#ifdef _SOFT_DOT
    color.a *= 1.0 - smoothstep(0.1, 0.5, distance(vUv, vec2(0.5)));
#endif
    // Added light must fade to nothing in fog; adding the fog's colour would make it glow.
    vec3 fogged = mix(ApplyFog(color.rgb), color.rgb * FogVisibility(), _Additive);
    fragColor = vec4(fogged * color.a, color.a * (1.0 - _Additive));
}
