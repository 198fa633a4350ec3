@shader X_Shader/C_Charactar/Fur/LowFurUnlit
#include "character.glsl"

@vertex
void main() { PlaceVertex(0.0); }

@fragment
void main() { fragColor = Finish(Albedo()); }
