#pragma once

#include "ui/lists/XListView.h"

namespace XGUI {

/// A list view of its own type, for the screens and scripts that tell trees apart.
class XTreeView : public XListView {};

} // namespace XGUI
