#pragma once

class QScrollArea;
class QWidget;

// A frameless scroll area around content: the content grows with the area
// and, in an area smaller than the content's least size, scrolls both ways
// instead of cutting controls off.
QScrollArea* ScrollingPane(QWidget* content);

// Fills page with a scrolling pane around content that keeps the content's
// least width: the page scrolls up and down on a short window, and
// sideways only when the window itself is narrower than the form's least
// width, never because a splitter narrowed the page.
void SetScrollingContent(QWidget* page, QWidget* content);
