@shader X_Shader/B_Scene/Cloud Parallax
@property _MainTex texture white
@property _Color color 1 1 1 0.8
@property _Drift vector 0.01 0.004 0 0
@property _Height float 0.05
@tag RenderType Transparent
@queue 3000
@levels 300 200 100
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@cull Off

// A level sheet of cloud whose density is the alpha of _MainTex. Higher detail levels stack more layers for depth.
#include "environment.glsl"
varying vec2 vUv;
varying vec3 vWorld;

@vertex
void main() {
    vWorld = WorldPosition();
    gl_Position = WorldToClip(vWorld);
    vUv = TransformUv(aUv0, _MainTex_ST) + _Drift.xy * _Time.y;
    PassFog(vWorld);
}

@fragment
void main() {
    const int layers = DETAIL_LEVEL / 100;
    vec3 sight = normalize(vWorld - _CameraPosition);
    vec2 shift = sight.xz / max(abs(sight.y), 0.2) * _Height / float(layers);
    vec4 cloud = vec4(0.0);
    for (int i = 0; i < layers; ++i) cloud += texture(_MainTex, vUv + shift * float(i));
    cloud *= _Color / float(layers);
    fragColor = vec4(ApplyEnvironmentFog(ApplyEnvironmentLight(cloud.rgb, vec3(0.0, 1.0, 0.0)), vWorld), cloud.a);
}
