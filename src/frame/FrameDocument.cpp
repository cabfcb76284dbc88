#include "frame/FrameDocument.h"

#include "frame/ProjectView.h"

QWidget* DocumentTemplate::CreateView(FrameDocument* document, QWidget* parent) {
    return new ProjectView(document, parent);
}
