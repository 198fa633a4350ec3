#pragma once

#include <string>

/// The static front through which scripts dress cameras and objects for the current device, and a few text helpers
/// that the interface shares.
class XOptimizeUtility {
public:
    /// The float's default text (7 significant digits). A value that this would show in exponent form, such as
    /// 123456789 ("1.234568E+08"), is shown through the double of that text instead: "123456800". Values that stay
    /// in exponent form as a double (1e20) keep it.
    static std::string FloatToString(float value);
};
