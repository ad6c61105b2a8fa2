/*
 * Lists the settings a topic's options dialog offers, makes a question set for each one and hands
 * it to a visitor. A setting is either a whole preset, marked by an empty control name, or one
 * control changed from the state in which a fresh dialog shows it. Controls are recorded by name
 * and looked up again in each new set's own dialog, so no widget is shared between sets.
 */
#include "tests/generators/OptionSetting.h"

#include "app/forms/ZvForm.h"
#include "app/forms/ZvWidget.h"
#include "app/options/MQueryOptionsDialog.h"
#include "document/MGenerator.h"
#include "document/MQuestion.h"
#include "document/MStandardGenerator.h"
#include <gtest/gtest.h>

namespace zvtest {

QString settingName(const OptionSetting& s)
{
    // Tested first because a preset's kind and value are only placeholders.
    if (s.control.isEmpty())
        return presetName(s.preset) + QStringLiteral(" preset");
    if (s.kind == ZvWidget::RadioButton)
        return s.control + QStringLiteral(" chosen");
    if (s.kind == ZvWidget::ComboBox || s.kind == ZvWidget::ListWidget)
        return s.control + QStringLiteral(" entry %1").arg(s.value);
    return s.control + (s.value ? QStringLiteral(" checked") : QStringLiteral(" unchecked"));
}

// Changes are made one at a time, not in combination: with the presets come each check box
// flipped, each radio button not yet chosen, and each list entry other than the current one.
QList<OptionSetting> offeredSettings(MQueryOptionsDialog& dialog)
{
    QList<OptionSetting> settings;
    for (TopicPreset preset : kTopicPresets)
        settings.append({ preset, QString(), 0, 0 });
    ZvForm& form = dialog.form();
    for (ZvWidget* node : form.findAllOfKind(ZvWidget::CheckBox))
        settings.append({ TopicPreset::Default, node->objectName(), ZvWidget::CheckBox, node->isChecked() ? 0 : 1 });
    for (ZvWidget* node : form.findAllOfKind(ZvWidget::RadioButton)) {
        const QString& name = node->objectName();
        // The two answer form buttons are left out because the caller of setWith chooses the form
        // separately.
        if (!node->isChecked() && name != QLatin1String("freeResponse") && name != QLatin1String("multipleChoice"))
            settings.append({ TopicPreset::Default, name, ZvWidget::RadioButton, 1 });
    }
    for (int kind : { int(ZvWidget::ComboBox), int(ZvWidget::ListWidget) }) {
        for (ZvWidget* node : form.findAllOfKind(kind)) {
            for (int i = 0; i < node->items().size(); ++i) {
                if (i != node->currentIndex())
                    settings.append({ TopicPreset::Default, node->objectName(), kind, i });
            }
        }
    }
    return settings;
}

// Returns null only when the named control is not in the dialog. A set without such a dialog comes
// back with just its preset applied. The class name must be one makeTopicSet can make, as its
// result is used unchecked.
std::unique_ptr<MGenerator> setWith(const char* className, const OptionSetting& s, bool multipleChoice)
{
    std::unique_ptr<MGenerator> set = makeTopicSet(className);
    applyPreset(*set, s.preset, multipleChoice);
    auto* dialog = dynamic_cast<MQueryOptionsDialog*>(set->optionsDialog());
    if (s.control.isEmpty() || !dialog)
        return set;
    ZvWidget* node = dialog->form().root().find(s.control);
    if (!node)
        return nullptr;
    if (s.kind == ZvWidget::ComboBox || s.kind == ZvWidget::ListWidget)
        node->setCurrentIndex(s.value);
    else
        node->setChecked(s.value != 0);
    // The control has to be changed before these two calls, which carry the dialog's state on to
    // the set's options.
    dialog->updateData(true);
    set->optionsFromDialog();
    // The answer form is set after the options are read, so the requested form is the last one
    // written.
    set->setAnswerFormat(multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    if (auto* standard = dynamic_cast<MStandardGenerator*>(set.get()))
        standard->setAnswerType(multipleChoice ? 1 : 0);
    return set;
}

void walkOfferedSettings(const char* className, bool deep, const OptionSetVisitor& visit)
{
    std::unique_ptr<MGenerator> probe = makeTopicSet(className);
    if (!probe) {
        ADD_FAILURE() << "no topic " << className;
        return;
    }
    auto* dialog = dynamic_cast<MQueryOptionsDialog*>(probe->optionsDialog());
    const QList<OptionSetting> settings = dialog ? offeredSettings(*dialog) : QList<OptionSetting> { OptionSetting {} };
    // The settings hold names and numbers rather than widgets, so they outlast the probe.
    probe.reset();

    for (int i = 0; i < settings.size(); ++i) {
        const OptionSetting& s = settings.at(i);
        for (bool multipleChoice : { false, true }) {
            // A shallow walk makes one set per setting, alternating the form: even positions get
            // free response, odd ones multiple choice. Five settings make five sets, against ten
            // in a deep walk.
            if (!deep && int(multipleChoice) != i % 2)
                continue;
            std::unique_ptr<MGenerator> set = setWith(className, s, multipleChoice);
            if (!set) {
                ADD_FAILURE() << className << ": no control " << s.control.toStdString();
                continue;
            }
            // The visitor takes ownership, and each call gets a newly made set, so changes to it
            // cannot reach the next.
            visit(s, multipleChoice, std::move(set));
        }
    }
}

} // namespace zvtest
