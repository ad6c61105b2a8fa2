/*
 * Edits the default paper size, orientation and margins, with twips in the working copy as the one
 * true value and the fields as a view of it in the chosen unit. An edited field is converted by
 * toTwips and stored; updateWidgets converts back with signals blocked, so showing a value does
 * not store it again. Changing the unit alters the field ranges and then redraws, while changing
 * the orientation moves the stored twips between sides and then redraws. The unit itself is kept
 * in QSettings and not in the working copy.
 */
#include "app/preferences/MPreferencePageMargins.h"

#include "app/dialogs/MPageSetupDialog.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "core/util/MPreferences.h"
#include <QtCore/QSettings>
#include <QtGui/QPageSize>
#include <algorithm>
#include <cmath>

using namespace zvform;

namespace {

const QString kMarginUnitsKey = QStringLiteral("Defaults/MarginUnits");
// The order matters: updateWidgets pairs these names with its margin array by index, and
// on_unitsCombo_currentIndexChanged takes even places as left and right and odd places as top and
// bottom.
const char* const kMarginFields[] = { "leftMargin", "topMargin", "rightMargin", "bottomMargin" };

// The paper and margin controls come from the page setup dialog, so the names looked up in this
// class must match the ones declared there.
ZvNodeDecl marginsPageDecl()
{
    QList<ZvNodeDecl> groups = MPageSetupDialog::paperAndMarginGroups("MPreferencePageMargins");
    groups << group(QStringLiteral("groupBox"), QStringLiteral("Note"),
                  { label(QStringLiteral("label_5"),
                      QStringLiteral("This changes the default margins.  To change the current margins click File > "
                                     "Page Setup on the main menu.")) })
           << stretch();
    return row({ column(groups), stretch() });
}
} // namespace

MPreferencePageMargins::MPreferencePageMargins(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>())
{
    buildPageForm(*m_form, QStringLiteral("MPreferencePageMargins"), QStringLiteral("Default Page Settings"),
        marginsPageDecl());
    const std::pair<const char*, const char*> accessible[] = {
        { "paperSize", "Paper size" },
        { "pageOrientation", "Page orientation" },
        { "unitsCombo", "Units" },
        { "leftMargin", "Left margin" },
        { "topMargin", "Top margin" },
        { "bottomMargin", "Bottom margin" },
        { "rightMargin", "Right margin" },
    };
    for (const auto& [name, text] : accessible)
        m_form->node(QLatin1String(name))->setAccessibleName(QLatin1String(text));
    for (const char* name : kMarginFields) {
        ZvWidget* field = m_form->node(QLatin1String(name));
        // Set before the range so the field keeps three places while it is shown.
        field->blockSignals(true);
        field->setDecimals(3);
        // A provisional range; the unit handler called at the end of the constructor sets the real
        // maxima.
        field->setRange(0, 10);
        field->setSingleStep(0.1);
        field->setValue(0);
        field->blockSignals(false);
    }
    // Setting the property by name works through the plain QWidget pointer, without a cast to the
    // label's class.
    if (QWidget* note = m_form->node(QStringLiteral("label_5"))->boundWidget())
        note->setProperty("wordWrap", true);
    // The unit must be known before any margin is shown. With nothing stored, index 0 is used,
    // which means inches.
    m_form->node(QStringLiteral("unitsCombo"))->setCurrentIndex(QSettings().value(kMarginUnitsKey, 0).toInt());
    updateWidgets();
    // Called directly so the maxima fit the loaded unit whether or not setting the combo box
    // reported a change. It also fills the fields again under the new ranges.
    on_unitsCombo_currentIndexChanged(unitIndex());
}

// The unit is saved whenever the page is destroyed, independently of what becomes of the working
// copy. The form can still be read here because members are destroyed after this body.
MPreferencePageMargins::~MPreferencePageMargins()
{
    QSettings().setValue(kMarginUnitsKey, unitIndex());
}

