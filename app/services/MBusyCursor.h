#pragma once

// The wait cursor over the application for as long as it lives: a step the teacher waits
// for (saving, a change relaid, undo, printing) holds one, so that a window that does not
// answer for a while says it is busy. They nest: the cursor goes when the outermost ends.
class MBusyCursor
{
public:
    MBusyCursor();
    ~MBusyCursor();
    MBusyCursor(const MBusyCursor&) = delete;
    MBusyCursor& operator=(const MBusyCursor&) = delete;
};
