#pragma once

#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <array>

// A question in the four forms a teacher can give it, for the states preview: each picture is
// a copy of the question drawn alone, without its number, trimmed to its ink.
struct MQuestionStates
{
    enum Form : int
    {
        FreeResponseHidden = 0,
        FreeResponseRevealed = 1,
        MultipleChoiceHidden = 2,
        MultipleChoiceRevealed = 3
    };
    static constexpr int kForms = 4;

    // A null picture where the copy could not be made or drawn.
    std::array<QImage, kForms> images;
    // The options of the question that shape these forms, one line each, shown below the
    // pictures; empty when the question kind names none.
    QStringList options;
};
