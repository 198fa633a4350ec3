// The directional light, ambient light and lightmaps. Normals are in world space and of unit length.

#include "shadow.glsl"

uniform vec3 _LightDirection;
uniform vec3 _LightColor;
uniform vec3 _AmbientSky;
uniform vec3 _AmbientGround;

vec3 AmbientLight(vec3 normal) { return mix(_AmbientGround, _AmbientSky, normal.y * 0.5 + 0.5); }
vec3 DiffuseLight(vec3 normal) { return AmbientLight(normal) + _LightColor * max(dot(normal, _LightDirection), 0.0); }

vec3 SpecularLight(vec3 normal, vec3 world, float power) {
    vec3 halfway = normalize(_LightDirection + normalize(_CameraPosition - world));
    return _LightColor * pow(max(dot(normal, halfway), 0.0), power);
}

#ifdef LIGHTMAP
uniform sampler2D _Lightmap;
uniform vec4 _LightmapScaleOffset;
varying vec2 vLightmapUv;
#endif

#if VERTEX_STAGE
void PassLightmap() {
#ifdef LIGHTMAP
    vLightmapUv = aUv1 * _LightmapScaleOffset.xy + _LightmapScaleOffset.zw;
#endif
}
#else
vec3 BakedOr(vec3 light) {
#ifdef LIGHTMAP
    // Lightmaps hold half the light, so that they can brighten as well as darken.
    return texture(_Lightmap, vLightmapUv).rgb * 2.0;
#else
    return light;
#endif
}

// What is left of diffuse or baked light where only `reach` of the directional light arrives. A shadow goes no darker
// than the ambient light, so one that is already in the lightmap is not doubled.
vec3 Shadowed(vec3 light, vec3 normal, float reach) {
#ifdef SHADOWS
    return mix(min(light, AmbientLight(normal)), light, reach);
#else
    return light;
#endif
}
#endif
