#pragma once

#include "custom/MCustomQuestionFields.h"
#include "document/MGenerator.h"

#include <QtCore/QByteArray>
#include <functional>
#include <memory>

class MCustomQuestionEditorFields;

// The question set of one question a teacher typed rather than a topic made: the question,
// its answer and up to four wrong choices in the math text language, each with an optional
// graph. The typed texts are the set's settings; every question is parsed from them anew
// and its graphs are built anew.
class MCustomQuestionGenerator : public MGenerator
{
    ZV_DECLARE_SERIAL(MCustomQuestionGenerator)

public:
    static constexpr qint32 kKindCode = 50;
    static constexpr qint32 kSchema = 3;
    // The answer and the wrong choices wrap at six inches.
    static constexpr int kChoiceWidth = 8640;

    MCustomQuestionGenerator();
    ~MCustomQuestionGenerator() override;

    void Serialize(CArchive& ar) override;
    // 9 always; 8 only when a wrong choice is filled. Other codes change nothing.
    int setAnswerFormat(int code) override;
    // The typed question, or null when one of its texts does not parse.
    MExpQuestion* makeQuestion() override;
    void optionsToDialog() override;
    void optionsFromDialog() override;
    // A digest of the set's settings record rather than the record itself, which holds
    // whatever the teacher typed.
    QByteArray getSettings() override;

    // The editor opens in locked mode: the set stands for one question of a topic set.
    void lockEditor();
    bool editorLocked() const { return m_editorLocked; }

    // Makes the editor, an options dialog that also derives from MCustomQuestionEditorFields;
    // the editor installs it. Without it the set has no options dialog.
    static std::function<std::unique_ptr<MQueryOptions>()> makeEditor;

    // The settings the question is made from.
    MCustomQuestionFields fields;

protected:
    std::unique_ptr<MQueryOptions> createOptionsDialog() override;

private:
    MCustomQuestionEditorFields* editor() const;

    bool m_editorLocked = false;
    // Taken from an editor on screen: the questions made are its samples, and keep the
    // answer first.
    bool m_samplesForEditor = false;
};
