/*
 * Edits the multiple-choice preferences, writing a change to the dialog's working copy as soon as
 * it is made. The on_ slots hold the logic; formWidgetChanged leads to the same slots when a
 * change is reported through a form node. updateWidgets goes the other way and shows the working
 * copy, using the checked letters radio to decide where the letters appear. Custom letters are
 * stored while they are typed and judged only in okToAccept, which can refuse to close the dialog.
 */
#include "app/preferences/MPreferencePageChoices.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QSet>
#include <QtGui/QRegularExpressionValidator>

using namespace zvform;

namespace {

const QString kCustomLettersKey = QStringLiteral("Defaults/CustomLetters");

ZvNodeDecl choicesPageDecl()
{
    // The two radios sit in different rows, so this common group name is what makes them one
    // choice.
    const QString letters = QStringLiteral("lettersButtonGroup");
    // Item order and texts carry meaning here. The index of numChoices is the number of choices
    // less 2, the index of noneOfThese is the stored value, and the texts of letterChoices are
    // matched with the stored letters by updateWidgets. Reordering or rewording them changes how
    // saved preferences are shown.
    return column({
        row({ label(QStringLiteral("label"), QStringLiteral("Number of Choices:")),
            combo(QStringLiteral("numChoices"),
                { QStringLiteral("Two"), QStringLiteral("Three"), QStringLiteral("Four"), QStringLiteral("Five") }),
            stretch() }),
        row({ label(QStringLiteral("label_4"), QStringLiteral("Include \"None of these\" as a choice:")),
            combo(QStringLiteral("noneOfThese"),
                { QStringLiteral("Never"), QStringLiteral("Sometimes"), QStringLiteral("Always") }),
            stretch() }),
        row({ group(QStringLiteral("groupBox"), QStringLiteral("Letters"),
                  { row({ radio(QStringLiteral("presetLettersRadio"), QStringLiteral("Preset:"), letters),
                        combo(QStringLiteral("letterChoices"),
                            { QStringLiteral("ABCDE"), QStringLiteral("ABCDE - FGHIJ"), QStringLiteral("ABCDE - FGHJK"),
                                QStringLiteral("ABCDE - JKLMN"), QStringLiteral("FGHIJ - ABCDE"),
                                QStringLiteral("FGHJK - ABCDE"), QStringLiteral("JKLMN - ABCDE") }) }),
                      row({ radio(QStringLiteral("customLettersRadio"), QStringLiteral("Custom:"), letters),
                          lineEdit(QStringLiteral("customLetters")) }),
                      row({ label(QStringLiteral("label_3"), QStringLiteral("Format:")),
                          label(QStringLiteral("label_2"), QStringLiteral("VWXYZ  or \nQSRTU - VWXYZ")) }) }),
            stretch() }),
        check(QStringLiteral("alwaysChangeAnswers"), QStringLiteral("Scrambling choices always changes the answer")),
        stretch(),
    });
}

CString toCString(const QString& text) { return CString(text.toUtf8().constData()); }

} // namespace

MPreferencePageChoices::MPreferencePageChoices(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>())
{
    buildPageForm(
        *m_form, QStringLiteral("MPreferencePageChoices"), QStringLiteral("Multiple Choice"), choicesPageDecl());
    m_form->node(QStringLiteral("numChoices"))->setAccessibleName(QStringLiteral("Number of choices"));
    m_form->node(QStringLiteral("noneOfThese"))->setAccessibleName(QStringLiteral("Include none of these as a choice"));
    m_form->node(QStringLiteral("letterChoices"))->setAccessibleName(QStringLiteral("Preset letter choices"));
    m_form->node(QStringLiteral("customLetters"))->setAccessibleName(QStringLiteral("Custom letter choices"));
    m_form->node(QStringLiteral("presetLettersRadio"))->setChecked(true);
    // Five letters, at most a blank, a dash and a blank, five letters.
    auto* validator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(
            "[A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][ ]?[-]?[ ]?[A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z]")),
        this);
    // Only ten letters match the whole pattern. A shorter text such as "ABCDE" counts as
    // unfinished, which a Qt validator still lets the user type, so the real check is made in
    // okToAccept.
    m_form->node(QStringLiteral("customLetters"))->setValidator(validator);
    // The radio has to be settled before updateWidgets, which puts the letters in the preset list
    // or in the text field depending on it.
    if (QSettings().value(kCustomLettersKey, false).toBool())
        m_form->node(QStringLiteral("customLettersRadio"))->setChecked(true);
    updateWidgets();
}