int MPreferencePageMargins::unitIndex() const { return m_form->node(QStringLiteral("unitsCombo"))->currentIndex(); }

// Index 1 means centimetres and every other index inches. For example, 2 cm is 1133.86 twips and
// is stored as 1134, where truncation would give 1133.
int MPreferencePageMargins::toTwips(double shown, int unitIndex)
{
    const double factor = unitIndex == 1 ? kTwipsPerCentimetre : kTwipsPerInch;
    // Rounded, not truncated: a value shown from stored twips gives those twips back.
    return static_cast<int>(std::lround(shown * factor));
}

// Left stands for both sides and top for both ends, as each pair shares a maximum. In inches the
// limits are 8 * 1440 = 11520 and 10 * 1440 = 14400 twips.
int MPreferencePageMargins::maximumTwips(bool leftOrRight) const
{
    const double maximum = m_form->node(QLatin1String(leftOrRight ? "leftMargin" : "topMargin"))->maximum();
    return toTwips(maximum, unitIndex());
}

void MPreferencePageMargins::updateWidgets()
{
    const double factor = unitIndex() == 1 ? kTwipsPerCentimetre : kTwipsPerInch;
    const int margins[] = { m_prefs->Left, m_prefs->Top, m_prefs->Right, m_prefs->Bottom };
    for (int i = 0; i < 4; ++i) {
        ZvWidget* field = m_form->node(QLatin1String(kMarginFields[i]));
        // Without the block, the shown number could return through the valueChanged handler and
        // replace the exact twips. Putting the earlier state back keeps a block set by a caller in
        // force.
        const bool wasBlocked = field->blockSignals(true);
        // 1440 twips appear as 1 in inches and as 2.54 in centimetres.
        field->setValue(margins[i] / factor);
        field->blockSignals(wasBlocked);
    }
    ZvWidget* paper = m_form->node(QStringLiteral("paperSize"));
    const int size = m_prefs->DefaultPageSize;
    // A stored size other than these three leaves the combo box as it was. A change reported from
    // here would only store the same size again.
    if (size == QPageSize::Letter)
        paper->setCurrentIndex(0);
    else if (size == QPageSize::A4)
        paper->setCurrentIndex(1);
    else if (size == QPageSize::Legal)
        paper->setCurrentIndex(2);
    ZvWidget* orientation = m_form->node(QStringLiteral("pageOrientation"));
    // The block is essential here: the orientation handler turns the margins, so merely showing a
    // stored landscape setting would otherwise move them.
    const bool wasBlocked = orientation->blockSignals(true);
    orientation->setCurrentIndex(m_prefs->DefaultPageOrientation != 0 ? 1 : 0);
    orientation->blockSignals(wasBlocked);
}

// Margins and orientation are copied together as a matching set, without going through the
// orientation handler, which would turn the margins. The chosen unit stays.
void MPreferencePageMargins::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    m_prefs->Left = defaults.Left.load();
    m_prefs->Top = defaults.Top.load();
    m_prefs->Right = defaults.Right.load();
    m_prefs->Bottom = defaults.Bottom.load();
    m_prefs->DefaultPageSize = defaults.DefaultPageSize.load();
    m_prefs->DefaultPageOrientation = defaults.DefaultPageOrientation.load();
    updateWidgets();
}

void MPreferencePageMargins::on_leftMargin_valueChanged(double value) { m_prefs->Left = toTwips(value, unitIndex()); }
void MPreferencePageMargins::on_topMargin_valueChanged(double value) { m_prefs->Top = toTwips(value, unitIndex()); }
void MPreferencePageMargins::on_rightMargin_valueChanged(double value) { m_prefs->Right = toTwips(value, unitIndex()); }

void MPreferencePageMargins::on_bottomMargin_valueChanged(double value)
{
    m_prefs->Bottom = toTwips(value, unitIndex());
}

