@shader X_Shader/B_Scene/MirrorReflection
@property _Color color 0.35 0.35 0.4 1
@property _Reflectivity float 0.7
@property _ReflectionTex texture black
@tag RenderType Opaque

// A lit surface that shows _ReflectionTex, which a MirrorReflection renders for each camera, by _Reflectivity.
#include "fog.glsl"
#include "lighting.glsl"
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vClip;

@vertex
void main() {
    vWorld = WorldPosition();
    vNormal = WorldNormal();
    gl_Position = WorldToClip(vWorld);
    vClip = gl_Position;
    PassFog(vWorld);
}

@fragment
void main() {
    vec2 screen = vClip.xy / vClip.w * 0.5 + 0.5;
    vec3 surface = _Color.rgb * DiffuseLight(normalize(vNormal));
    vec3 mirrored = texture(_ReflectionTex, screen).rgb;
    fragColor = vec4(ApplyFog(mix(surface, mirrored, _Reflectivity)), 1.0);
}
