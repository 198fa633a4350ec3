#pragma once

#include "engine/base/Markers.h"

#include <string>

namespace Engine {

/// What an input field accepts. A password takes anything and shows asterisks.
enum class InputContent { Standard, Integer, Decimal, Alphanumeric, Password };

struct HOST_ONLY EditRules {
    InputContent content = InputContent::Standard;
    /// In characters; 0 for none.
    int characterLimit = 0;
    bool multiLine = false;
};

/// A text being edited, with its caret and selection. Positions count characters.
class HOST_ONLY EditBuffer {
public:
    const std::u32string& characters() const { return m_Characters; }
    int length() const { return static_cast<int>(m_Characters.size()); }
    int caret() const { return m_Caret; }
    int selectionBegin() const { return std::min(m_Caret, m_Anchor); }
    int selectionEnd() const { return std::max(m_Caret, m_Anchor); }
    bool hasSelection() const { return m_Caret != m_Anchor; }

    /// Replaces everything and puts the caret at the end.
    void Assign(std::u32string characters);
    /// Replaces the selection by as much of `typed` as the rules allow; when that is nothing, nothing changes.
    void Insert(std::u32string_view typed, const EditRules& rules);
    /// Erases the selection, or else the character before (-1) or after (1) the caret.
    void Erase(int direction);
    /// The position is clamped.
    void MoveCaret(int position, bool extendSelection);
    /// One character back (-1) or on (1); a selection that is not being extended collapses to that side.
    void StepCaret(int direction, bool extendSelection);
    void SelectAll();

private:
    void EraseSelection();
    bool Allows(char32_t character, const EditRules& rules) const;

    std::u32string m_Characters;
    int m_Caret = 0;
    /// The end of the selection that stays put.
    int m_Anchor = 0;
};

} // namespace Engine
