// The shadows of the directional light.

#if !VERTEX_STAGE
#ifdef SHADOWS
uniform highp sampler2D _ShadowMap;
// From the world to (u, v, depth) in the map, each from 0 to 1.
uniform mat4 _WorldToShadow;
// Strength; 1 for filtered edges; a texel's side in the world; the view depth at which shadows end.
uniform vec4 _ShadowParams;

float ShadowAt(vec2 texel, float depth) {
    ivec2 inside = clamp(ivec2(texel), ivec2(0), textureSize(_ShadowMap, 0) - 1);
    return float(texelFetch(_ShadowMap, inside, 0).r < depth);
}

// The mean over a square of two texels a side, which touches three each way.
float FilteredShadowAt(vec2 texel, float depth) {
    vec2 part = fract(texel);
    vec3 across = vec3(1.0 - part.x, 1.0, part.x);
    vec3 along = vec3(1.0 - part.y, 1.0, part.y);
    float sum = 0.0;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) sum += across[x] * along[y] * ShadowAt(texel + vec2(x - 1, y - 1), depth);
    }
    return sum / 4.0;
}

// The share of the light that arrives at a point of a surface.
float LightReach(vec3 world, vec3 normal) {
    float viewDepth = -(_View * vec4(world, 1.0)).z;
    float fade = clamp((1.0 - viewDepth / _ShadowParams.w) * 5.0, 0.0, 1.0);
    if (fade == 0.0) return 1.0;

    // Looking from a little above the surface, the more the wider the filter, keeps it from shadowing itself.
    vec3 lifted = world + normal * _ShadowParams.z * (0.5 + _ShadowParams.y);
    vec3 place = (_WorldToShadow * vec4(lifted, 1.0)).xyz;
    vec2 texel = place.xy * vec2(textureSize(_ShadowMap, 0));
    float shadow = _ShadowParams.y > 0.5 ? FilteredShadowAt(texel, place.z) : ShadowAt(texel, place.z);
    return 1.0 - shadow * fade * _ShadowParams.x;
}
#else
float LightReach(vec3 world, vec3 normal) { return 1.0; }
#endif
#endif
