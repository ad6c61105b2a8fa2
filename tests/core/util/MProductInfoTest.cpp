/*
 * Checks how version numbers are printed, parsed and compared, and how an edition index becomes
 * product names, file filters, update addresses and the data sent to services. The version tests
 * run tables of inputs and expected results through MVersion. Tests on the fixture start from the
 * build's own edition, which SetUp() selects first; the others make their own object or call
 * static helpers. The service address test also stores values in QSettings, so its outcome depends
 * on what the settings already hold.
 */
#include "core/util/MProductInfo.h"
#include "core/util/MVersion.h"
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <gtest/gtest.h>

namespace {

TEST(MVersionPrint, NonZeroPartsAreKeptAndTooManyGiveTheErrorText)
{
    struct Case
    {
        MVersion version;
        int parts;
        const char* expected;
    };
    const Case cases[] = {
        { { 3, 7, 0, 0 }, 2, "3.07" },
        { { 3, 7, 0, 0 }, 4, "3.07.00.00" },
        { { 4, 0, 0, 0 }, 2, "4.00" },
        { { 4, 0, 0, 0 }, 1, "4" },
        { { 3, 7, 0, 1 }, 2, "3.07.00.01" },
        { { 3, 0, 0, 5 }, 1, "3.00.00.05" },
        { { 3, 7, 0, 0 }, 5, "Error MVersion::print(5) (3, 7, 0, 0)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.version.print(c.parts).ToQString(), QString::fromLatin1(c.expected)) << c.expected;
    // 3 * 10000 + 7 * 100 + 0 gives 30700. The fourth part does not enter, so versions that differ
    // only there share a number.
    EXPECT_EQ((MVersion { 3, 7, 0, 9 }).toNumber(), 30700);
    EXPECT_TRUE(MVersion().isNull());
    EXPECT_FALSE((MVersion { 0, 0, 0, 1 }).isNull());
    EXPECT_TRUE((MVersion { 3, 10, 0, 0 } > MVersion { 3, 9, 9, 9 }));
}

TEST(MVersionParse, ReadsLenientlyAndOnlyEmptyTextFails)
{
    struct Case
    {
        const char* text;
        MVersion expected;
    };
    // Text behind a number is dropped, so 4rc1 reads as 4, and a part without digits reads as 0. A
    // fifth part is ignored. A doubled dot adds no zero part, yet a leading dot leaves the first
    // part 0.
    const Case cases[] = {
        { "3.7", { 3, 7, 0, 0 } },
        { "3.7.0.0", { 3, 7, 0, 0 } },
        { ".5", { 0, 5, 0, 0 } },
        { "3..7", { 3, 7, 0, 0 } },
        { "1.2.3.4.5", { 1, 2, 3, 4 } },
        { "3.7.", { 3, 7, 0, 0 } },
        { "beta", { 0, 0, 0, 0 } },
        { " +3.-2.4rc1.x", { 3, -2, 4, 0 } },
        { "3.1 ", { 3, 1, 0, 0 } },
        { "...", { 0, 0, 0, 0 } },
        // Beyond the int range a part stops at the range's end instead of wrapping.
        { "99999999999.-99999999999", { 2147483647, -2147483647 - 1, 0, 0 } },
    };
    for (const Case& c : cases) {
        // Starting from nines shows that parse() also resets the parts the text does not mention.
        MVersion version { 9, 9, 9, 9 };
        EXPECT_TRUE(version.parse(c.text)) << c.text;
        EXPECT_EQ(version, c.expected) << c.text;
    }
    // A failed parse leaves the old value in place, so callers must look at the result.
    MVersion kept { 9, 8, 7, 6 };
    EXPECT_FALSE(kept.parse(""));
    EXPECT_FALSE(kept.parse(nullptr));
    EXPECT_EQ(kept, (MVersion { 9, 8, 7, 6 }));

    MVersion beta;
    beta.parse("beta");
    // Success does not mean a usable version: text without digits gives the null version.
    EXPECT_TRUE(beta.isNull());
    MVersion printed;
    printed.parse("3.7");
    MVersion again;
    ASSERT_TRUE(again.parse(printed.print(2).data()));
    EXPECT_EQ(again, printed) << "the printed form parses back to the same version";
    EXPECT_TRUE((MVersion { 3, -1, 0, 0 } < MVersion { 3, 0, 0, 0 }));
    const MVersion same { 3, 7, 0, 0 };
    EXPECT_FALSE(same < same);
    EXPECT_FALSE(same > same);
    EXPECT_TRUE(same >= same);
}

class ProductInfo : public testing::Test
{
protected:
    void SetUp() override
    {
        info.setBuildEdition();
        // The index comes from what setBuildEdition() has just left in edition, so the order of
        // the two calls matters.
        info.setEdition(info.edition);
    }
    MProductInfo info;
};

TEST_F(ProductInfo, BuildIsTheGradeSixEditionWithItsFilters)
{
    EXPECT_EQ(info.edition, 1);
    EXPECT_TRUE(info.fullName == "Quintara Grade 6 Math");
    EXPECT_EQ(info.editionKey, QStringLiteral("zv-qg6"));
    EXPECT_EQ(info.saveFilter, QStringLiteral("Quintara Grade 6 Math (*.zv-qg6)"));

    const QStringList seven { "*.zv-qg6", "*.zv-qpa", "*.zv-qa1", "*.zv-qg", "*.zv-qa2", "*.zv-qpc", "*.zv-qc" };
    const QStringList entries = info.openFilter.split(QStringLiteral(";;"));
    // Seven editions, one entry that joins their patterns, and the catch-all. The assertion stops
    // the test before a shorter list is indexed.
    ASSERT_EQ(entries.size(), 9);
    QStringList before;
    for (int i = 0; i < 7; ++i)
        before << MProductInfo::extractPatterns(entries[i]);
    EXPECT_EQ(before, seven) << "other editions offer their current extension only";
    EXPECT_EQ(entries[7], QStringLiteral("All Zavo Software files (") + seven.join(QLatin1Char(' ')) + QLatin1Char(')'));
    EXPECT_EQ(entries[8], QStringLiteral("All files (*.*)"));
    EXPECT_EQ(info.knownExtensions.size(), 7);

    // One less than the filter entries, as the last type here is the joined one and the catch-all
    // has none.
    ASSERT_EQ(info.fileTypes.size(), 8);
    EXPECT_EQ(info.fileTypes[1].extensions, QStringList({ "zv-qpa", "qpa" })) << "further extensions only here";
    EXPECT_EQ(info.fileTypes[7].extensions, info.knownExtensions);
}

TEST_F(ProductInfo, ServicesSeeTwoLettersTheNumberAndThePrintedVersion)
{
    const QJsonObject json = info.toJson();
    EXPECT_EQ(json.value("Product").toString(), QStringLiteral("G6"));
    EXPECT_EQ(info.editionCode().ToQString().size(), 3);
    EXPECT_EQ(json.value("ProductVer").toInt(), 30700);
    EXPECT_EQ(json.keys().size(), 3);
    EXPECT_TRUE(info.userAgent("Update check").startsWith("Update check for Quintara Grade 6 Math ("));
    EXPECT_TRUE(info.userAgent("x").contains(" v3.07 "));
}

// Semicolons and exclamation marks stay in a pattern. In the first text *.ab ends at the blank,
// *.c;d at the bracket, and the bare *. is left out because nothing follows its dot.
TEST(ProductInfoPatterns, PatternsEndAtBlankOrBracketOnly)
{
    EXPECT_EQ(MProductInfo::extractPatterns("A (*.ab *.c;d);;B (*.)"), QStringList({ "*.ab", "*.c;d" }));
    EXPECT_EQ(MProductInfo::extractPatterns("*.x!y"), QStringList({ "*.x!y" }));
    struct Case
    {
        const char* in;
        const char* out;
    };
    for (const Case& c : { Case { "arm64", "ARM64" }, Case { "ARM64", "ARM64" }, Case { "X86_64", "x64" },
                           Case { "i386", "" } })
        EXPECT_EQ(MProductInfo::architectureName(c.in), QString::fromLatin1(c.out)) << c.in;
}

TEST(ProductInfoEditions, UnknownIndexHasNoUpdateFileAndKeepsTheOthersInFilters)
{
    MProductInfo info;
    info.setEdition(4);
    EXPECT_TRUE(info.fullName == "Quintara Geometry");
    // The selected edition comes first and shows its further extension *.qg too, while Grade 6,
    // now one of the others, shows a single pattern.
    EXPECT_TRUE(info.openFilter.startsWith("Quintara Geometry (*.zv-qg *.qg);;Quintara Grade 6 Math (*.zv-qg6)"));
    EXPECT_TRUE(info.updateFile.startsWith("/updates/QGE-"));
    info.setEdition(9);
    // Reusing the object shows that an unknown index also clears the update file set for edition
    // 4.
    EXPECT_TRUE(info.fullName == "Unknown product");
    EXPECT_TRUE(info.updateFile.isEmpty());
    EXPECT_EQ(info.editionKey, QStringLiteral("zv-err"));
}

} // namespace

TEST_F(ProductInfo, EveryServiceAddressIsASettingWithTheBuiltInDefault)
{
    // The defaults appear only while the settings hold no entries for these hosts, so this part
    // must come before the values below are stored.
    info.readServiceAddresses();
    EXPECT_EQ(info.classroomApiHost, QStringLiteral("api.classroom.zavo-software.example"));
    EXPECT_EQ(info.classroomWebHost, QStringLiteral("classroom.zavo-software.example"));
    EXPECT_EQ(info.classroomFacultyHost, QStringLiteral("faculty.classroom.zavo-software.example"));

    QSettings settings;
    settings.setValue(QStringLiteral("Services/ClassroomApiHost"), QStringLiteral("127.0.0.1:4431"));
    settings.setValue(QStringLiteral("Services/ClassroomWebHost"), QStringLiteral(" web.school.test "));
    settings.setValue(QStringLiteral("Services/ClassroomFacultyHost"), QStringLiteral("faculty.school.test"));
    settings.setValue(QStringLiteral("Services/WebSiteHost"), QStringLiteral("www.school.test"));
    settings.sync();
    info.readServiceAddresses();
    // The update page is rebuilt from the host just read, so this call has to follow
    // readServiceAddresses().
    info.setEdition(info.edition);
    EXPECT_EQ(info.classroomApiHost, QStringLiteral("127.0.0.1:4431"));
    EXPECT_EQ(info.classroomWebHost, QStringLiteral("web.school.test"));
    EXPECT_EQ(info.classroomFacultyHost, QStringLiteral("faculty.school.test"));
    EXPECT_EQ(QUrl(info.updatePage).host(), QStringLiteral("www.school.test"));

    // The update page is built on the web host from its parts: a host setting that is not a
    // plain host name gives no page rather than one on another host.
    settings.setValue(QStringLiteral("Services/WebSiteHost"), QStringLiteral("www.school.test/x@evil.example"));
    settings.sync();
    info.readServiceAddresses();
    info.setEdition(info.edition);
    EXPECT_TRUE(info.updatePage.isEmpty()) << info.updatePage.toStdString();
}
