// The states, transitions and parameters of a controller as plain values, shared by every animator that plays it.
#pragma once

#include "engine/animation/StateBehaviour.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;

/// The number by which a parameter or state of that name is addressed.
int HashAnimationName(std::string_view name);

struct HOST_ONLY StateGraph {
    enum class ParameterType { Int, Float, Bool, Trigger };
    enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    /// Values of every type are held as doubles, which lose nothing of an int or a float.
    struct Parameter {
        int hash = 0;
        ParameterType type = ParameterType::Int;
        double initialValue = 0;
    };
    struct Condition {
        int parameter = 0;
        Comparison comparison = Comparison::NotEqual;
        double operand = 0;
    };
    struct Transition {
        int target = 0;
        std::vector<Condition> conditions;
        /// In lengths of the clip that is being left.
        std::optional<float> exitTime;
        /// Seconds of cross-fade.
        float duration = 0;
        /// Whether a transition from any state may also leave its own target.
        bool toSelf = false;
    };
    struct State {
        std::string name;
        int hash = 0;
        /// Index into `clips`, or -1 for a state that plays nothing.
        int slot = -1;
        float speed = 1;
        /// Loops even a clip that does not loop by itself.
        bool loop = false;
        std::vector<Transition> transitions;
        std::vector<Ref<StateBehaviour>> behaviours;
    };

    std::vector<Parameter> parameters;
    /// Never empty; playback starts in the first.
    std::vector<State> states;
    std::vector<Transition> fromAnyState;
    /// Each distinct clip once. These are the slots that an override controller fills.
    std::vector<Ref<AnimationClip>> clips;

    /// The index, or -1.
    int FindParameter(int hash) const;
    int FindState(int hash) const;
};

} // namespace Engine
