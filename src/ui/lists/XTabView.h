#pragma once

#include "ui/views/XView.h"

namespace XGUI {

/// The view of a tab page, for templates that name their view by this kind.
class XTabView : public XView {};

} // namespace XGUI
