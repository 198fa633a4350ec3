@shader X_Shader/C_Charactar/Hair/CharactarNewHair
@cull Off
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

@fragment
void main() {
    vec4 albedo = Albedo();
    // Strands that hang down reflect the light in a band around the head.
    vec3 halfway = normalize(ToLight() + ToEye());
    float band = pow(max(1.0 - abs(Normal().y - halfway.y), 0.0), 12.0);
    fragColor = Finish(vec4(Shade(albedo.rgb, 0.0, 1.0) + LightColor() * band * _Gloss, albedo.a));
}
