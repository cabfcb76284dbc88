#pragma once

// What other parts of the program may ask of the main window without knowing it.
class CMyMainFrame {
public:
    virtual ~CMyMainFrame() = default;
    // Cloud command on the active project: 2 (also 4 and 5) uploads it.
    virtual void CloudProjectCommand(short code) = 0;
};
