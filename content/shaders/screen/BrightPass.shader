@shader X_Shader/P_PosEffect/BrightPass
@property _MainTex texture white
@property _Threshold float 0.5

// Keeps what is brighter than _Threshold, at the size of the target.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 corner = vec4(1.0, 1.0, -1.0, -1.0) * _MainTex_TexelSize.xyxy;
    vec3 color = (texture(_MainTex, vUv + corner.xy).rgb + texture(_MainTex, vUv + corner.zy).rgb +
                  texture(_MainTex, vUv + corner.xw).rgb + texture(_MainTex, vUv + corner.zw).rgb) * 0.25;
    fragColor = vec4(max(color - _Threshold, 0.0), 1.0);
}
