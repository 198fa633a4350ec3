// The body of the lit scene shaders, each of which sets the SCENE_ switches to 0 or 1. Detail level 200 adds
// the highlight to plain diffuse light, and 300 the reflections.

#include "environment.glsl"
#include "lighting.glsl"
uniform vec4 _XTime;
uniform float X_GLOBAL_XWEATHER_FADE;
uniform vec4 rudar_weatherParams;
varying vec2 vUv;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vTint;

#if VERTEX_STAGE
void PassSurface() {
    vWorld = WorldPosition();
#if SCENE_WIND
    // The higher above the object's origin, the further it sways: by _Wind.xyz per unit, at _Wind.w radians a second.
    vWorld += _Wind.xyz * max(aPosition.y, 0.0) * sin(_XTime.y * _Wind.w + vWorld.x * 0.5 + vWorld.z * 0.3);
#endif
    gl_Position = WorldToClip(vWorld);
    vUv = aUv0;
    vNormal = WorldNormal();
    vTint = aColor * _Color;
    PassLightmap();
    PassFog(vWorld);
}
#else
vec4 Albedo() {
#if SCENE_TERRAIN
    vec4 weights = texture(_Control, TransformUv(vUv, _Control_ST));
    vec4 sum = texture(_Splat0, TransformUv(vUv, _Splat0_ST)) * weights.r +
               texture(_Splat1, TransformUv(vUv, _Splat1_ST)) * weights.g +
               texture(_Splat2, TransformUv(vUv, _Splat2_ST)) * weights.b +
               texture(_Splat3, TransformUv(vUv, _Splat3_ST)) * weights.a;
    return sum / max(dot(weights, vec4(1.0)), 1e-3) * vTint;
#else
    vec4 albedo = texture(_MainTex, TransformUv(vUv, _MainTex_ST)) * vTint;
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) discard;
#endif
    return albedo;
#endif
}

vec4 ShadeSurface() {
    vec4 albedo = Albedo();
    vec3 normal = normalize(vNormal);
#if SCENE_METALLIC
    vec3 gloss = mix(vec3(0.04), albedo.rgb, _Metallic) * (1.0 + 2.0 * _Glossiness);
    float shininess = exp2(1.0 + 8.0 * _Glossiness);
#else
    vec3 gloss = _SpecColor.rgb;
    float shininess = _Shininess;
#endif
#if SCENE_WEATHER
    // The weather is the scene's own or the world's, whichever is stronger.
#ifdef _WEATHER_WETNESS
    float wetness = max(X_GLOBAL_XWEATHER_FADE, rudar_weatherParams.x);
    albedo.rgb *= 1.0 - 0.35 * wetness;
    gloss += 0.4 * wetness;
#endif
#ifdef _WEATHER_SNOW
    float snow = max(X_GLOBAL_XWEATHER_FADE, rudar_weatherParams.y);
    albedo.rgb = mix(albedo.rgb, vec3(0.95), smoothstep(0.3, 0.8, normal.y) * snow);
#endif
#endif

    float reach = LightReach(vWorld, normal);
    vec3 color = albedo.rgb * Shadowed(BakedOr(DiffuseLight(normal)), normal, reach);
#if DETAIL_LEVEL >= 300 && SCENE_METALLIC
    vec3 view = normalize(vWorld - _CameraPosition);
    vec3 mirrored = mix(gloss, vec3(1.0), pow(1.0 - min(abs(dot(view, normal)), 1.0), 5.0) * _Glossiness);
    color = color * (1.0 - 0.7 * _Metallic) + AmbientLight(reflect(view, normal)) * mirrored;
#endif
#if DETAIL_LEVEL >= 200
    color += gloss * SpecularLight(normal, vWorld, shininess) * reach;
#endif
#if DETAIL_LEVEL >= 300 && SCENE_SKY_REFLECTION
    vec3 sight = normalize(vWorld - _CameraPosition);
    float grazing = 1.0 - abs(dot(sight, normal));
    color += AmbientLight(reflect(sight, normal)) * _Reflectivity * grazing * grazing;
#endif
#if DETAIL_LEVEL >= 300 && SCENE_MATCAP
    color += texture(_MatCap, (mat3(_View) * normal).xy * 0.5 + 0.5).rgb;
#endif
    return vec4(ApplyEnvironmentFog(ApplyEnvironmentLight(color, normal), vWorld), albedo.a);
}
#endif
