@shader X_Shader/P_PosEffect/DiamondCrossBlend
@property _MainTex texture white
uniform sampler2D _BlurTexH;
uniform sampler2D _BlurTexV;

// Adds both streak pictures to the picture.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    fragColor = vec4(color.rgb + texture(_BlurTexH, vUv).rgb + texture(_BlurTexV, vUv).rgb, color.a);
}
