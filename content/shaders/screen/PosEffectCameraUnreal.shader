@shader X_Shader/P_PosEffect/PosEffectCameraUnreal
@property _MainTex texture white
@property _LuminosityAmount float 0

varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    fragColor = vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), _LuminosityAmount), color.a);
}
