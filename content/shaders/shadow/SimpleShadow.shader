@shader X_Shader/A_Default/SimpleShadow
@property _Strength float 0.55
@queue 2600
@blend DstColor Zero
@colormask RGB
@zwrite Off
@offset -1 -1

#include "fog.glsl"
varying vec2 vUv;

@vertex
void main() {
    vec3 world = WorldPosition();
    gl_Position = WorldToClip(world);
    vUv = aUv0;
    PassFog(world);
}

@fragment
void main() {
    float shadow = 1.0 - smoothstep(0.12, 0.32, length(vUv - 0.5));
    fragColor = vec4(vec3(1.0 - shadow * _Strength * FogVisibility()), 1.0);
}
