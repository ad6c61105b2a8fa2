#pragma once

#include <QtGui/QPalette>
#include <QtWidgets/QFrame>

class MSystemWatcher;

// A frame for drawings made for paper (previews, the printable viewer): in mode 1 its
// background stays light in the dark scheme, so they keep their white-page look; in mode 0
// it follows the scheme.
class MLightBackgroundFrame : public QFrame
{
    Q_OBJECT
public:
    MLightBackgroundFrame(QWidget* parent, int mode);
    ~MLightBackgroundFrame() override;

    int lightMode() const { return m_mode; }
    void setLightMode(int mode);
    QPalette::ColorRole backgroundColorRole() const { return m_role; }

public slots:
    void updateForLightDarkMode(bool force);
    void updateForLightDarkMode() { updateForLightDarkMode(false); }

private:
    QPalette::ColorRole m_role = QPalette::Window;
    int m_mode = 0;
    bool m_lastDark = false;
    bool m_lastLight = false;
    MSystemWatcher* m_watcher; // owned by the frame as its Qt child
};
