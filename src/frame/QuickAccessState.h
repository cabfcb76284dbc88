#pragma once

#include "frame/RibbonModel.h"

#include <QString>
#include <functional>
#include <vector>

// The quick-access bar's customisation as one settings text
// (ProfileKeys::kQuickAccess): "id:shown" pairs joined by commas, in bar
// order ("57600:0,57603:1").
namespace QuickAccessState {

QString Encode(const std::vector<QuickAccessEntry>& entries);
// The entries of text whose command isKnown accepts; false (out untouched)
// for an empty or malformed text, which leaves the bar at its default.
bool Decode(const QString& text, const std::function<bool(int)>& isKnown, std::vector<QuickAccessEntry>& out);

} // namespace QuickAccessState
