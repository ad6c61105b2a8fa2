#pragma once

#include "app/options/MTableQueryOptions.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QSize>

// The frame every topic options dialog shows: the common controls of the standard dialog,
// then an "Options" group holding the topic's own controls, then the topic's further groups
// (usually "Complexity"). A topic declares its option table, its controls, its presets and,
// where controls depend on one another, which of them are enabled; the frame keeps the
// controls and the fields in step:
//
//     class MSomeOptions : public MTopicOptions<SomeFields>
//     {
//         Q_OBJECT
//     public:
//         MSomeOptions() : MTopicOptions(kSomeTable)
//         {
//             buildTopic("MSomeOptions", tr("Some Topic"), { 972, 588 }, { ...controls... },
//                 { group("groupBoxComplexity", tr("Complexity"), { ...radios... }) });
//         }
//         void setEasyOptions() override { fields.complexity = 0; }
//     };
//
// The rules of the option table (one pure function) settle every combination the controls
// can express; the frame applies them after each change and shows their result, and the
// generator's loader applies the same function to what a file holds.
template <class Fields> class MTopicOptions : public MTableQueryOptions<Fields>
{
public:
    using FieldsType = Fields;

    // Reads the controls (the table's clamp and rules run on the way in), shows what the
    // rules made of them, updates which controls are enabled, then makes new samples.
    void optionsChanged() override
    {
        this->updateData(true);
        this->updateData(false);
        updateEnabling();
        this->updateExamples();
    }

    // The form node of that object name, or null.
    ZvWidget* node(const QString& name) { return this->form().root().find(name); }

protected:
    // The set's own dialog has no parent: the set owns it (MModernGenerator).
    explicit MTopicOptions(const MOptionTable<Fields>& table, QWidget* parent = nullptr)
        : MTableQueryOptions<Fields>(table, parent)
    {
    }

    // Builds the whole dialog: the frame with the topic's controls in its "Options" group
    // (named optionsGroupName) and the further groups below it, sized to firstSize pixels.
    void buildTopic(const QString& className, const QString& title, const QSize& firstSize,
        QList<ZvNodeDecl> optionControls, QList<ZvNodeDecl> furtherGroups,
        const QString& optionsGroupName = QStringLiteral("groupBoxOptions"))
    {
        QList<ZvNodeDecl> groups { zvform::group(optionsGroupName,
            QCoreApplication::translate("MQueryOptions", "Options"), std::move(optionControls)) };
        groups += std::move(furtherGroups);
        this->build(className, title, std::move(groups));
        this->showTopicCaptions();
        this->resize(firstSize);
        updateEnabling();
    }

    // Enables the controls that the current fields give a meaning; all stay enabled by default.
    virtual void updateEnabling() {}

    // Enables or disables the nodes of those names.
    void enableNodes(const QStringList& names, bool enabled)
    {
        for (const QString& name : names) {
            if (ZvWidget* n = node(name))
                n->setEnabled(enabled);
        }
    }
};
