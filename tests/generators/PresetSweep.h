#pragma once

#include "core/model/CString.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

class MExpQuestion;
class MGenerator;

namespace zvtest {

// The settings a teacher reaches with one click in a topic's dialog: as the dialog first
// opens, then its three preset buttons.
enum class TopicPreset
{
    Default,
    Easy,
    Medium,
    Hard
};
inline constexpr TopicPreset kTopicPresets[] = { TopicPreset::Default, TopicPreset::Easy, TopicPreset::Medium,
    TopicPreset::Hard };
QString presetName(TopicPreset preset);

// The topics of the catalogue this build makes, in the catalogue's order (the teacher's own
// question is no topic).
const QList<CString>& catalogueTopics();
// A new set of the offered topic, null when the class is unknown.
std::unique_ptr<MGenerator> makeTopicSet(const char* className);
// Gives the set the preset's settings as its dialog's preset button does (without showing the
// dialog or making its samples), in multiple choice or free response.
void applyPreset(MGenerator& set, TopicPreset preset, bool multipleChoice);
// Fills the empty set with up to count questions as a set's run does, repeats refused;
// gives up after ten times as many draws.
void fillTopicSet(MGenerator& set, int count);

} // namespace zvtest
