@shader X_Shader/B_Scene/wate02
@property _Color color 0.1 0.35 0.45 0.45
@property _HorizonColor color 0.6 0.75 0.85 1
@property _WaveScale float 2
@property _WaveSpeed float 1
@property _Distortion float 0.012
@property _WaterMode float 0
@property _ReflectionTex texture black
@property _RefractionTex texture black
@tag RenderType Water
@levels 300 200 100
@cull Off

// The alpha of _Color is how murky refractive water is. A water component supplies the mode and the two views.
#include "environment.glsl"
#include "lighting.glsl"
varying vec3 vWorld;
varying vec4 vClip;

@vertex
void main() {
    vWorld = WorldPosition();
    gl_Position = WorldToClip(vWorld);
    vClip = gl_Position;
    PassFog(vWorld);
}

@fragment
vec2 Wave(vec2 direction, float speed) {
    return direction * cos(dot(vWorld.xz, direction) * _WaveScale + _Time.y * _WaveSpeed * speed);
}

void main() {
    vec2 slope = Wave(vec2(0.9, 0.4), 1.0) + Wave(vec2(-0.5, 1.1), 1.3);
#if DETAIL_LEVEL >= 300
    slope += 0.25 * (Wave(vec2(2.3, -1.7), 2.1) + Wave(vec2(0.7, 3.1), 1.7));
#endif
    vec3 normal = normalize(vec3(slope.x * 0.04, 1.0, slope.y * 0.04));
    vec2 screen = vClip.xy / vClip.w * 0.5 + 0.5 + slope * _Distortion * min(4.0 / vClip.w, 1.0);

    // The two views are already lit by the environment.
    vec3 body = ApplyEnvironmentLight(_Color.rgb, normal);
    if (_WaterMode > 1.5) body = mix(texture(_RefractionTex, screen).rgb, body, _Color.a);
    vec3 mirror = _WaterMode > 0.5 ? texture(_ReflectionTex, screen).rgb : ApplyEnvironmentLight(_HorizonColor.rgb, normal);

    float grazing = 1.0 - abs(dot(normalize(_CameraPosition - vWorld), normal));
    vec3 color = mix(body, mirror, 0.2 + 0.7 * grazing * grazing * grazing);
#if DETAIL_LEVEL >= 200
    color += SpecularLight(normal, vWorld, 200.0) * 0.6 * LightReach(vWorld, normal);
#endif
    fragColor = vec4(ApplyEnvironmentFog(color, vWorld), 1.0);
}
