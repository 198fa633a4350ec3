@shader X_Shader/B_Scene/Backdrop
@property _MainTex texture white
@property _TintColor color 0.5 0.5 0.5 0.5
@tag RenderType Transparent
@queue 2900
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@cull Off

// Painted distance in front of the sky. The tint counts double, so that it can brighten as well as darken.
#include "environment.glsl"
varying vec2 vUv;

@vertex
void main() {
    vec3 world = WorldPosition();
    gl_Position = WorldToClip(world);
    vUv = TransformUv(aUv0, _MainTex_ST);
    PassFog(world);
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv) * _TintColor * 2.0;
    fragColor = vec4(ApplyEnvironmentLight(color.rgb, vec3(0.0, 1.0, 0.0)), min(color.a, 1.0));
}
