#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the greatest-common-factor and least-common-multiple topics. Each topic's
// table lists the fields it stores, in stored order; the least-common-multiple topic has no
// "Allow GCF of 1" switch, so its table leaves allowGCFOne out and the field stays 0.
struct GCFLCMFields
{
    qint32 numberSize;  // "Size of numbers" slider 0..7: the largest number, 20 to 200
    qint32 allowGCFOne; // a question may draw its numbers without a forced common factor
    qint32 complexity;  // 0 two numbers, 1 three numbers
};

// What the two dialogs share: the size of the numbers with the largest number shown beside
// the slider, and the choice of two or three numbers.
class MGCFLCMOptions : public MTopicOptions<GCFLCMFields>
{
public:
    // Besides the frame's pass, shows the largest number the slider allows beside it.
    void optionsChanged() override;

protected:
    MGCFLCMOptions(const MOptionTable<GCFLCMFields>& table, QWidget* parent) : MTopicOptions(table, parent) {}

    // "Size of numbers:" (a label of that object name), the largest number and the slider,
    // captioned in the translation context of the topic's dialog class.
    static ZvNodeDecl sizeOfNumbersRow(const char* context, const QString& labelName);
    // "groupBox_Complexity" with "Two numbers" and "Three numbers" in the named button group.
    static ZvNodeDecl numberCountGroup(const char* context, const QString& buttonGroup);
};
