@shader X_Shader/C_Charactar/Flash
@property _Cull float 2
@property _FlashColor color 0 0 0 1
@property _ColorRange float 0
@property _MatCapPower float 1
@cull [_Cull]
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

// A fighter that can flash when struck: the flash colour covers the body by _ColorRange, and _MatCapPower sharpens
// the bright rim that goes with it.
@fragment
void main() {
    vec4 albedo = Albedo();
    vec3 color = Shade(albedo.rgb);
    float rim = pow(Rim(), max(_MatCapPower, 0.01));
    vec3 flash = _FlashColor.rgb * (0.6 + 0.4 * rim);
    fragColor = Finish(vec4(mix(color, flash, clamp(_ColorRange, 0.0, 1.0)), albedo.a));
}
