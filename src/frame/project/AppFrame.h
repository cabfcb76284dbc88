#pragma once

#include "app/DocTemplate.h"

#include <memory>

class CDocTemplate;
class CTARVIKApp;
class QWidget;

// The program's document template and main window, for the application's
// start-up hooks (set by main).
std::unique_ptr<CDocTemplate> CreateProjectDocTemplate(CTARVIKApp& app);
QWidget* CreateMainFrame(CTARVIKApp& app);
