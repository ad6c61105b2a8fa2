// The expanded forms the canonical steps produce, pinned down to the byte: a faster way of
// multiplying sums out must give the very tree the term-by-term product gave, the same text
// and the same stored record, including the results that end illegal. Each row holds a
// digest of the input text the tree writes and one of its stored bytes, both taken from the
// engine before the products of power terms were multiplied as polynomials.
#include "core/model/CArchive.h"
#include "core/util/RandomHelpers.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MExpression.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>

#include <memory>
#include <string>
#include <vector>

namespace expansion_outputs_test {

namespace {

// Pins down what expansion produces in two ways. The first test parses each input of a fixed
// table, transforms it in the row's mode and compares short hashes of the written text and of the
// stored bytes with recorded ones. The second builds random small sums and makes one term of their
// power by three routes: directly as a leaf, as a product node that is then simplified, and as a
// leaf from powers raised beforehand. The routes must agree byte for byte. The tests share no
// data, and only the second draws random numbers, so its seed and the order of its draws decide
// which sums it sees.
struct Row
{
    // Parsed afresh for each row, so one input can stand under several modes without an earlier
    // transform affecting a later one; `(x+1)^4` has rows for 600, 601, 603 and 607.
    const char* input;
    // Handed to `transform` as it stands. Modes may agree on an input or differ: for `(x+1)^4` the
    // rows of 600, 603 and 607 hold the same two digests, while 601 has its own pair.
    int mode;
    // Must have the exact form `digest` returns, 16 lower-case hex digits, because the two are
    // compared as strings.
    const char* textDigest;
    // Can differ where the text does not: `(2^x+1)^8` writes the same text in 600 and 607
    // (319e800b3eec9017), yet its stored bytes give 00dde0d37311abc9 in one and 948c688659c11980
    // in the other. This column therefore catches changes to the tree that the text column would
    // let through.
    const char* storedDigest;
};

// Shortens a byte string of any length to a fixed 16-character key that fits in a table row. Every
// recorded row depends on the hash, the letter case and the length used here, so changing one of
// them means recording the whole table again.
std::string digest(const QByteArray& bytes)
{
    // SHA-1 gives 20 bytes, which `toHex` writes as 40 lower-case digits; the first 16 digits keep
    // 8 of those bytes. The cut has to follow `toHex`: made before it, `left(16)` would keep 16
    // bytes and yield 32 digits, and no row would match.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

// clang-format off
const Row kRows[] = {
    { "(x+1)^4", 600, "c0e11972b4b1ca41", "5e908978e7ff8a99" },
    { "(x+1)^4", 601, "e02c429c15d4fbc7", "1d904fac2b58dd72" },
    { "(x+1)^4", 603, "c0e11972b4b1ca41", "5e908978e7ff8a99" },
    { "(x+1)^4", 607, "c0e11972b4b1ca41", "5e908978e7ff8a99" },
    { "(x+1)^8", 600, "f9d873b32cff9a74", "09ac8ed29772a848" },
    { "(x+1)^8", 601, "514a3fe35ee607e3", "3acae687d29ecebc" },
    { "(x+1)^8", 603, "f9d873b32cff9a74", "09ac8ed29772a848" },
    { "(x+1)^8", 607, "f9d873b32cff9a74", "09ac8ed29772a848" },
    { "(x+1)^12", 600, "6d92d42d92085941", "dbe5f71e88f1f6c1" },
    { "(x+1)^12", 601, "76fab3453b45abf4", "88751f45b5e696fc" },
    { "(x+1)^12", 603, "6d92d42d92085941", "dbe5f71e88f1f6c1" },
    { "(x+1)^12", 607, "6d92d42d92085941", "dbe5f71e88f1f6c1" },
    { "(x+1)^16", 600, "3ca5e92539332195", "d0cbf8c68f7da98e" },
    { "(x+1)^20", 600, "faeef9820760643f", "03ded446e7845bee" },
    { "(x+1)^24", 600, "fb8fc67eaf6c0339", "a634e81a4bd9ae91" },
    { "(x+1)^32", 600, "13a156660f5ad6d4", "bd5f199734e00df7" },
    { "(x+1)^33", 600, "4b8694d4151387fa", "f48e9cfe32cade56" },
    { "(x+1)^40", 600, "5e2fdb5895904383", "6d068c449198b0d9" },
    { "(x+1)^64", 600, "426183b050ccb9e5", "38cee3eb1cb3c174" },
    { "(x+y+1)^4", 600, "cf48ff2d0880aa3a", "d80bc9daf21d1414" },
    { "(x+y+1)^4", 601, "30abafb77e0eee32", "76ac4f58706ebe3b" },
    { "(x+y+1)^4", 603, "cf48ff2d0880aa3a", "d80bc9daf21d1414" },
    { "(x+y+1)^4", 607, "cf48ff2d0880aa3a", "d80bc9daf21d1414" },
    { "(x+y+1)^8", 600, "c35a9669ed2dcdda", "e1ebb412e38b33e8" },
    { "(x+y+1)^8", 601, "911926add0078078", "1b357fc4e0162442" },
    { "(x+y+1)^8", 603, "c35a9669ed2dcdda", "e1ebb412e38b33e8" },
    { "(x+y+1)^8", 607, "c35a9669ed2dcdda", "e1ebb412e38b33e8" },
    { "(x+y+1)^13", 600, "796294c873d9ff39", "b0202c834308e838" },
    { "(x+y+1)^16", 600, "4c680c1053edcd6c", "9f72f625154481b6" },
    { "(x+y+1)^20", 600, "207f437547207082", "8dab7e078fc86acc" },
    { "(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)", 600, "625b0cb9def3859a", "4474fc6172353d52" },
    { "(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)", 601, "cba3f2a1f5321fc8", "91709ed9ba1da1cb" },
    { "(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)", 603, "625b0cb9def3859a", "4474fc6172353d52" },
    { "(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)", 607, "625b0cb9def3859a", "4474fc6172353d52" },
    { "(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)", 600, "a0b933dbd5fd245c", "1e725f0741f37c87" },
    { "(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)", 600, "f93f8fd7faa2dcde", "6b6b387b60a313f3" },
    { "(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)(x+1)(x-1)", 600, "164b2d5251c93fd9", "97830ca51cc34f17" },
    { "(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)", 600, "57561993dfca9a11", "b3c4bdb879adf3d1" },
    { "(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)", 601, "316199af85f95a5c", "a9d01f4352409842" },
    { "(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)", 603, "57561993dfca9a11", "b3c4bdb879adf3d1" },
    { "(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)", 607, "57561993dfca9a11", "b3c4bdb879adf3d1" },
    { "(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)", 600, "119c62bbeebc3b87", "0bba03e32fa00c1c" },
    { "(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)(x+y)(x-y)(x+1)(y-1)(x-1)(y+1)(2x+y)(x-2y)", 600, "f3c8273d97a5d72c", "8a26dcf207b76255" },
    { "(2^x+1)^8", 600, "319e800b3eec9017", "00dde0d37311abc9" },
    { "(2^x+1)^8", 601, "5a2a035168462f31", "1bc0cdc7998fd19b" },
    { "(2^x+1)^8", 603, "319e800b3eec9017", "00dde0d37311abc9" },
    { "(2^x+1)^8", 607, "319e800b3eec9017", "948c688659c11980" },
    { "(2^x+1)^13", 600, "75745eb043558305", "894a640527ac57d3" },
    { "(2^x+1)^13", 601, "88a33353e98ba4a8", "ddba2673b87c8448" },
    { "(2^x+1)^13", 603, "75745eb043558305", "894a640527ac57d3" },
    { "(2^x+1)^13", 607, "75745eb043558305", "ede003d26818ad6d" },
    { "(2^x+1)^16", 600, "edc5dd16941872a9", "187ffb2f5a101963" },
    { "(2^x+1)^16", 601, "7767d8f44f7d9934", "350e34144d071241" },
    { "(2^x+1)^16", 603, "edc5dd16941872a9", "187ffb2f5a101963" },
    { "(2^x+1)^16", 607, "edc5dd16941872a9", "eb76ca1a5dc6f9f5" },
    { "(2^x+1)^24", 600, "f3712d86606aa782", "5abc0162f84c9e81" },
    { "(2^x+1)^30", 600, "8647e3a63ca7a261", "cf2f6d160baa0ed2" },
    { "(2^x+1)^40", 600, "570d5589749df473", "e757809232a7a4d0" },
    { "(2^x+3^y)^14", 600, "7645a9b88fa4dc28", "263be9d4e306dddf" },
    { "(2^x+3^y)^14", 601, "552848d26e7ebcf4", "290ddb74ad760150" },
    { "(2^x+3^y)^14", 603, "7645a9b88fa4dc28", "263be9d4e306dddf" },
    { "(2^x+3^y)^14", 607, "7645a9b88fa4dc28", "5fabce8d216d02f2" },
    { "(x^2+2^x)^28", 600, "e8b42a1cdc0fa35a", "02dab21b99ba06ef" },
    { "(x^2+2^x)^28", 601, "2178d295627361de", "c1b8f9373ae67add" },
    { "(x^2+2^x)^28", 603, "e8b42a1cdc0fa35a", "02dab21b99ba06ef" },
    { "(x^2+2^x)^28", 607, "e8b42a1cdc0fa35a", "0d43fa2b07e48f83" },
    { "(sqrt(2)+x)^13", 600, "24f2998f1575c8ee", "454fbddfdeadc3da" },
    { "(sqrt(2)+x)^13", 601, "df87fdc45f46a792", "7dac861415b6a815" },
    { "(sqrt(2)+x)^13", 603, "24f2998f1575c8ee", "454fbddfdeadc3da" },
    { "(sqrt(2)+x)^13", 607, "24f2998f1575c8ee", "454fbddfdeadc3da" },
    { "(sin(x)+cos(x)+1)^6", 600, "a991a6dba0378b01", "085a425d9c307444" },
    { "(sin(x)+cos(x)+1)^6", 601, "ddfb9d4bca8c0bf7", "a174795bcfb87d48" },
    { "(sin(x)+cos(x)+1)^6", 603, "a991a6dba0378b01", "085a425d9c307444" },
    { "(sin(x)+cos(x)+1)^6", 607, "a991a6dba0378b01", "ada13534637887bf" },
    { "(2^x+1)^13(2^x-1)^13", 600, "90c9fbc5576c6ba2", "480a01392f9d76e5" },
    { "(2^x+1)^13(2^x-1)^13", 601, "1220f9ddba2829f2", "fb301a697a160db7" },
    { "(2^x+1)^13(2^x-1)^13", 603, "90c9fbc5576c6ba2", "480a01392f9d76e5" },
    { "(2^x+1)^13(2^x-1)^13", 607, "90c9fbc5576c6ba2", "269788d3dfce716b" },
    { "((2^x+1)^2+y)^7", 600, "e60508c0a724e192", "365cc679e61f18b2" },
    { "((2^x+1)^2+y)^7", 601, "126dd1bdc02d10a9", "dbaa90cadd379a5b" },
    { "((2^x+1)^2+y)^7", 603, "e60508c0a724e192", "365cc679e61f18b2" },
    { "((2^x+1)^2+y)^7", 607, "e60508c0a724e192", "b9f94052dcaa3138" },
    { "(e^x+y)^20", 600, "9486c7e74a13e13b", "57e754f909a1ddd4" },
    { "(e^x+y)^20", 601, "4eeef30fd9e75d09", "7ada3e4e1c0b953a" },
    { "(e^x+y)^20", 603, "9486c7e74a13e13b", "57e754f909a1ddd4" },
    { "(e^x+y)^20", 607, "9486c7e74a13e13b", "57e754f909a1ddd4" },
    { "(3*2^x-1/2)^15", 600, "f6b99816dbcdca61", "b41eb5d8c5c1cf52" },
    { "(3*2^x-1/2)^15", 601, "6d77ff192b98cbfe", "fde70380f340258e" },
    { "(3*2^x-1/2)^15", 603, "c5689a6861ff3af5", "66f54edfec08f97c" },
    { "(3*2^x-1/2)^15", 607, "f6b99816dbcdca61", "d206baba6cfe6f2b" },
    { "(2^(2x)+2^x+1)^13", 600, "4732cbe53238d2bd", "e24d56b2df400584" },
    { "(2^(2x)+2^x+1)^13", 601, "02d147b04fe620b6", "89224066af5a9f8e" },
    { "(2^(2x)+2^x+1)^13", 603, "4732cbe53238d2bd", "e24d56b2df400584" },
    { "(2^(2x)+2^x+1)^13", 607, "4732cbe53238d2bd", "db4f7d6fa91f76e1" },
    { "(2^x+x)^13", 600, "cbe79355f2408204", "fed3919dd5e44d4c" },
    { "(2^x+x)^13", 601, "5b6e08f1e25a4fc7", "6be4a98c6764dbc2" },
    { "(2^x+x)^13", 603, "cbe79355f2408204", "fed3919dd5e44d4c" },
    { "(2^x+x)^13", 607, "cbe79355f2408204", "3ea30a55fc946e09" },
    { "(x-2y+1/2)^13", 600, "10ed7d623011e9bc", "964975618f2ee7eb" },
    { "(x-2y+1/2)^13", 601, "6363be6413de2589", "b4167c5f30a36370" },
    { "(x-2y+1/2)^13", 603, "cb705a8c665a56f9", "9af5aa56941bcea4" },
    { "(x-2y+1/2)^13", 607, "10ed7d623011e9bc", "964975618f2ee7eb" },
    { "(x^2-1/x)^14", 600, "46d3ca1ce1e16ee7", "d72f988109655a2c" },
    { "(x^2-1/x)^14", 601, "9dbaf67a775bcd09", "b7950c6c9a793ae5" },
    { "(x^2-1/x)^14", 603, "d0ee90cf02c7e0e0", "4b03edb7f5575b62" },
    { "(x^2-1/x)^14", 607, "46d3ca1ce1e16ee7", "d72f988109655a2c" },
    { "(2^x-2^(-x))^14", 600, "f2e4a7dd3577d5ad", "3b9e1b5040c97c7f" },
    { "(2^x-2^(-x))^14", 601, "38c1502292dc76f2", "c0b94f61ce948457" },
    { "(2^x-2^(-x))^14", 603, "f2e4a7dd3577d5ad", "3b9e1b5040c97c7f" },
    { "(2^x-2^(-x))^14", 607, "f2e4a7dd3577d5ad", "b0f3471e0b6a04e6" },
    { "(2^x+1)^13(x+1)", 600, "604c32488ab180d6", "d65d1ffb91300ff7" },
    { "(2^x+1)^13(x+1)", 601, "050406c3d3be63f4", "74648f31e11e04c8" },
    { "(2^x+1)^13(x+1)", 603, "604c32488ab180d6", "d65d1ffb91300ff7" },
    { "(2^x+1)^13(x+1)", 607, "604c32488ab180d6", "20e172305dbf1b50" },
    { "(2^x+i)^13", 600, "ff604487c17795f3", "f55de51d88a85a4b" },
    { "(2^x+i)^13", 601, "269e63ebe7d2f26c", "11bcb15202c9af6d" },
    { "(2^x+i)^13", 603, "ff604487c17795f3", "f55de51d88a85a4b" },
    { "(2^x+i)^13", 607, "ff604487c17795f3", "4011f7d674989137" },
    { "(2^x y+3^x)^13", 600, "b3abf5f4c4240b8c", "7ea01b28e3bbc081" },
    { "(2^x y+3^x)^13", 601, "4ef7e63d94c7e69e", "e307d55e26cd5800" },
    { "(2^x y+3^x)^13", 603, "b3abf5f4c4240b8c", "7ea01b28e3bbc081" },
    { "(2^x y+3^x)^13", 607, "b3abf5f4c4240b8c", "57a1ecc97dec3d1c" },
    { "(-2^x+1)^13", 600, "e5324335fcc028d5", "123a97168105a46f" },
    { "(-2^x+1)^13", 601, "fad51624fe201bfe", "0739158a925f6cf8" },
    { "(-2^x+1)^13", 603, "e5324335fcc028d5", "123a97168105a46f" },
    { "(-2^x+1)^13", 607, "e5324335fcc028d5", "ae4fed3e06b82702" },
    { "(2^x/3+1)^13", 600, "51b7859f92e86e37", "8137fba44c960554" },
    { "(2^x/3+1)^13", 601, "8b8d15511127ed68", "7433d4a219f06185" },
    { "(2^x/3+1)^13", 603, "3358a001c4aceebb", "7639ee5605da9ded" },
    { "(2^x/3+1)^13", 607, "51b7859f92e86e37", "3526568937edd79b" },
    { "(2^(x+1)+3)^20", 600, "08d919bae5e741b2", "866886df4592d38a" },
    { "(2^(x+1)+3)^20", 601, "c2f53b733fe83fc4", "3eeed8438d7844aa" },
    { "(2^(x+1)+3)^20", 603, "08d919bae5e741b2", "866886df4592d38a" },
    { "(2^(x+1)+3)^20", 607, "08d919bae5e741b2", "f06c61eb1264c1b4" },
    { "(2^x+1)(2^x+2)(2^x+3)(2^x+4)(2^x+5)(2^x+6)", 600, "be9b34c8fffb5d13", "c73e2cd3d6032c19" },
    { "(2^x+1)(2^x+2)(2^x+3)(2^x+4)(2^x+5)(2^x+6)", 601, "36119529860a074f", "9d9a9d8390559661" },
    { "(2^x+1)(2^x+2)(2^x+3)(2^x+4)(2^x+5)(2^x+6)", 603, "be9b34c8fffb5d13", "c73e2cd3d6032c19" },
    { "(2^x+1)(2^x+2)(2^x+3)(2^x+4)(2^x+5)(2^x+6)", 607, "be9b34c8fffb5d13", "2382101cf1bda0a2" },
    { "(3^x-2)^45", 600, "bf29721b378ee8e8", "c7dadb2bc904a447" },
    { "(3^x-2)^45", 601, "564d659c008a662c", "780079390e4d699c" },
    { "(3^x-2)^45", 603, "bf29721b378ee8e8", "c7dadb2bc904a447" },
    { "(3^x-2)^45", 607, "bf29721b378ee8e8", "a181714897328e77" },
    { "(9^y+1/7)^30", 600, "3c0917c35d16f5f1", "d069872ef58d4701" },
    { "(9^y+1/7)^30", 601, "629341bab8d6052e", "335d9e5f5c54763a" },
    { "(9^y+1/7)^30", 603, "a5771fd36bba946b", "51bb94e114b5eedb" },
    { "(9^y+1/7)^30", 607, "3c0917c35d16f5f1", "743994bf999a535f" },
    { "((2^x+1)^2+y)^27", 600, "e5f104966b6d3479", "294bc79bd92220ae" },
    { "((2^x+1)^2+y)^27", 601, "824c9f431479ea6c", "e3794d9a2fe7995b" },
    { "((2^x+1)^2+y)^27", 603, "e5f104966b6d3479", "294bc79bd92220ae" },
    { "((2^x+1)^2+y)^27", 607, "e5f104966b6d3479", "294bc79bd92220ae" },
    { "(701^A-1/3)^40", 600, "38b473aebad2f8c4", "760f0a62c0ac6727" },
    { "(701^A-1/3)^40", 601, "1091c650fc776eb6", "7c5953ee2eddbba1" },
    { "(701^A-1/3)^40", 603, "9104e06ff255b0f2", "c31fdc846113a3b6" },
    { "(701^A-1/3)^40", 607, "38b473aebad2f8c4", "760f0a62c0ac6727" },
    { "(701^A+5)^33", 600, "4484e53e5086d790", "441a1e6caadf193a" },
    { "(701^A+5)^33", 601, "b1e194e94cad457f", "a54c16c89d885869" },
    { "(701^A+5)^33", 603, "4484e53e5086d790", "441a1e6caadf193a" },
    { "(701^A+5)^33", 607, "4484e53e5086d790", "441a1e6caadf193a" },
    { "(2^x+1)^14-(2^x-1)^14", 600, "7806b4afb73da2ca", "0510eb2fafaa1f38" },
    { "(2^x+1)^14-(2^x-1)^14", 601, "7806b4afb73da2ca", "225b2c47343c1510" },
    { "(2^x+1)^14-(2^x-1)^14", 603, "7806b4afb73da2ca", "0510eb2fafaa1f38" },
    { "(2^x+1)^14-(2^x-1)^14", 607, "7806b4afb73da2ca", "ba5eca38829de06c" },
    { "(x*2^x+1)^13", 600, "5892843ed9944a8d", "ad93463204533350" },
    { "(x*2^x+1)^13", 601, "464957581185c363", "9c772229ba06f216" },
    { "(x*2^x+1)^13", 603, "5892843ed9944a8d", "ad93463204533350" },
    { "(x*2^x+1)^13", 607, "5892843ed9944a8d", "ec008bbb8a6070be" },
    { "(2^x*3^x+1)^13", 600, "90c5f24befd9546a", "9203cd7b59df7d3e" },
    { "(2^x*3^x+1)^13", 601, "4542f60858dccc3a", "2d2eabfa0a587732" },
    { "(2^x*3^x+1)^13", 603, "90c5f24befd9546a", "9203cd7b59df7d3e" },
    { "(2^x*3^x+1)^13", 607, "90c5f24befd9546a", "8f0e3c5265181822" },
    { "(0.5*2^x+1)^13", 600, "4ec0e25a6f414869", "0fa5fbdee1e3cb54" },
    { "(0.5*2^x+1)^13", 601, "9e2ebef7c39d3ebd", "6d51c4ffc2a11afa" },
    { "(0.5*2^x+1)^13", 603, "4ec0e25a6f414869", "0fa5fbdee1e3cb54" },
    { "(0.5*2^x+1)^13", 607, "4ec0e25a6f414869", "0fa5fbdee1e3cb54" },
    { "(2^x+2^x+1)^13", 600, "992e05d6a2836225", "f64a4e36e197746a" },
    { "(2^x+2^x+1)^13", 601, "8af3e93f95ad55d3", "4eeb0fd438381722" },
    { "(2^x+2^x+1)^13", 603, "992e05d6a2836225", "f64a4e36e197746a" },
    { "(2^x+2^x+1)^13", 607, "992e05d6a2836225", "54188f90bcc5c8e5" },
    { "(a^x+b)^13", 600, "10a4acff3b8de2a6", "bca9df0639e0f4c5" },
    { "(a^x+b)^13", 601, "ceb026ed64438b52", "2f2cbd45cf18798d" },
    { "(a^x+b)^13", 603, "10a4acff3b8de2a6", "bca9df0639e0f4c5" },
    { "(a^x+b)^13", 607, "10a4acff3b8de2a6", "bca9df0639e0f4c5" },
    // Like terms holding functions, taken before their stripped forms were normalised once
    // per term instead of once per pair.
    { "(sin(x)+cos(x)+1)^13", 600, "6285eb40a9c31309", "8fea3bc2fd4a2ce3" },
    { "(sin(x)+cos(x)+1)^13", 601, "7a4e36b305197dbb", "21de94ad1d4e48f2" },
    { "(sin(x)+cos(x)+1)^13", 603, "6285eb40a9c31309", "8fea3bc2fd4a2ce3" },
    { "(sin(x)+cos(x)+1)^13", 607, "6285eb40a9c31309", "dcd3d2adbf344ea0" },
    { "(ln(x)+y)^14", 600, "3db806e9f277d26f", "4d64b7eab00ae399" },
    { "(ln(x)+y)^14", 601, "e082611815dd0957", "197c253049e8f261" },
    { "(ln(x)+y)^14", 607, "3db806e9f277d26f", "46a6cb1f7857c74f" },
    { "3sin(x)cos(x)^2+2x-5sin(x)cos(x)^2+sin(x)^2cos(x)+4cos(x)sin(x)^2-sin(x)^2cos(x)", 600, "43cc254b1b319984", "ed3799e3b2270183" },
    { "3sin(x)cos(x)^2+2x-5sin(x)cos(x)^2+sin(x)^2cos(x)+4cos(x)sin(x)^2-sin(x)^2cos(x)", 601, "4ad9e322ea0e4d7c", "cda8aa5c442aa75c" },
    { "3sin(x)cos(x)^2+2x-5sin(x)cos(x)^2+sin(x)^2cos(x)+4cos(x)sin(x)^2-sin(x)^2cos(x)", 607, "43cc254b1b319984", "27ba9f235cf9a0d9" },
};
// clang-format on

} // namespace

// Does not ask whether a result is legal, since illegal results are pinned as well. The checks are
// of the EXPECT kind, so a row that differs is reported and the remaining rows still run; one run
// lists every row a change to the engine has moved.
TEST(ExpansionOutputs, MatchTheTermByTermProduct)
{
    for (const Row& row : kRows) {
        // A new tree for each row, because `transform` rewrites the expression in place.
        MExpression e(row.input);
        e.transform(row.mode, nullptr);
        // Kept in a variable because it serves twice: it is hashed below, and it is printed when a
        // check fails, as a digest alone cannot be turned back into the expression.
        const std::string written = zvtest::text(e);
        // The conversion takes the length from the string, so exactly the written characters are
        // hashed, without a terminating zero byte.
        const std::string textDigest = digest(QByteArray::fromStdString(written));
        const std::string storedDigest = digest(zvtest::storeBytes(e));
        // One side is a `std::string`, so the characters are compared and not the pointers.
        EXPECT_EQ(textDigest, row.textDigest) << row.input << " in " << row.mode << ": " << written;
        // Checked apart from the text. When this fails alone, the expression still reads the same
        // but its stored record has changed, and the printed text will not show the difference.
        EXPECT_EQ(storedDigest, row.storedDigest) << row.input << " in " << row.mode << ": " << written;
    }
}

// A term of a power of a sum of monomials is made as a leaf at once; it must be the leaf the
// product node of that term simplifies to, byte for byte. The bases mix letters, exponents,
// integer and decimal constants, imaginary terms and the constants e and pi.
TEST(ExpansionOutputs, MultinomialLeavesMatchTheirProductNodes)
{
    // Each entry is parsed and simplified by itself before use. An entry may be drawn more than
    // once for the same sum, and several constants may meet in it, such as 3, -1 and 7.
    const char* const kTerms[] = { "x", "-y", "2x^2", "3", "-1", "xy", "0.5x", "2i x", "e", "2pi", "-3x^3y",
        "x^-2", "7", "1.5", "i", "4/3 x" };
    // A fixed seed gives the same sums, exponents and coefficients on every run, so a failure can
    // be repeated. Adding, removing or reordering a draw below shifts all later ones and with them
    // the number of rounds that get as far as a comparison.
    zvSrand(1721);
    // Counts the rounds that are really compared, as those with an unsuitable sum are skipped.
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        // Starts as a sum without children; the loop below appends the drawn terms one by one.
        MExpression base(MExpression::Sum, nullptr, nullptr);
        // Both ends of the range can occur, so a sum has two, three or four terms. The same `k`
        // sizes `parts` further down.
        const int k = randomInt(2, 4);
        for (int i = 0; i < k; ++i) {
            // The upper bound is inclusive, hence the -1: with 16 entries the index runs from 0 to
            // 15.
            MExpression t(kTerms[randomInt(0, int(std::size(kTerms)) - 1)]);
            // Only the single term is simplified, never the sum. Two draws of `x` thus stay two
            // children instead of becoming `2x`, and the number of children keeps matching the `k`
            // exponents.
            t.simplify(nullptr);
            // The sum holds pointers to its children and `t` ends with this pass of the loop, so a
            // copy on the heap is appended. Nothing here deletes it; it belongs to the tree from
            // now on.
            base.appendChild(new MExpression(t));
        }
        // The direct route is only meant for sums this accepts, so it has to be asked before
        // `multinomialLeaf` is called. A refused sum is no failure; the round ends before
        // exponents and a coefficient are drawn.
        if (!exprrules::multipliesAsLeaves(base))
            continue;
        // One exponent for each child of `base`, in the order of the children.
        std::vector<int> parts(size_t(k), 0);
        // Zero is drawn on purpose: that term then contributes no factor. All exponents can be
        // zero at once, which leaves nothing but the coefficient. The upper end, 5, is also the
        // limit given to `termPowers` below, so the two have to change together.
        for (int i = 0; i < k; ++i)
            parts[size_t(i)] = randomInt(0, 5);
        // Any number will do, as both builders take the coefficient as given. It need not be the
        // one a real power would have: exponents 2 and 1 belong to a cube, where it would be
        // 3!/(2!·1!) = 3, while here it may be anything from 1 to 500.
        const qint64 coefficient = randomInt(1, 500);
        // For the sum `2x^2 + 3` with exponents 2 and 1 and coefficient 5, the term is
        // 5·(2x^2)^2·3 = 5·4x^4·3 = 60x^4.
        const std::unique_ptr<MExpression> leaf = exprrules::multinomialLeaf(base, parts, coefficient);
        // The reference route, given the same three arguments. The pointer is not to const because
        // the node is still to be simplified in place.
        std::unique_ptr<MExpression> product = exprrules::multinomialTerm(base, parts, coefficient);
        // Needed before comparing: until then this is a product node with its factors side by
        // side, which would not store the same bytes as a single leaf even when the values agree.
        product->simplify(nullptr);
        // Counted before the check, so a round that fails counts as compared too.
        ++compared;
        // Stored bytes are stricter than equal values: a leaf that is right in value but arranged
        // differently inside fails here. The message prints both shapes, as the two may read alike
        // as text.
        EXPECT_EQ(zvtest::storeBytes(*leaf), zvtest::storeBytes(*product))
            << zvtest::text(base) << ": " << zvtest::shape(*leaf) << " vs " << zvtest::shape(*product);
        // Powers raised once beforehand give the same leaf.
        const std::vector<std::vector<MTerm>> powers = exprrules::termPowers(base, 5);
        // The table is passed by address and must outlive the call. Its limit of 5 covers every
        // exponent drawn above.
        const std::unique_ptr<MExpression> fromPowers = exprrules::multinomialLeaf(base, parts, coefficient, &powers);
        // Compared with the direct leaf; together with the check against the product node, this
        // ties all three routes to one result.
        EXPECT_EQ(zvtest::storeBytes(*fromPowers), zvtest::storeBytes(*leaf)) << zvtest::text(base);
        // The normal form state is compared by itself and not left to the stored bytes, so that a
        // term from the prepared powers also enters later steps in the same state as one made
        // directly.
        EXPECT_EQ(fromPowers->term.normalFormState(), leaf->term.normalFormState()) << zvtest::text(base);
    }
    // Without this the test could pass having compared nothing, if `multipliesAsLeaves` came to
    // refuse nearly every sum. More than a quarter of the 600 rounds must get through, that is at
    // least 151.
    EXPECT_GT(compared, 150);
}

} // namespace expansion_outputs_test
