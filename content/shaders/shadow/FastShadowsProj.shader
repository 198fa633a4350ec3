@shader X_Shader/A_Default/FastShadowsProj
@property _ShadowTex texture clear
@property _Strength float 0.5
@queue 2400
@blend DstColor Zero
@colormask RGB
@zwrite Off
@offset -1 -1

#include "fog.glsl"
uniform mat4 _Projector;
varying vec2 vShadowUv;

@vertex
void main() {
    vec3 world = WorldPosition();
    gl_Position = WorldToClip(world);
    vShadowUv = (_Projector * vec4(world, 1.0)).xy;
    PassFog(world);
}

@fragment
void main() {
    // The texture's edge would otherwise smear across the whole receiver.
    vec2 inside = step(abs(vShadowUv - 0.5), vec2(0.5));
    float shadow = texture(_ShadowTex, vShadowUv).a * inside.x * inside.y;
    fragColor = vec4(vec3(1.0 - shadow * clamp(_Strength, 0.0, 1.0) * FogVisibility()), 1.0);
}
