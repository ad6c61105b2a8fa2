/*
 * Shows two sign-in options as check boxes and stores each click as 0 or 1 in the working copy.
 * formWidgetChanged routes a click by object name, and showWorkingCopy sets the boxes from the
 * stored values at construction and after a restore.
 */
#include "app/preferences/MPreferencePageNimbra.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "core/util/MPreferences.h"
#include <QtWidgets/QLayout>

using namespace zvform;

MPreferencePageNimbra::MPreferencePageNimbra(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>())
{
    buildPageForm(*m_form, QStringLiteral("MPreferencePageNimbra"), QStringLiteral("Zavo Works"),
        column({
            check(QStringLiteral("rememberEmail"), QStringLiteral("Remember last email used to sign in")),
            check(QStringLiteral("autoSignOut"), QStringLiteral("Automatically sign out when program closes")),
            stretch(),
        }));
    // Only the left and right margins are replaced; top and bottom keep the values the layout
    // already had. The check covers a page without a layout.
    if (QLayout* pageLayout = layout()) {
        const QMargins margins = pageLayout->contentsMargins();
        pageLayout->setContentsMargins(20, margins.top(), 20, margins.bottom());
        pageLayout->setObjectName(QStringLiteral("verticalLayout"));
    }
    resize(367, 227);
    showWorkingCopy();
}

MPreferencePageNimbra::~MPreferencePageNimbra() = default;

// Any value but zero ticks the box.
void MPreferencePageNimbra::showWorkingCopy()
{
    m_form->node(QStringLiteral("rememberEmail"))->setChecked(m_prefs->NimbraRememberEmail != 0);
    m_form->node(QStringLiteral("autoSignOut"))->setChecked(m_prefs->NimbraAutoSignOut != 0);
}

// Copies just these two settings from a temporary set of defaults, then redraws, since writing to
// the working copy does not move the boxes by itself.
void MPreferencePageNimbra::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    m_prefs->NimbraAutoSignOut = defaults.NimbraAutoSignOut.load();
    m_prefs->NimbraRememberEmail = defaults.NimbraRememberEmail.load();
    showWorkingCopy();
}

void MPreferencePageNimbra::on_rememberEmail_clicked(bool checked) { m_prefs->NimbraRememberEmail = checked ? 1 : 0; }

void MPreferencePageNimbra::on_autoSignOut_clicked(bool checked) { m_prefs->NimbraAutoSignOut = checked ? 1 : 0; }

// The names must match those given in the constructor; any other node is ignored.
void MPreferencePageNimbra::formWidgetChanged(ZvWidget* node, int)
{
    if (node->objectName() == QLatin1String("rememberEmail"))
        on_rememberEmail_clicked(node->isChecked());
    else if (node->objectName() == QLatin1String("autoSignOut"))
        on_autoSignOut_clicked(node->isChecked());
}
