// The texts of a teacher's own question. The first byte sets the switches (bit 0 multiple
// choice, bit 1 whole-page wrap, bits 2 and 3 a graph on the answer and on the first wrong
// choice); the rest is split at NUL bytes into the question, the answer and four wrong
// choices. Whatever the texts, making the question must end with a question or with none,
// without a memory fault, undefined behaviour or a hang, and a question made must lay out;
// the set's record must read back to the same bytes.
#include "core/drawing/MDrawContext.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MExpQuestion.h"
#include "fuzz/GuiFuzzApplication.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zvfuzz::startGuiApplication(argc, argv);
    return 0;
}

namespace {

QByteArray storedForm(MCustomQuestionGenerator& set)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    set.Serialize(ar);
    ar.Close();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned switches = data[0];
    const QList<QByteArray> texts = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).split('\0');

    MCustomQuestionGenerator set;
    MCustomQuestionFields& f = set.fields;
    f.multipleChoice = switches & 1;
    f.pageWrap = (switches >> 1) & 1;
    f.answerHasGraph = (switches >> 2) & 1;
    f.choiceHasGraph[0] = (switches >> 3) & 1;
    CString* places[] = { &f.questionText, &f.answerText, &f.choiceText[0], &f.choiceText[1], &f.choiceText[2],
        &f.choiceText[3] };
    // Texts reach a set as UTF-8: from the editor, or from a file, whose reading repairs them.
    for (int i = 0; i < 6 && i < texts.size(); ++i) {
        *places[i] = CString(texts[i].constData());
        places[i]->RepairEncoding();
    }

    if (std::unique_ptr<MExpQuestion> question { set.makeQuestion() }) {
        MDrawContext dc;
        dc.setTwipsMapping(0, 1.0);
        MIntSize measured;
        question->printQuestion(measured, dc, MIntPoint(0, 0), true, true, false);
        question->printAnswer(measured, dc, MIntPoint(0, 0), true);
    }

    const QByteArray stored = storedForm(set);
    MCustomQuestionGenerator back;
    try {
        QByteArray bytes = stored;
        CArchive ar(&bytes, CArchive::load);
        back.Serialize(ar);
        ar.Close();
    } catch (const MException&) {
        std::abort();
    }
    if (storedForm(back) != stored)
        std::abort();
    return 0;
}
