#pragma once

class ZvWidget;

// The second base of a widget class that handles its form's nodes by object name. While
// widgets exist, the controls' own signals reach the host's slots and the form layer raises
// neither notification; these are the path for node changes without widgets.
class ZvFormHost
{
public:
    virtual ~ZvFormHost() = default;
    // The host's answer to a change of one of its nodes, as that control's slot would.
    virtual void formWidgetChanged(ZvWidget* node, int index) = 0;
    // Item number index chosen from a node's menu; true when the host applied it.
    virtual bool formMenuItemChosen(ZvWidget* node, int index)
    {
        (void)node;
        (void)index;
        return false;
    }
};