MPreferencePageChoices::~MPreferencePageChoices()
{
    // The destructor body runs before m_form is released, so the node can still be read. The flag
    // goes straight to QSettings and not through the working copy.
    QSettings().setValue(kCustomLettersKey, m_form->node(QStringLiteral("customLettersRadio"))->isChecked());
}

void MPreferencePageChoices::updateWidgets()
{
    ZvWidget* count = m_form->node(QStringLiteral("numChoices"));
    ZvWidget* none = m_form->node(QStringLiteral("noneOfThese"));
    // Stored values 2 to 5 become items 0 to 3: five choices select item 3, "Five".
    count->setCurrentIndex(m_prefs->NumChoices - 2);
    m_form->node(QStringLiteral("alwaysChangeAnswers"))->setChecked(m_prefs->Scramble != 0);
    if (count->currentIndex() <= 0) {
        // Two choices leave no room for "None of these".
        none->setEnabled(false);
        // The working copy is changed too, not just the control. If "Always" was set and the user
        // picks "Two" and then "Four", the setting comes back as "Never".
        m_prefs->NoneOfThese = 0;
        none->setCurrentIndex(0);
    } else {
        none->setEnabled(true);
        const int value = m_prefs->NoneOfThese;
        // Values other than 0 and 1 are shown as "Always".
        none->setCurrentIndex(value == 0 || value == 1 ? value : 2);
    }
    const QString letters = QString::fromUtf8(m_prefs->Letters.data());
    if (m_form->node(QStringLiteral("presetLettersRadio"))->isChecked()) {
        ZvWidget* presets = m_form->node(QStringLiteral("letterChoices"));
        // Letters that equal none of the presets leave the list on its present item.
        const int index = presets->items().indexOf(letters);
        if (index >= 0)
            presets->setCurrentIndex(index);
    } else {
        m_form->node(QStringLiteral("customLetters"))->setText(letters);
    }
}

QString MPreferencePageChoices::customLettersProblem(const QString& typed)
{
    // Separators are dropped wherever they stand, so "ABCDE - FGHIJ" is judged as the ten letters
    // ABCDEFGHIJ.
    QString letters = typed;
    letters.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    const QString format = QCoreApplication::translate("MPreferencePageChoices",
        "The multiple-choice letters you entered will not be used.  You must enter\nfive characters (like "
        "\"ABCDE\") or ten characters (like \"ABCDE - PQSRT\")");
    if (letters.size() != 5 && letters.size() != 10)
        return format;
    // One set serves both halves and holds upper case: "ABCDE - ABCDE" fails at its sixth letter,
    // and "ABCDa" fails because a repeats A. The 0x7F limit is needed since isLetter() also
    // accepts accented and non-Latin letters.
    QSet<QChar> seen;
    for (const QChar c : letters) {
        // The letters label the choices: plain letters, each used once.
        if (c.unicode() > 0x7F || !c.isLetter() || seen.contains(c.toUpper()))
            return format;
        seen.insert(c.toUpper());
    }
    return {};
}

bool MPreferencePageChoices::okToAccept()
{
    // Preset letters come from the fixed list and need no check.
    if (!m_form->node(QStringLiteral("customLettersRadio"))->isChecked())
        return true;
    const QString typed = m_form->node(QStringLiteral("customLetters"))->text();
    const QString problem = customLettersProblem(typed);
    if (problem.isEmpty()) {
        // The custom choice is what is accepted, whatever the letters last came from.
        storeCustomLetters(typed);
        return true;
    }
    DialogSeams::message(theGlobalObject.mainWindow, 2,
        QCoreApplication::translate("MPreferencePageChoices", "Multiple Choice Custom Letters"), problem);
    return false;
}

