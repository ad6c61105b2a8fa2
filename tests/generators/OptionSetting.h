#pragma once

#include "tests/generators/PresetSweep.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>

class MGenerator;
class MQueryOptionsDialog;

namespace zvtest {

// One setting as a teacher reaches it: a preset, and then at most one control changed.
struct OptionSetting
{
    TopicPreset preset = TopicPreset::Default;
    QString control; // the object name; empty for the preset alone
    int kind = 0;
    int value = 0; // the checked state, or the entry's index
};

// The setting as a failure names it.
QString settingName(const OptionSetting& s);

// The settings the dialog offers one click away from its defaults: the presets, then each
// other value of each choice, check box and list. The question type is the walk's own
// dimension, so its two buttons are left out.
QList<OptionSetting> offeredSettings(MQueryOptionsDialog& dialog);

// A new set of the topic with the setting, taken from its dialog as the dialog's OK takes it;
// null when the dialog has no such control.
std::unique_ptr<MGenerator> setWith(const char* className, const OptionSetting& s, bool multipleChoice);

// Walks every setting of the topic's dialog (the defaults alone when it has none) and hands
// each to the visitor as a new, empty set. The test command takes one answer form per setting,
// in turn; the deep walk (deep) takes both. A setting whose control is missing fails and is
// passed over.
using OptionSetVisitor
    = std::function<void(const OptionSetting& setting, bool multipleChoice, std::unique_ptr<MGenerator> set)>;
void walkOfferedSettings(const char* className, bool deep, const OptionSetVisitor& visit);

} // namespace zvtest
