/*
 * Offers the spacious and the tight question layout as two picture buttons and stores the choice
 * as 0 or 1 in the working copy's TightLayout. Clicks come in through formWidgetChanged, while
 * showWorkingCopy selects the button for the stored value. The pictures follow the colour scheme
 * separately and never touch the stored choice.
 */
#include "app/preferences/MPreferencePageLayout.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/preferences/PreferencePictures.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"

using namespace zvform;

namespace {

// Both buttons name the same group, which makes them alternatives. Their own text is empty because
// the label above each one carries the title.
ZvNodeDecl layoutPageDecl()
{
    const QString group = QStringLiteral("layoutButtonGroup");
    return column({
        row({
            column({ row({ fixedSpace(10, 10), label(QStringLiteral("label"), QStringLiteral("Spacious layout")) }),
                radio(QStringLiteral("spacious"), QString(), group) }),
            fixedSpace(30, 10),
            column({ row({ fixedSpace(10, 10), label(QStringLiteral("label_2"), QStringLiteral("Tight layout")) }),
                radio(QStringLiteral("tight"), QString(), group) }),
            stretch(),
        }),
        stretch(),
    });
}

} // namespace

MPreferencePageLayout::MPreferencePageLayout(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>()),
      m_spaciousPicture(PreferencePictures::path(QStringLiteral("Layout Spacious"), false)),
      m_tightPicture(PreferencePictures::path(QStringLiteral("Layout Tight"), false)),
      m_spaciousDarkPicture(PreferencePictures::path(QStringLiteral("Layout Spacious"), true)),
      m_tightDarkPicture(PreferencePictures::path(QStringLiteral("Layout Tight"), true))
{
    buildPageForm(*m_form, QStringLiteral("MPreferencePageLayout"), QStringLiteral("Form"), layoutPageDecl());
    ZvWidget* spacious = m_form->node(QStringLiteral("spacious"));
    ZvWidget* tight = m_form->node(QStringLiteral("tight"));
    spacious->setAccessibleName(QStringLiteral("Spacious layout"));
    tight->setAccessibleName(QStringLiteral("Tight layout"));
    spacious->setIconSize(100, 130);
    tight->setIconSize(100, 130);
    spacious->setChecked(true);
    // The pictures are set once directly, since the connection below reports only later changes of
    // scheme.
    updateIcons(static_cast<int>(theGlobalObject.isDarkScheme() ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light));
    // Without a notifier the page keeps the pictures chosen above. Passing this as the context
    // ends the connection when the page is destroyed, so the lambda cannot run on a dead page.
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this,
            [this](ZQt::ColorScheme scheme) { updateIcons(static_cast<int>(scheme)); });
    showWorkingCopy();
}

MPreferencePageLayout::~MPreferencePageLayout() = default;

void MPreferencePageLayout::updateIcons(int scheme)
{
    const bool dark = scheme == static_cast<int>(ZQt::ColorScheme::Dark);
    m_form->node(QStringLiteral("spacious"))->setIcon(dark ? m_spaciousDarkPicture : m_spaciousPicture);
    m_form->node(QStringLiteral("tight"))->setIcon(dark ? m_tightDarkPicture : m_tightPicture);
}

// Any value but zero counts as tight.
void MPreferencePageLayout::showWorkingCopy()
{
    m_form->node(QLatin1String(m_prefs->TightLayout != 0 ? "tight" : "spacious"))->setChecked(true);
}

// Copies this one setting, so the rest of the working copy keeps its values.
void MPreferencePageLayout::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    m_prefs->TightLayout = defaults.TightLayout.load();
    showWorkingCopy();
}

void MPreferencePageLayout::on_spacious_clicked() { m_prefs->TightLayout = 0; }
void MPreferencePageLayout::on_tight_clicked() { m_prefs->TightLayout = 1; }

// Changes from nodes other than the two buttons are ignored.
void MPreferencePageLayout::formWidgetChanged(ZvWidget* node, int)
{
    if (node->objectName() == QLatin1String("spacious"))
        on_spacious_clicked();
    else if (node->objectName() == QLatin1String("tight"))
        on_tight_clicked();
}
