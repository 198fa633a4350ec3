@shader X_Shader/C_Charactar/Scattering
@property _Cull float 2
@property _DiffuseScatteringColor color 0.2 0.1 0.1 1
@property _DiffuseScatteringOffset float 0.5
@property _DiffuseScatteringExponent float 2
@property _DiffuseScatteringDir vector 0 0 1 0
@cull [_Cull]
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

// Light that seems to pass through the skin: the scattering colour is added towards the rim, the more the further
// the surface turns from the eye, shifted by the offset and sharpened by the exponent.
@fragment
void main() {
    vec4 albedo = Albedo();
    vec3 color = Shade(albedo.rgb);
    vec3 towards = normalize(ToEye() + _DiffuseScatteringDir.xyz * 0.5);
    float around = clamp(1.0 - dot(Normal(), towards) + _DiffuseScatteringOffset, 0.0, 1.0);
    color += _DiffuseScatteringColor.rgb * pow(around, max(_DiffuseScatteringExponent, 0.01));
    fragColor = Finish(vec4(color, albedo.a));
}
