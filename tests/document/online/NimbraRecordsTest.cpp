/*
 * Checks the records that carry question sets to an online service, from the lowest layer up.
 * Digests, signatures and gzip come first, then parts that hold either text or a picture, then
 * questions built of parts, then sets holding questions. A part's hash depends on its content, so
 * equal pictures are stored once and repeated questions can be recognised. Sets are built by
 * makeNimbraQuestionSet and their questions are added separately through exportToNimbra. Exporting
 * must leave the source question as it was.
 */
#include "core/util/GzipBytes.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/online/MNimbraImage.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/MNimbraQuestionPart.h"
#include "document/online/MNimbraQuestionSet.h"
#include "document/online/NimbraSigning.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <gtest/gtest.h>
#include <memory>

using zvtest::SumGenerator;
using zvtest::gunzip;

namespace {

void fillSumSet(MGenerator& set, int count)
{
    // The set may turn a question down, and a refused one still belongs to the caller, which
    // deletes it. The guard caps the attempts at 50 per wanted question, so 4 questions get at
    // most 200 tries and a set that cannot fill up fails instead of looping forever.
    for (int guard = 0; set.questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = set.generateQuestion();
        if (!set.acceptQuestion(q))
            delete q;
    }
    // A fatal assertion leaves this helper alone, so the calling test carries on with a short set.
    ASSERT_EQ(set.questionCount(), count);
}

// A list with no text form: a figure drawn as a picture.
MMathList figureList(double width)
{
    // Width is the one thing that varies, so two calls with the same width give equal content and
    // another width gives different content.
    MShape shape;
    shape.addRectangleCopy(MRectangle(width, 600.0, CString()));
    return MMathList { MMathObject(shape) };
}

TEST(NimbraSigning, DigestsSignaturesAndUrlTextMeetTheirReferences)
{
    EXPECT_EQ(sha256Digest("abc").toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231, test case 2.
    EXPECT_EQ(hmacSha256("Jefe", "what do ya want for nothing?").toHex(),
        "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Plain base64 of these two bytes is "+/8="; the URL form swaps the two signs and drops the
    // padding. By the same rule 32 bytes give 43 characters instead of 44.
    EXPECT_EQ(toBase64UrlText(QByteArray::fromHex("fbff")), QStringLiteral("-_8"));
    EXPECT_EQ(toBase64UrlText(QByteArray(32, 'x')).size(), 43);

    // Key and suffix are configuration; the empty message signs the suffix alone.
    QSettings settings;
    // Both settings are stored as base64 and decoded before use, which is why the expected values
    // below are built from the plain words.
    settings.setValue(QStringLiteral("NimbraService/SigningKey"), QStringLiteral("a2V5LWZvci10ZXN0cw=="));
    settings.setValue(QStringLiteral("NimbraService/SigningSuffix"), QStringLiteral("c3VmZml4"));
    EXPECT_EQ(nimbraSignature(QByteArray()), hmacSha256("key-for-tests", "suffix"));
    // The suffix is appended to the message before signing: "pic" becomes "picsuffix".
    EXPECT_EQ(nimbraSignature("pic"), hmacSha256("key-for-tests", "picsuffix"));
}

TEST(NimbraSigning, GzipIsStableAndReadable)
{
    const QByteArray svg = QByteArray("<svg>").repeated(200);
    const QByteArray packed = gzipBytes(svg, 9);
    // A gzip stream has a 10-byte header and an 8-byte trailer, so anything shorter than 18 bytes
    // cannot be one.
    ASSERT_GE(packed.size(), 18);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    // A time stamp here would make equal input give different bytes, and a picture's hash is the
    // signature of its gzipped form, so equal pictures would stop matching.
    EXPECT_EQ(packed.mid(4, 4), QByteArray(4, '\0')) << "no time stamp";
    EXPECT_EQ(gzipBytes(svg, 9), packed);
    EXPECT_EQ(gunzip(packed), svg);
    EXPECT_EQ(gunzip(gzipBytes(QByteArray(), 9)), QByteArray());
    // zlib accepts levels up to 9; a refused level shows as an empty array, which even empty input
    // does not give.
    EXPECT_TRUE(gzipBytes(svg, 42).isEmpty()) << "a level zlib refuses";
}

TEST(NimbraRecords, PartsAreTextOrPicturesKeyedByContent)
{
    const MMathList empty;
    // An empty list counts as text and not as a picture. It still writes an Html member, and its
    // hash is the digest of no bytes.
    MNimbraQuestionPart blank(empty, 2);
    EXPECT_FALSE(blank.isPicture());
    EXPECT_EQ(blank.toJson(), QJsonObject({ { QStringLiteral("Html"), QString() } }));
    EXPECT_EQ(blank.hash(), sha256Digest(QByteArray()));

    MNimbraQuestionPart text(MMathList { MMathObject("None of these") }, 2);
    EXPECT_FALSE(text.isPicture());
    EXPECT_TRUE(text.text.contains(QStringLiteral("None of these"))) << text.text.toStdString();
    // Text parts use a plain digest of their UTF-8 form, whereas pictures below use the keyed
    // signature.
    EXPECT_EQ(text.hash(), sha256Digest(text.text.toUtf8()));

    MNimbraQuestionPart picture(figureList(1200.0), 2);
    MNimbraQuestionPart same(figureList(1200.0), 2);
    MNimbraQuestionPart wider(figureList(2400.0), 2);
    ASSERT_TRUE(picture.isPicture());
    EXPECT_TRUE(picture.text.isEmpty());
    EXPECT_TRUE(picture.image->svg.startsWith("<svg") || picture.image->svg.contains("<svg"));
    EXPECT_EQ(gunzip(picture.image->gzippedSvg), picture.image->svg);
    // The chain runs from SVG to gzip to signature; that signature is the image's hash, and its
    // URL text is what the JSON names in place of the picture.
    EXPECT_EQ(picture.image->hash, nimbraSignature(picture.image->gzippedSvg));
    // Separate objects with the same drawing must agree, since the image table relies on that to
    // hold one entry for both.
    EXPECT_EQ(picture.hash(), same.hash());
    EXPECT_NE(picture.hash(), wider.hash());
    EXPECT_EQ(picture.toJson().value(QStringLiteral("Image")).toString(), toBase64UrlText(picture.image->hash));

    QHash<QByteArray, MNimbraImage*> table;
    picture.addImageTo(table);
    same.addImageTo(table);
    wider.addImageTo(table);
    text.addImageTo(table);
    // Four parts are offered: the two equal pictures share an entry, the wider one gets its own
    // and the text part adds nothing.
    EXPECT_EQ(table.size(), 2);
}

// Follows one record through replaced bodies, choices set out of order and a refused choice, then
// reads the JSON. The parts are handed over with new and not deleted here, so the record must free
// them, including one that stands in several slots.
TEST(NimbraRecords, QuestionRecordOwnsEachPartOnceAndWritesItsJson)
{
    MNimbraQuestion record;
    EXPECT_EQ(record.answerIndex, -1);
    record.setIdConsts(1, -2, 3, 0x01020304, 5, 6);
    // Six 32-bit numbers are laid down little-endian: -2 becomes feffffff and 0x01020304 becomes
    // 04030201. The 24 bytes make exactly 32 base64 characters, with no padding to drop.
    EXPECT_EQ(record.idConsts.toHex(), "01000000feffffff0300000004030201" "0500000006000000");
    EXPECT_EQ(toBase64UrlText(record.idConsts).size(), 32);

    // One part standing in two slots survives the replacement of one of them.
    auto* shared = new MNimbraQuestionPart(MMathList { MMathObject("x") }, 2);
    // The flags are free response, then with answer, in the same order that variant takes them.
    record.setFormatBody(shared, true, false);
    record.setFormatBody(shared, false, false);
    // This replaces the free-response slot while shared still stands in the multiple-choice one,
    // so the old part must not be deleted here.
    record.setFormatBody(new MNimbraQuestionPart(MMathList { MMathObject("y") }, 2), true, false);
    EXPECT_EQ(record.variant(false, false), shared);
    EXPECT_EQ(shared->text, record.variant(false, false)->text); // still alive (ASan watches)
    // Shared now fills two slots again, and destroying the record has to free it once.
    record.setFormatBody(shared, true, true);
    record.setFormatBody(new MNimbraQuestionPart(MMathList { MMathObject("z") }, 2), false, true);
    // Choice 1 is set before choice 0 to show that the slot, not the order of the calls, fixes the
    // position in the JSON.
    record.setChoice(1, new MNimbraQuestionPart(MMathList { MMathObject("b") }, 2));
    record.setChoice(0, new MNimbraQuestionPart(MMathList { MMathObject("a") }, 2));
    record.setChoice(5, new MNimbraQuestionPart(MMathList { MMathObject("c") }, 2)); // refused, freed
    record.setAnswerIndex(1);

    QJsonObject json = record.toJson();
    const QJsonObject body = json.value(QStringLiteral("Body")).toObject();
    EXPECT_EQ(body.keys(), QStringList({ "FreeResponse", "FreeResponseWithAnswer", "MultipleChoice",
                               "MultipleChoiceWithAnswer" }));
    const QJsonArray choices = json.value(QStringLiteral("Choice")).toArray();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_TRUE(choices[0].toObject().value(QStringLiteral("Html")).toString().contains(QLatin1Char('a')));
    EXPECT_EQ(json.value(QStringLiteral("AnswerIndex")).toInt(), 1);
    EXPECT_EQ(json.value(QStringLiteral("IdConsts")).toString(), toBase64UrlText(record.idConsts));
    // The member is written just when the flag is set; its absence stands for false.
    EXPECT_FALSE(json.contains(QStringLiteral("ModifiedByUser")));
    record.setModifiedByUser(true);
    // With a single body set, Body holds that part's own JSON directly instead of the four named
    // forms.
    record.setBody(new MNimbraQuestionPart(MMathList { MMathObject("w") }, 2));
    json = record.toJson();
    EXPECT_TRUE(json.value(QStringLiteral("ModifiedByUser")).toBool());
    EXPECT_TRUE(json.value(QStringLiteral("Body")).toObject().contains(QStringLiteral("Html")));
}

class NimbraSetRecord : public testing::Test
{
protected:
    // googletest builds a new fixture for each test, so the guard is constructed before a test
    // changes the global preferences and destroyed after its body ends.
    zvtest::SettingsGuard guard;
};

TEST_F(NimbraSetRecord, SampleSetFillsEveryField)
{
    // The record keeps a pointer back to its generator, so the set is declared first and outlives
    // it.
    SumGenerator set;
    fillSumSet(set, 4);
    set.setDescription("Sums");
    set.setGeneratedDirections("Find each sum.");
    // The record has one choice count for the whole set. The check below reads this question's
    // count back instead of assuming that 5 was taken as given.
    set.questionAt(1)->setChoicesShown(5);
    std::unique_ptr<MNimbraQuestionSet> record(set.makeNimbraQuestionSet());
    EXPECT_EQ(record->generator, &set);
    EXPECT_EQ(record->className, QStringLiteral("SumGenerator"));
    EXPECT_EQ(record->settings, set.getSettings());
    EXPECT_EQ(record->description, QStringLiteral("Sums"));
    EXPECT_TRUE(record->directions.contains(QStringLiteral("Find each sum."))) << record->directions.toStdString();
    EXPECT_TRUE(record->originalProduct.isEmpty());
    EXPECT_EQ(record->numChoices, set.questionAt(1)->choicesShown());
    EXPECT_FALSE(record->usesGreatestInt || record->usesCombinatorics || record->usesVectors);
    EXPECT_FALSE(record->usesLineThickness);
    EXPECT_FALSE(record->modifiedByUser);
    // Making the record does not export the set's four questions; a caller appends them when they
    // are wanted.
    EXPECT_TRUE(record->questions.isEmpty());
    EXPECT_TRUE(record->canGenerateMore());

    QJsonObject json = record->toJson();
    EXPECT_EQ(json.value(QStringLiteral("ClassName")).toString(), QStringLiteral("SumGenerator"));
    EXPECT_EQ(json.value(QStringLiteral("Settings")).toString(), toBase64UrlText(set.getSettings()));
    // Empty or false members are left out of the JSON, while the Question array is present even
    // with nothing in it.
    EXPECT_FALSE(json.contains(QStringLiteral("OriginalProduct")));
    EXPECT_FALSE(json.contains(QStringLiteral("ModifiedByUser")));
    EXPECT_FALSE(json.contains(QStringLiteral("AdditionalQuestions")));
    EXPECT_EQ(json.value(QStringLiteral("Question")).toArray().size(), 0);
    EXPECT_EQ(json.value(QStringLiteral("Preferences")).toObject().value(QStringLiteral("NumChoices")).toInt(),
        record->numChoices);

    // Custom directions that differ from the generated ones are the teacher's change.
    set.setCustomDirections("Add.", true);
    record.reset(set.makeNimbraQuestionSet());
    EXPECT_TRUE(record->modifiedByUser);
    EXPECT_TRUE(record->toJson().value(QStringLiteral("ModifiedByUser")).toBool());
    // Custom directions with the same text as the generated ones do not count as a change, so the
    // comparison is by wording and not by whether custom ones were set.
    set.setCustomDirections("Find each sum.", true);
    record.reset(set.makeNimbraQuestionSet());
    EXPECT_FALSE(record->modifiedByUser);
}

// Starts from a set without questions, then sets the record's fields by hand to reach the
// preference names that a sum set would not produce.
TEST_F(NimbraSetRecord, EmptySetAndPreferenceMembers)
{
    SumGenerator set;
    std::unique_ptr<MNimbraQuestionSet> record(set.makeNimbraQuestionSet());
    EXPECT_EQ(record->numChoices, 0);
    EXPECT_EQ(record->noneOfThese, 0);
    EXPECT_EQ(record->units, 2);
    QJsonObject prefs = record->preferencesJson();
    // Units 2 is written as Imperial, 1 as Metric, and a number outside the known ones, such as 9
    // below, as Unknown instead of failing.
    EXPECT_EQ(prefs.value(QStringLiteral("Units")).toString(), QStringLiteral("Imperial"));
    // NoneOfThese is left out while it is 0, and the thickness while the set does not use it.
    EXPECT_FALSE(prefs.contains(QStringLiteral("NoneOfThese")));
    EXPECT_FALSE(prefs.contains(QStringLiteral("LineThicknessFactor")));

    theGlobalObject.preferences.LineThickness = 1.5;
    record->usesLineThickness = true;
    record->usesGreatestInt = true;
    record->noneOfThese = 1;
    record->units = 1;
    record->variablePreference = 1;
    prefs = record->preferencesJson();
    // The factor is sent as a percentage in a string, so a thickness of 1.5 becomes "150".
    EXPECT_EQ(prefs.value(QStringLiteral("LineThicknessFactor")), QJsonValue(QStringLiteral("150")));
    EXPECT_EQ(prefs.value(QStringLiteral("NoneOfThese")).toString(), QStringLiteral("Sometimes"));
    EXPECT_EQ(prefs.value(QStringLiteral("Units")).toString(), QStringLiteral("Metric"));
    EXPECT_EQ(prefs.value(QStringLiteral("VariablePreference")).toString(), QStringLiteral("PreferX"));
    // The expected name is looked up from the current preference, so the test does not depend on
    // which style is set.
    EXPECT_EQ(prefs.value(QStringLiteral("GreatestIntStyle")).toString(),
        MPreferences::greatIntStyleName(theGlobalObject.preferences.GreatIntStyle));
    record->units = 9;
    EXPECT_EQ(record->preferencesJson().value(QStringLiteral("Units")).toString(), QStringLiteral("Unknown"));
}

TEST_F(NimbraSetRecord, QuestionsExportWithTheirChoicesAndIdentity)
{
    SumGenerator set;
    fillSumSet(set, 3);
    MExpQuestion* first = set.questionAt(0);
    first->setAnswerFormat(MQuestion::MultipleChoice);
    std::unique_ptr<MNimbraQuestion> exported(first->exportToNimbra());
    const MQuestion::Signature& id = first->signature();
    MNimbraQuestion expectedId;
    // The first element of the signature, id[0], is left out: the identity is made of elements 1
    // to 6 alone.
    expectedId.setIdConsts(id[1], id[2], id[3], id[4], id[5], id[6]);
    EXPECT_EQ(exported->idConsts, expectedId.idConsts);
    EXPECT_EQ(exported->answerIndex, first->answerIndex());
    EXPECT_FALSE(exported->modifiedByUser);
    // Without a figure all forms look alike, so the question exports one body instead of four
    // variants.
    ASSERT_NE(exported->bodyPart(), nullptr);
    EXPECT_FALSE(exported->bodyPart()->isPicture());
    int choices = 0;
    // Unused slots are null, so counting the filled ones gives the number of choices exported.
    for (int i = 0; i < MNimbraQuestion::kChoiceSlots; ++i)
        choices += exported->choice(i) ? 1 : 0;
    EXPECT_EQ(choices, first->choicesShown());
    EXPECT_TRUE(exported->choicesDistinct);

    // Identity table and free-response-only list over the set's records.
    std::unique_ptr<MNimbraQuestionSet> record(set.makeNimbraQuestionSet());
    for (int i = 0; i < set.questionCount(); ++i)
        record->questions.append(set.questionAt(i)->exportToNimbra());
    record->questions.append(first->exportToNimbra()); // the same question again
    QHash<QByteArray, QList<int>> identities;
    int counter = 10;
    // The counter is raised before it is used and runs on across calls. From 10 the four records
    // become 11 to 14, and the repeated question shares a key with the first, giving 11 and 14
    // under one of three keys.
    record->addToIdentityTable(identities, counter);
    EXPECT_EQ(counter, 14);
    EXPECT_EQ(identities.value(record->settings + exported->idConsts), (QList<int> { 11, 14 }));
    EXPECT_EQ(identities.size(), 3);
    SumGenerator other;
    // Keys join the set's settings with the question's identity. Another upper limit changes the
    // settings, so the same question in this set lands under a different key.
    other.high = 99;
    std::unique_ptr<MNimbraQuestionSet> otherRecord(other.makeNimbraQuestionSet());
    otherRecord->questions.append(first->exportToNimbra());
    otherRecord->addToIdentityTable(identities, counter);
    EXPECT_EQ(identities.value(record->settings + exported->idConsts).size(), 2) << "other sets never match";

    QStringList freeOnly;
    counter = 0;
    // The second record alone is marked, so "2" is listed, yet the counter passes over all four
    // and stands at 4.
    record->questions[1]->choicesDistinct = false;
    record->listFreeResponseOnly(freeOnly, counter);
    EXPECT_EQ(freeOnly, QStringList({ "2" }));
    // For this class name every question is listed whatever its choices are. The counter was not
    // reset, so the numbers go on from 5 to 8.
    record->className = QStringLiteral("MConstructCirclesGenerator");
    freeOnly.clear();
    record->listFreeResponseOnly(freeOnly, counter);
    EXPECT_EQ(freeOnly, QStringList({ "5", "6", "7", "8" }));
    EXPECT_EQ(record->toJson().value(QStringLiteral("Question")).toArray().size(), 4);
}

// A figure that belongs to the free-response form alone makes the forms differ, so four variants
// are needed. Rendering them means switching the question's format and answer state, and the
// checks after the export see that all of it is put back.
TEST_F(NimbraSetRecord, QuestionWithAFigureIsRenderedInFourFormsAndLeftAsItWas)
{
    SumGenerator set;
    fillSumSet(set, 1);
    MExpQuestion* q = set.questionAt(0);
    auto* shape = new MShape;
    shape->addRectangleCopy(MRectangle(900.0, 1800.0, CString()));
    q->setWorkShape(shape);
    q->setAnswerFormat(MQuestion::FreeResponse);
    q->setAnswersRevealed(0);
    // Taken before the export and compared afterwards, so the test holds whether or not the layout
    // was valid to begin with.
    const bool validBefore = q->layoutValid();

    std::unique_ptr<MNimbraQuestion> exported(q->exportToNimbra());
    // A question has either one body or the four variants; a null body here says that the variants
    // are in use.
    EXPECT_EQ(exported->bodyPart(), nullptr);
    for (const bool free : { true, false })
        for (const bool answer : { false, true })
            ASSERT_NE(exported->variant(free, answer), nullptr) << free << answer;
    EXPECT_TRUE(exported->variant(true, false)->isPicture());
    EXPECT_TRUE(exported->variant(true, true)->isPicture());
    EXPECT_FALSE(exported->variant(false, false)->isPicture()) << "no figure in the multiple-choice form";
    EXPECT_NE(exported->variant(true, false)->hash(), exported->variant(false, false)->hash());
    EXPECT_EQ(q->answerFormat(), MQuestion::FreeResponse);
    EXPECT_FALSE(q->answersRevealed());
    EXPECT_FALSE(q->omitChoices);
    EXPECT_EQ(q->layoutValid(), validBefore);

    QHash<QByteArray, MNimbraImage*> table;
    exported->collectImages(table);
    // Equal pictures merge in the table, so the two free-response forms may give one entry or two.
    EXPECT_GE(table.size(), 1);

    // A figure always shown, with no answer figure: one body for every form.
    q->setAlwaysShowWorkShape(1);
    exported.reset(q->exportToNimbra());
    ASSERT_NE(exported->bodyPart(), nullptr);
    EXPECT_TRUE(exported->bodyPart()->isPicture());
    // The figure now appears in every form, so the export falls back to a single body and leaves
    // the variants null.
    EXPECT_EQ(exported->variant(true, false), nullptr);
}

} // namespace
