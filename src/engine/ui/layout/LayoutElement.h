/*
 * Holds hand-set layout sizes for one object and offers them through the same LayoutSource getters
 * that groups and other components answer. Layout weighs these answers by priority when a group or
 * fitter asks for an object's size. Setters go through Store(), so writing the same value again
 * costs no rebuild, and the ignore flag is what a LayoutGroup checks when it gathers its children.
 */
#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

/// Overrules the sizes that the other components of its object ask for, or takes the object out of its parent's group.
/// A negative size overrules nothing.
class LayoutElement : public UiBehaviour, public LayoutSource {
public:
    bool ignoreLayout() const { return m_IgnoreLayout; }
    void set_ignoreLayout(bool ignore);
    float minWidth() const override { return m_MinWidth; }
    void set_minWidth(float size) { Store(m_MinWidth, size); }
    float preferredWidth() const override { return m_PreferredWidth; }
    void set_preferredWidth(float size) { Store(m_PreferredWidth, size); }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void set_flexibleWidth(float share) { Store(m_FlexibleWidth, share); }
    float minHeight() const override { return m_MinHeight; }
    void set_minHeight(float size) { Store(m_MinHeight, size); }
    float preferredHeight() const override { return m_PreferredHeight; }
    void set_preferredHeight(float size) { Store(m_PreferredHeight, size); }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    void set_flexibleHeight(float share) { Store(m_FlexibleHeight, share); }
    // One above the default of 0, so a size set here wins over a larger one from a source that
    // keeps the default.
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override { Layout::MarkForRebuild(transform()); }
    // The request does not depend on IsActive(), because the sizes and the ignore flag stop
    // counting here.
    void OnDisable() override { Layout::MarkForRebuild(transform()); }

private:
    void Store(float& field, float value);

    STORED SCRIPT_NAME("ignoreLayout") bool m_IgnoreLayout = false;
    // Starts at -1, not at the inherited 0, which would count as an opinion.
    STORED SCRIPT_NAME("minWidth") float m_MinWidth = -1;
    STORED SCRIPT_NAME("preferredWidth") float m_PreferredWidth = -1;
    STORED SCRIPT_NAME("flexibleWidth") float m_FlexibleWidth = -1;
    STORED SCRIPT_NAME("minHeight") float m_MinHeight = -1;
    STORED SCRIPT_NAME("preferredHeight") float m_PreferredHeight = -1;
    STORED SCRIPT_NAME("flexibleHeight") float m_FlexibleHeight = -1;
};

} // namespace Engine
