/*
 * Lets the user choose between notations by picture, with one table of buttons behind the whole
 * page. The table supplies the declaration, the accessible names and the icons, while the stored
 * numbers are written in the on_ slots and read back in updateRadioButtons, so those two must
 * agree. A click changes only the working copy. Pictures are replaced separately when the colour
 * scheme changes, which leaves the checked buttons alone.
 */
#include "app/preferences/MPreferencePageFunctions.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/preferences/PreferencePictures.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"

using namespace zvform;

namespace {

// One notation button: its node, caption, picture, icon size and the value it writes.
struct NotationChoice
{
    // Object name of the radio button. The on_ slots, updateRadioButtons and the table in
    // formWidgetChanged use the same name, and the value to store is found in the slot, not in
    // this struct.
    const char* button;
    const char* caption;
    const char* captionText;
    // The button itself has no text, so this is the name it gives to assistive tools.
    const char* accessibleName;
    // Picture name without the scheme; PreferencePictures::path turns it and the dark flag into
    // the icon's path.
    const char* picture;
    int iconWidth;
    int iconHeight;
};

// The order matters: functionsPageDecl takes rows 0 to 2, 3 to 4 and 5 to 6 as its three groups. A
// row added in the middle shifts the later ones, and the ranges there must be changed with it.
const NotationChoice kNotationChoices[] = {
    { "floor", "label", "Floor", "Floor notation", "Int Floor", 19, 28 },
    { "bracket", "label_2", "Bracket", "Bracket notation", "Int Bracket", 16, 28 },
    { "hollow", "label_3", "Hollow bracket", "Hollow bracket notation", "Int Hollow", 18, 28 },
    { "combSubscript", "label_4", "Subscript", "Subscript notation", "Combinatorics Subscript", 24, 22 },
    { "combFunction", "label_5", "Function", "Function notation", "Combinatorics Function", 43, 22 },
    { "vectBold", "label_6", "Bold", "Bold notation", "Vector Bold", 60, 19 },
    { "vectArrow", "label_7", "Arrow", "Arrow notation", "Vector Arrow", 60, 19 },
};

ZvNodeDecl notationColumn(const NotationChoice& choice, const QString& group)
{
    // The caption is a separate label above the radio, moved in a little by the fixed space,
    // because the radio shows only an icon.
    return column({ row({ fixedSpace(4, 10), label(QLatin1String(choice.caption), QLatin1String(choice.captionText)) }),
        radio(QLatin1String(choice.button), QString(), group) });
}

ZvNodeDecl notationGroup(const char* name, const char* title, const QString& group, int first, int count)
{
    QList<ZvNodeDecl> columns;
    // With first = 3 and count = 2 this takes rows 3 and 4. The range must stay inside the table,
    // as nothing checks it here.
    for (int i = first; i < first + count; ++i)
        columns.append(notationColumn(kNotationChoices[i], group));
    // The zvform:: prefix is needed because the parameter named group hides the function.
    return row({ zvform::group(QLatin1String(name), QLatin1String(title), { row(columns) }), stretch() });
}

ZvNodeDecl functionsPageDecl()
{
    return column({
        notationGroup("groupBox", "Greatest integer", QStringLiteral("intButtonGroup"), 0, 3),
        fixedSpace(20, 10),
        notationGroup("groupBox_2", "Permutations and Combinations", QStringLiteral("combButtonGroup"), 3, 2),
        fixedSpace(20, 10),
        notationGroup("groupBox_3", "Vectors", QStringLiteral("vectButtonGroup"), 5, 2),
        stretch(),
    });
}

} // namespace

MPreferencePageFunctions::MPreferencePageFunctions(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>())
{
    buildPageForm(*m_form, QStringLiteral("MPreferencePageFunctions"), QStringLiteral("Form"), functionsPageDecl());
    for (const NotationChoice& choice : kNotationChoices) {
        ZvWidget* button = m_form->node(QLatin1String(choice.button));
        button->setAccessibleName(QLatin1String(choice.accessibleName));
        button->setIconSize(choice.iconWidth, choice.iconHeight);
    }
    m_form->node(QStringLiteral("floor"))->setChecked(true);
    // The notifier tells only of later changes, so the first set of pictures is put on here.
    updateWidgets(theGlobalObject.colorScheme());
    // There may be no notifier, and then the pictures stay as first set. With the page as
    // receiver, Qt drops the connection when the page is destroyed.
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this,
            &MPreferencePageFunctions::updateWidgets);
    updateRadioButtons();
}

