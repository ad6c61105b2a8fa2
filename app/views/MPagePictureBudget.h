#pragma once

#include <QtCore/QtGlobal>
#include <list>
#include <unordered_map>

class MScreenPage;

// The memory the view's page pictures may hold together. A page tells the budget when it
// holds a new picture (and how large), when it shows it and when it lets it go; when the
// pictures held pass the budget, pages off screen give theirs up and draw again when they
// are next shown. Pages on screen are never asked to, so a view zoomed past the budget still
// paints: it only holds no picture beyond what it shows.
//
// Pictures drawn ahead of the scroll (pages beside the screen, drawn while the window is
// idle) are the first to go, before the pages least recently shown; a picture drawn ahead
// only takes the place of pages shown before, never of another drawn ahead.
class MPagePictureBudget
{
public:
    // At 100 % zoom a Letter page's picture is about 3.5 MB: some two dozen pages.
    static constexpr qint64 kDefaultBytes = 96LL * 1024 * 1024;

    explicit MPagePictureBudget(qint64 bytes = kDefaultBytes);
    MPagePictureBudget(const MPagePictureBudget&) = delete;
    MPagePictureBudget& operator=(const MPagePictureBudget&) = delete;

    // The page (not owned) now holds a picture of that many bytes, drawn to be shown now
    // (the most recently shown) or ahead of the scroll; pictures of pages off screen are
    // dropped until the total is within the budget.
    void hold(MScreenPage* page, qint64 bytes, bool ahead = false);
    // The page shows the picture it holds: the most recently shown from now on.
    void shown(MScreenPage* page);
    // The page holds no picture any more, or is going away.
    void release(MScreenPage* page);
    // Whether a picture of that many bytes drawn ahead fits beside the pictures on screen
    // and the others drawn ahead.
    bool hasRoomAhead(qint64 bytes) const;

    qint64 budget() const { return m_budget; }
    void setBudget(qint64 bytes);
    qint64 bytesHeld() const { return m_held; }
    int picturesHeld() const { return int(m_order.size()); }

private:
    struct Entry
    {
        MScreenPage* page; // not owned
        qint64 bytes;
        bool ahead;
    };
    void enforce(const MScreenPage* keep, bool keepAhead);

    qint64 m_budget;
    qint64 m_held = 0;
    std::list<Entry> m_order; // first to go first: drawn ahead, then least recently shown
    std::unordered_map<const MScreenPage*, std::list<Entry>::iterator> m_where;
};
