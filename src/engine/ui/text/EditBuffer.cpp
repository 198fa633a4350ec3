/*
 * Edits a text through a caret and an anchor, with the selection being whatever lies between them.
 * Caret moves go through MoveCaret(), which clamps the caret and, unless the selection is
 * extended, brings the anchor along. Typed characters are checked one by one against the text as
 * it stands so far.
 */
#include "engine/ui/text/EditBuffer.h"

#include <algorithm>

namespace Engine {

void EditBuffer::Assign(std::u32string characters) {
    m_Characters = std::move(characters);
    MoveCaret(length(), false);
}

void EditBuffer::Insert(std::u32string_view typed, const EditRules& rules) {
    // Works on a copy with the selection already gone, so the rules see the freed room. With a
    // limit of 5 and "ell" selected in "hello", typing "abcd" gives "habco".
    EditBuffer edited = *this;
    edited.EraseSelection();
    const int start = edited.m_Caret;
    for (const char32_t character : typed) {
        if (!edited.Allows(character, rules)) continue;
        edited.m_Characters.insert(edited.m_Caret, 1, character);
        edited.MoveCaret(edited.m_Caret + 1, false);
    }
    // A caret that has not moved means nothing was accepted, and dropping the copy keeps the
    // selected text.
    if (edited.m_Caret > start) *this = std::move(edited);
}

void EditBuffer::Erase(int direction) {
    // Selects the neighbouring character first. At either end of the text the clamp leaves the
    // selection empty, and nothing is erased.
    if (!hasSelection()) MoveCaret(m_Caret + direction, true);
    EraseSelection();
}

void EditBuffer::MoveCaret(int position, bool extendSelection) {
    m_Caret = std::clamp(position, 0, length());
    if (!extendSelection) m_Anchor = m_Caret;
}

void EditBuffer::StepCaret(int direction, bool extendSelection) {
    if (hasSelection() && !extendSelection) return MoveCaret(direction < 0 ? selectionBegin() : selectionEnd(), false);
    MoveCaret(m_Caret + direction, extendSelection);
}

void EditBuffer::SelectAll() {
    m_Anchor = 0;
    m_Caret = length();
}

void EditBuffer::EraseSelection() {
    m_Characters.erase(selectionBegin(), selectionEnd() - selectionBegin());
    m_Caret = m_Anchor = selectionBegin();
}

bool EditBuffer::Allows(char32_t character, const EditRules& rules) const {
    if (rules.characterLimit > 0 && length() >= rules.characterLimit) return false;
    const bool isDigit = character >= U'0' && character <= U'9';
    switch (rules.content) {
    case InputContent::Integer:
    case InputContent::Decimal:
        // Nothing may go before a minus sign, which rules out both "1-5" and "--5".
        if (m_Caret == 0 && m_Characters.starts_with(U'-')) return false;
        if (character == U'.')
            return rules.content == InputContent::Decimal && m_Characters.find(U'.') == m_Characters.npos;
        return isDigit || (character == U'-' && m_Caret == 0);
    case InputContent::Alphanumeric:
        return isDigit || (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
    // Control characters below the space are refused, tabs included, except for a line feed in a
    // multi-line text.
    default: return character >= U' ' || (character == U'\n' && rules.multiLine);
    }
}

} // namespace Engine
