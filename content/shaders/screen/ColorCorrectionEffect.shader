@shader X_Shader/P_PosEffect/ColorCorrectionEffect
@property _MainTex texture white
@property _RampTex texture grey
@property _Saturation float 1

// Each channel is looked up in its own row of the ramp (red at the top, green in the middle, blue at the bottom), and
// the graded colour is mixed with its luminance by _Saturation.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    vec3 graded = vec3(texture(_RampTex, vec2(color.r, 5.0 / 6.0)).r, texture(_RampTex, vec2(color.g, 0.5)).g,
                       texture(_RampTex, vec2(color.b, 1.0 / 6.0)).b);
    float luminance = dot(graded, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(luminance), graded, _Saturation), color.a);
}
