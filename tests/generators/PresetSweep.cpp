/*
 * Makes a topic's question set in steps that callers run in order: create it by class name, give
 * it a preset and an answer form, then fill it. Options go in before filling, because they shape
 * the questions drawn. The topic list is the only state kept between calls.
 */
#include "tests/generators/PresetSweep.h"

#include "app/catalogue/TopicCatalogue.h"
#include "app/options/MQueryOptionsDialog.h"
#include "core/model/RuntimeClassRegistry.h"
#include "document/MExpQuestion.h"
#include "document/MQuestion.h"
#include "document/MStandardGenerator.h"

namespace zvtest {

QString presetName(TopicPreset preset)
{
    switch (preset) {
    case TopicPreset::Easy: return QStringLiteral("Easy");
    case TopicPreset::Medium: return QStringLiteral("Medium");
    case TopicPreset::Hard: return QStringLiteral("Hard");
    default: return QStringLiteral("default");
    }
}

const QList<CString>& catalogueTopics()
{
    // Built on the first call and kept, so an index names the same topic throughout the run.
    static const QList<CString> topics = [] {
        QList<CString> names;
        for (const CString& name : TopicCatalogue::allClassNames()) {
            if (name != CString("MCustomQuestionGenerator") && findRuntimeClass(name))
                names << name;
        }
        return names;
    }();
    return topics;
}

std::unique_ptr<MGenerator> makeTopicSet(const char* className)
{
    const CRuntimeClass* topic = findRuntimeClass(CString(className));
    if (!topic)
        return nullptr;
    return std::unique_ptr<MGenerator>(dynamic_cast<MGenerator*>(topic->CreateObject()));
}

void applyPreset(MGenerator& set, TopicPreset preset, bool multipleChoice)
{
    const int format = multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse;
    set.setAnswerFormat(format);
    if (auto* dialog = dynamic_cast<MQueryOptionsDialog*>(set.optionsDialog())) {
        // The button's own steps, less the samples it starts.
        set.optionsToDialog();
        dialog->updateData(false);
        switch (preset) {
        case TopicPreset::Easy: dialog->setEasyOptions(); break;
        case TopicPreset::Medium: dialog->setMediumOptions(); break;
        case TopicPreset::Hard: dialog->setHardOptions(); break;
        case TopicPreset::Default: break;
        }
        // The preset's values go out to the controls and back before the set takes them.
        dialog->updateData(false);
        dialog->updateData(true);
        set.optionsFromDialog();
    }
    // Repeated so that the form asked for holds whatever the dialog's options left.
    set.setAnswerFormat(format);
    if (auto* standard = dynamic_cast<MStandardGenerator*>(&set))
        standard->setAnswerType(multipleChoice ? 1 : 0);
}

void fillTopicSet(MGenerator& set, int count)
{
    // For a count of 30 this stops after 300 draws; null and refused questions use up draws too.
    for (int draw = 0; set.questionCount() < count && draw < 10 * count; ++draw) {
        MExpQuestion* q = set.makeQuestion();
        // An accepted question stays with the set; a refused one is still owned here.
        if (q && !set.acceptQuestion(q))
            delete q;
    }
}

} // namespace zvtest
