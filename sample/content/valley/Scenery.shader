@shader Sample/Scenery
@property _GroundMap texture white
@property _PathColor color 0.87 0.73 0.51 1
@property _TakesPaths float 0
@tag RenderType Opaque
@queue 1900

// Flat-shaded scenery in vertex colours, whose alpha is 0 where a face glows. A face has one normal, so the light is
// worked out for its corners only. Under GROUND a picture seen from above adds shadows (red), shade (green) and paths
// (blue). The early queue lets the silhouettes of hidden characters show through.
#include "environment.glsl"
#include "lighting.glsl"
uniform float X_GLOBAL_XWEATHER_FADE;
uniform vec4 rudar_weatherParams;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vPaint;
varying vec3 vAmbient;
varying vec3 vSunlight;

// The scene's environment and the weather manager each have a strength of their own.
vec3 Weathered(vec3 paint, float upwardness) {
#ifdef _WEATHER_WETNESS
    paint *= mix(vec3(1.0), paint * 0.25 + 0.75, max(X_GLOBAL_XWEATHER_FADE, rudar_weatherParams.x));
#endif
#ifdef _WEATHER_SNOW
    float cover = smoothstep(0.35, 0.7, upwardness) * max(X_GLOBAL_XWEATHER_FADE, rudar_weatherParams.y);
    paint = mix(paint, vec3(0.95, 0.95, 0.98), cover * 0.88);
#endif
    return paint;
}

@vertex
void main() {
    vWorld = WorldPosition();
    vNormal = WorldNormal();
    gl_Position = WorldToClip(vWorld);
    vPaint = vec4(Weathered(aColor.rgb, vNormal.y * aColor.a), aColor.a);
    vAmbient = AmbientLight(vNormal);
    vSunlight = DiffuseLight(vNormal) - vAmbient;
    PassFog(vWorld);
}

@fragment
void main() {
#ifdef GROUND
    vec3 map = texture(_GroundMap, TransformUv(vWorld.xz, _GroundMap_ST)).rgb;
    vec3 path = Weathered(_PathColor.rgb * mix(0.9, 1.0, smoothstep(0.7, 0.9, map.b)), 0.57);
    vec3 paint = mix(vPaint.rgb, path, smoothstep(0.3, 0.45, map.b) * _TakesPaths);
    vec3 color = paint * (vAmbient * map.g + vSunlight * map.r);
#else
    vec3 color = vPaint.rgb * (vAmbient + vSunlight);
#endif
    color = mix(vPaint.rgb, ApplyEnvironmentLight(color, vNormal), vPaint.a);
    fragColor = vec4(ApplyEnvironmentFog(color, vWorld), 1.0);
}
