// The first pass of an x-ray shader: a silhouette wherever the character is hidden.

@property _XrayColor color 0.3 0.6 1 1
@ztest Greater
@zwrite Off
@blend SrcAlpha OneMinusSrcAlpha Zero One

#if VERTEX_STAGE
// What is nearer than this in front of the skin is taken to be the character's own hair, limbs or weapon.
const float kOwnReach = 0.5;

void PlaceSilhouette() {
    PlaceVertex(0.0);
    vec4 nearer = _Projection * (_View * vec4(vWorld, 1.0) + vec4(0.0, 0.0, kOwnReach, 0.0));
    gl_Position.z = max(nearer.z / max(nearer.w, 1e-4), -1.0) * gl_Position.w;
}
#else
vec4 Silhouette() { return vec4(_XrayColor.rgb, _XrayColor.a * Albedo().a * (0.5 + 0.5 * Rim())); }
#endif
