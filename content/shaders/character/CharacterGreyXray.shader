@shader X_Shader/C_Charactar/GreyXray
@queue 1999
@property _Cull float 2
@cull [_Cull]
#include "character.glsl"

@pass
#include "character-xray.glsl"
@vertex
void main() { PlaceSilhouette(); }
@fragment
void main() { fragColor = Silhouette(); }

@pass
@vertex
void main() { PlaceVertex(0.0); }
@fragment
void main() {
    vec4 albedo = Albedo();
    fragColor = Finish(vec4(vec3(Luminance(Shade(albedo.rgb))), albedo.a));
}
