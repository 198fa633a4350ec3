// The sky is one quad over the whole target, behind everything else.

#if VERTEX_STAGE
vec4 SkyClipPosition() { return vec4(aUv0 * 2.0 - 1.0, 1.0, 1.0); }

// Not of unit length: normalise it in the fragment stage.
vec3 SkyDirection() {
    vec2 slope = (aUv0 * 2.0 - 1.0) / vec2(_Projection[0][0], _Projection[1][1]);
    return vec3(slope * (1.0 - _ProjectionParams.z), -1.0) * mat3(_View);
}
#endif