void MPreferencePageChoices::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    // Fields are copied one at a time so that the values other pages have put in the working copy
    // survive.
    m_prefs->NumChoices = defaults.NumChoices.load();
    m_prefs->Letters = defaults.Letters;
    m_prefs->Scramble = defaults.Scramble.load();
    m_prefs->NoneOfThese = defaults.NoneOfThese.load();
    // Must come before updateWidgets, so that the default letters are looked up in the preset list
    // instead of being put in the custom field.
    m_form->node(QStringLiteral("presetLettersRadio"))->setChecked(true);
    m_form->node(QStringLiteral("customLetters"))->setText(QString());
    updateWidgets();
}

void MPreferencePageChoices::storeCustomLetters(const QString& text)
{
    CString letters = toCString(text);
    // Eight is five letters plus a blank, a dash and a blank: "ABCDE - " is stored as "ABCDE".
    // "ABCDE - FGHIJ" has 13 characters and keeps its separator, the same form the presets use.
    if (letters.GetLength() <= 8) {
        letters.Remove(' ');
        letters.Remove('-');
    }
    m_prefs->Letters = letters;
}

void MPreferencePageChoices::on_numChoices_currentIndexChanged(int index)
{
    // Item 0 is "Two", so "Four" at index 2 stores 4. The refresh that follows locks or frees
    // "None of these" to suit the new number.
    m_prefs->NumChoices = index + 2;
    updateWidgets();
}

void MPreferencePageChoices::on_noneOfThese_currentIndexChanged(int index)
{
    // A combo box reports -1 when nothing is selected, and that must not be stored.
    if (index >= 0 && index <= 2)
        m_prefs->NoneOfThese = index;
}

void MPreferencePageChoices::on_presetLettersRadio_clicked(bool)
{
    m_prefs->Letters = toCString(m_form->node(QStringLiteral("letterChoices"))->currentText());
}

void MPreferencePageChoices::on_customLettersRadio_clicked(bool)
{
    // Choosing the custom letters means the letters shown in the field.
    storeCustomLetters(m_form->node(QStringLiteral("customLetters"))->text());
}

void MPreferencePageChoices::on_letterChoices_currentIndexChanged(int)
{
    // Picking a preset also leaves custom mode, otherwise okToAccept would store the custom
    // field's text over it.
    m_form->node(QStringLiteral("presetLettersRadio"))->setChecked(true);
    m_prefs->Letters = toCString(m_form->node(QStringLiteral("letterChoices"))->currentText());
}

void MPreferencePageChoices::on_alwaysChangeAnswers_clicked(bool checked) { m_prefs->Scramble = checked ? 1 : 0; }

void MPreferencePageChoices::on_customLetters_textEdited(const QString& text)
{
    // Qt sends textEdited for the user's typing and not for setText, so filling the field from
    // code does not switch to custom letters through this slot.
    m_form->node(QStringLiteral("customLettersRadio"))->setChecked(true);
    storeCustomLetters(text);
}

void MPreferencePageChoices::formWidgetChanged(ZvWidget* node, int)
{
    // Nodes are told apart by object name, so a name changed in choicesPageDecl must be changed
    // here and in the matching slot. The new state is read from the node and the index argument is
    // ignored; other names do nothing.
    const QString& name = node->objectName();
    if (name == QLatin1String("numChoices"))
        on_numChoices_currentIndexChanged(node->currentIndex());
    else if (name == QLatin1String("noneOfThese"))
        on_noneOfThese_currentIndexChanged(node->currentIndex());
    else if (name == QLatin1String("presetLettersRadio"))
        on_presetLettersRadio_clicked(node->isChecked());
    else if (name == QLatin1String("customLettersRadio"))
        on_customLettersRadio_clicked(node->isChecked());
    else if (name == QLatin1String("letterChoices"))
        on_letterChoices_currentIndexChanged(node->currentIndex());
    else if (name == QLatin1String("alwaysChangeAnswers"))
        on_alwaysChangeAnswers_clicked(node->isChecked());
    else if (name == QLatin1String("customLetters"))
        on_customLetters_textEdited(node->text());
}
