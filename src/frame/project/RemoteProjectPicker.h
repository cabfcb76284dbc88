#pragma once

#include "frame/FrameCloud.h"

class CCloudManager;
class QWidget;
class Settings;

// A plain chooser of the branch's shared projects for the open-from-the-cloud
// command: lists every project with its owner and lock holder, and on Open
// takes the lock for the signed-in user (check and set). True with the
// chosen project when the user may open it.
bool PickRemoteProject(CCloudManager& cloud, const Settings* settings, QWidget* parent,
                       CloudProjectRecord& chosen);
