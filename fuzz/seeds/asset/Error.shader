@shader Engine/Error
@cull Off

@vertex
void main() { gl_Position = ClipPosition(); }

@fragment
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
