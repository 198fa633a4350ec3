@shader X_Shader/P_PosEffect/GrayScale
@property _MainTex texture white
@property _Blend float 0.5
@blend off
@zwrite Off

varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(color.rgb, vec3(grey), clamp(_Blend, 0.0, 1.0)), color.a);
}
