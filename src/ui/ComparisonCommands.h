#pragma once

#include <functional>

// The comparison commands a project window offers the main window's ribbon
// (fan-file export and ErP calculation of the selected kept result), with
// the state they are enabled by.
class CComparisonCommands {
public:
    virtual ~CComparisonCommands() = default;
    // A kept result is selected: both commands can run.
    virtual bool HasSelectedComparison() const = 0;
    virtual void ExportKuli() = 0;
    virtual void ErpCalculation() = 0;
    // Called whenever HasSelectedComparison may have changed.
    virtual void SetComparisonCommandListener(std::function<void()> listener) = 0;
};
