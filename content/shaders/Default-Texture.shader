@shader X_Shader/A_Default/Default-Texture
@property _MainTex texture white
@tag RenderType Opaque

// The archive that holds a shader of this file name is the game's shader archive.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = TransformUv(aUv0, _MainTex_ST);
}

@fragment
void main() { fragColor = texture(_MainTex, vUv); }