MPreferencePageFunctions::~MPreferencePageFunctions() = default;

void MPreferencePageFunctions::updateWidgets(ZQt::ColorScheme colorScheme)
{
    const bool dark = colorScheme == ZQt::ColorScheme::Dark;
    for (const NotationChoice& choice : kNotationChoices)
        m_form->node(QLatin1String(choice.button))
            ->setIcon(PreferencePictures::path(QLatin1String(choice.picture), dark));
}

void MPreferencePageFunctions::updateRadioButtons()
{
    // 3 is floor and 1 is bracket; any other number, not just the 2 that on_hollow_clicked writes,
    // shows as hollow.
    const int greatInt = m_prefs->GreatIntStyle;
    m_form->node(QLatin1String(greatInt == 3 ? "floor" : greatInt == 1 ? "bracket" : "hollow"))->setChecked(true);
    m_form->node(QLatin1String(m_prefs->CombinatoricsStyle != 0 ? "combFunction" : "combSubscript"))->setChecked(true);
    m_form->node(QLatin1String(m_prefs->VectorStyle != 0 ? "vectArrow" : "vectBold"))->setChecked(true);
}

void MPreferencePageFunctions::restoreDefaults()
{
    // Only the three notation fields are taken from the defaults, so other pages' edits remain.
    MPreferences defaults;
    defaults.setDefaults();
    m_prefs->GreatIntStyle = defaults.GreatIntStyle.load();
    m_prefs->CombinatoricsStyle = defaults.CombinatoricsStyle.load();
    m_prefs->VectorStyle = defaults.VectorStyle.load();
    updateRadioButtons();
}

// These numbers are the stored form of the preference. Changing one also means changing
// updateRadioButtons, or the page would check the wrong button for it.
void MPreferencePageFunctions::on_floor_clicked() { m_prefs->GreatIntStyle = 3; }
void MPreferencePageFunctions::on_bracket_clicked() { m_prefs->GreatIntStyle = 1; }
void MPreferencePageFunctions::on_hollow_clicked() { m_prefs->GreatIntStyle = 2; }
// For this pair and the vector pair, 0 is the first button, and updateRadioButtons takes any other
// number as the second.
void MPreferencePageFunctions::on_combSubscript_clicked() { m_prefs->CombinatoricsStyle = 0; }
void MPreferencePageFunctions::on_combFunction_clicked() { m_prefs->CombinatoricsStyle = 1; }
void MPreferencePageFunctions::on_vectBold_clicked() { m_prefs->VectorStyle = 0; }
void MPreferencePageFunctions::on_vectArrow_clicked() { m_prefs->VectorStyle = 1; }

void MPreferencePageFunctions::formWidgetChanged(ZvWidget* node, int)
{
    using Slot = void (MPreferencePageFunctions::*)();
    // A new button needs an entry here as well as its row in kNotationChoices and its slot;
    // without the entry, a change reported through its node is ignored.
    static const std::pair<const char*, Slot> handlers[] = {
        { "floor", &MPreferencePageFunctions::on_floor_clicked },
        { "bracket", &MPreferencePageFunctions::on_bracket_clicked },
        { "hollow", &MPreferencePageFunctions::on_hollow_clicked },
        { "combSubscript", &MPreferencePageFunctions::on_combSubscript_clicked },
        { "combFunction", &MPreferencePageFunctions::on_combFunction_clicked },
        { "vectBold", &MPreferencePageFunctions::on_vectBold_clicked },
        { "vectArrow", &MPreferencePageFunctions::on_vectArrow_clicked },
    };
    // The first matching name ends the search.
    for (const auto& [name, slot] : handlers)
        if (node->objectName() == QLatin1String(name))
            return (this->*slot)();
}
