#pragma once

class QScrollArea;
class QWidget;

// A frameless scroll area around content: the content grows with the area
// and, in an area smaller than the content's least size, scrolls both ways
// instead of cutting controls off.
QScrollArea* ScrollingPane(QWidget* content);

// Fills page with a scrolling pane around content.
void SetScrollingContent(QWidget* page, QWidget* content);