// Runs after the combo box has changed, so updateWidgets already reads the new unit. The maxima
// are set first, to let the fields accept the converted numbers: 8 inches become 20.32 cm, beyond
// the old maximum of 8.
void MPreferencePageMargins::on_unitsCombo_currentIndexChanged(int index)
{
    const double sideMaximum = index == 0 ? 8 : 20;
    const double endMaximum = index == 0 ? 10 : 25;
    for (int i = 0; i < 4; ++i) {
        ZvWidget* field = m_form->node(QLatin1String(kMarginFields[i]));
        // The stored margins stay as they are while the ranges change.
        const bool wasBlocked = field->blockSignals(true);
        field->setMaximum(i % 2 == 0 ? sideMaximum : endMaximum);
        field->blockSignals(wasBlocked);
    }
    updateWidgets();
}

// Any other index, such as -1 for no selection, keeps the stored size.
void MPreferencePageMargins::on_paperSize_currentIndexChanged(int index)
{
    if (index == 0)
        m_prefs->DefaultPageSize = QPageSize::Letter;
    else if (index == 1)
        m_prefs->DefaultPageSize = QPageSize::A4;
    else if (index == 2)
        m_prefs->DefaultPageSize = QPageSize::Legal;
}

void MPreferencePageMargins::on_pageOrientation_currentIndexChanged(int index)
{
    // The margins turn with the page. They move as twips, not as shown numbers, so turning
    // back and forth never drifts; a margin moving to a shorter side is limited to that
    // side's field.
    const int left = m_prefs->Left;
    // All four old values are read before the first assignment, because each margin is overwritten
    // while another still needs its old value.
    const int top = m_prefs->Top;
    const int right = m_prefs->Right;
    const int bottom = m_prefs->Bottom;
    const int sideMaximum = maximumTwips(true);
    const int endMaximum = maximumTwips(false);
    // Going to landscape, left, top, right, bottom of 1440, 720, 2160, 2880 become 2880, 1440,
    // 720, 2160.
    if (index == 1) {
        m_prefs->Left = std::min(bottom, sideMaximum);
        m_prefs->Bottom = std::min(right, endMaximum);
        m_prefs->Right = std::min(top, sideMaximum);
        m_prefs->Top = std::min(left, endMaximum);
        m_prefs->DefaultPageOrientation = 1;
    } else if (index == 0) {
        // The exact reverse of the branch above: 2880, 1440, 720, 2160 return to 1440, 720, 2160,
        // 2880. A margin that was cut on the way does not regain its length: a bottom of 14400
        // becomes a left of 11520 in inches and comes back as 11520.
        m_prefs->Left = std::min(top, sideMaximum);
        m_prefs->Top = std::min(right, endMaximum);
        m_prefs->Right = std::min(bottom, sideMaximum);
        m_prefs->Bottom = std::min(left, endMaximum);
        m_prefs->DefaultPageOrientation = 0;
    }
    updateWidgets();
}

// Margin fields hand over the number as shown, and the handlers read the unit themselves.
void MPreferencePageMargins::formWidgetChanged(ZvWidget* node, int)
{
    const QString& name = node->objectName();
    if (name == QLatin1String("leftMargin"))
        on_leftMargin_valueChanged(node->doubleValue());
    else if (name == QLatin1String("topMargin"))
        on_topMargin_valueChanged(node->doubleValue());
    else if (name == QLatin1String("rightMargin"))
        on_rightMargin_valueChanged(node->doubleValue());
    else if (name == QLatin1String("bottomMargin"))
        on_bottomMargin_valueChanged(node->doubleValue());
    else if (name == QLatin1String("unitsCombo"))
        on_unitsCombo_currentIndexChanged(node->currentIndex());
    else if (name == QLatin1String("paperSize"))
        on_paperSize_currentIndexChanged(node->currentIndex());
    else if (name == QLatin1String("pageOrientation"))
        on_pageOrientation_currentIndexChanged(node->currentIndex());
}
