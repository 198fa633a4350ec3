@shader X_Shader/C_Charactar/GreyXray
@property _XrayColor color 0.3 0.6 1 1
@queue 1999
@property _Cull float 2
@cull [_Cull]
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

// The silhouette comes first, so that the character does not count as hiding itself.
@pass
@ztest Greater
@zwrite Off
@blend SrcAlpha OneMinusSrcAlpha Zero One
@fragment
void main() { fragColor = vec4(_XrayColor.rgb, _XrayColor.a * Albedo().a * (0.5 + 0.5 * Rim())); }

@pass
@fragment
void main() {
    vec4 albedo = Albedo();
    fragColor = Finish(vec4(vec3(Luminance(Shade(albedo.rgb))), albedo.a));
}
