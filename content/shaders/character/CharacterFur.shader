@shader X_Shader/C_Charactar/Fur/FurUnlit
@property _UseFur float 1
@property _FurLength float 0.06
@property _FurDensity float 40
#include "character.glsl"

// Each pass draws one shell, from the skin (0) towards the tips (1), and only the hairs that reach so far.
float Shell();

@vertex
void main() {
    PlaceVertex(Shell() * _FurLength);
    if (Shell() > 0.0 && _UseFur < 0.5) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}

@fragment
void main() {
    if (Hash(floor(vRest * _FurDensity + 0.37)) < Shell()) discard;
    vec4 albedo = Albedo();
    fragColor = Finish(vec4(albedo.rgb * (_UseFur < 0.5 ? 1.0 : 0.7 + 0.4 * Shell()), albedo.a));
}

@pass
float Shell() { return 0.0; }

@pass
float Shell() { return 0.3; }

@pass
float Shell() { return 0.6; }

@pass
float Shell() { return 0.85; }
