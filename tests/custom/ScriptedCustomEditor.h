#pragma once

#include "custom/MCustomQuestionEditorFields.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MQueryOptions.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace zvtest {

// The custom question editor as its set sees it: the content, the locked mode and whether it
// is on screen. Running it calls the script, which may edit the content, and gives the result
// chosen (1 OK, 0 Cancel).
class ScriptedCustomEditor : public MQueryOptions, public MCustomQuestionEditorFields
{
public:
    int exec() override
    {
        ++runs;
        if (script)
            script(*this);
        return result;
    }
    QString windowTitle() const override { return QStringLiteral("Custom question"); }
    bool isEditorShown() const override { return shown; }

    std::function<void(ScriptedCustomEditor&)> script;
    int result = 1;
    bool shown = false;
    int runs = 0;
};

// Installs a maker of scripted editors for as long as it lives, then puts the real editor's
// maker back; each editor made takes the current script and result, and the last one made is
// kept at hand (not owned).
class ScopedCustomEditor
{
public:
    ScopedCustomEditor() : m_saved(MCustomQuestionGenerator::makeEditor)
    {
        MCustomQuestionGenerator::makeEditor = [this] {
            auto made = std::make_unique<ScriptedCustomEditor>();
            made->script = script;
            made->result = result;
            last = made.get();
            return std::unique_ptr<MQueryOptions>(std::move(made));
        };
    }
    ~ScopedCustomEditor() { MCustomQuestionGenerator::makeEditor = m_saved; }
    ScopedCustomEditor(const ScopedCustomEditor&) = delete;
    ScopedCustomEditor& operator=(const ScopedCustomEditor&) = delete;

    std::function<void(ScriptedCustomEditor&)> script;
    int result = 1;
    ScriptedCustomEditor* last = nullptr;

private:
    std::function<std::unique_ptr<MQueryOptions>()> m_saved;
};

} // namespace zvtest
