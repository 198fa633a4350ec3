// The depth of the picture that an image effect works on.

uniform highp sampler2D _CameraDepthTexture;

// The distance along the camera's forward axis, in world units.
float EyeDepth(vec2 uv) {
    float depth = texture(_CameraDepthTexture, uv).r;
    float near = _ProjectionParams.x;
    float far = _ProjectionParams.y;
    return _ProjectionParams.z > 0.5 ? mix(near, far, depth) : near * far / mix(far, near, depth);
}
