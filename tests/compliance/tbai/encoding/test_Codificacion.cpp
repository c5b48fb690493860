// Base64 of texts and bytes with its Latin-1 rule and its strict decoder,
// the ordered dictionary and its objects held by reference, and the JSON
// writer: escapes, members left out, numbers under a comma locale, Null
// columns, indentation and dates converted to UTC in a named time zone.

#include "compliance/tbai/encoding/Base64Coder.h"
#include "compliance/tbai/encoding/Dictionary.h"
#include "compliance/tbai/encoding/JsonConverter.h"
#include "platform/Errores.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// The error a call raises: its number and text ("" and 0 when none).
template <typename F>
std::pair<int, QString> errorDe(F&& f)
{
    try {
        f();
    } catch (const ErrorNumerado& e) {
        return {e.numero(), e.descripcion()};
    }
    return {0, QString()};
}

QVariant dic(std::initializer_list<std::pair<QString, QVariant>> miembros)
{
    auto d = std::make_shared<Dictionary>();
    for (const auto& [k, v] : miembros)
        d->Add(k, v);
    return ComoValor(d);
}

} // namespace

TEST(Base64, EncodesWholeGroupsAndPadsTheLastOne)
{
    const struct {
        QByteArray bytes;
        const char* base64;
    } casos[] = {
        {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"Many", "TWFueQ=="}, {"Many!", "TWFueSE="},
        {QByteArray("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Base64FromBytes(c.bytes), QLatin1String(c.base64)) << c.base64;
        EXPECT_EQ(Base64Ascii(c.bytes), QByteArray(c.base64)) << c.base64;
    }
    EXPECT_EQ(Base64FromBytesCount(QByteArray("Man"), 2), QStringLiteral("TWE="));
    EXPECT_EQ(Base64FromBytesCount(QByteArray("Man"), 0), QString());
    EXPECT_EQ(Base64FromBytesCount(QByteArray("Man"), 9), QStringLiteral("TWFu")) << "no more than there is";
}

TEST(Base64, TextTravelsAsLatin1Bytes)
{
    EXPECT_EQ(Base64FromText(QString()), QString());
    EXPECT_EQ(Base64FromText(QStringLiteral("ñ")), QStringLiteral("8Q==")) << "the single byte F1";
    EXPECT_EQ(Base64FromText(QStringLiteral("Ñ")), QStringLiteral("0Q=="));
    EXPECT_EQ(Base64FromText(QStringLiteral("€")), QStringLiteral("Pw==")) << "beyond U+00FF: the byte of ?";
    EXPECT_EQ(TextFromBase64(QStringLiteral("8Q==")), QStringLiteral("ñ"));
    EXPECT_EQ(TextFromBase64(QString()), QString());
    EXPECT_EQ(TextFromBase64(Base64FromText(QStringLiteral("Peluquería Ñ"))), QStringLiteral("Peluquería Ñ"));
}

TEST(Base64, DecodingRefusesWhatIsNotBase64)
{
    const struct {
        const char* entrada;
        const QString* texto;
    } casos[] = {
        {"TWFuTW", &kBase64LargoIncorrecto},      // six characters
        {"TWF", &kBase64LargoIncorrecto},
        {"TW\nu", &kBase64CaracterIlegal},        // a line break
        {"TW u", &kBase64CaracterIlegal},         // a blank
        {"TQ==TWFu", &kBase64CaracterIlegal},     // "=" before the last group
        {"TW-u", &kBase64CaracterIlegal},         // outside the alphabet
        {"TWFuT===", &kBase64CaracterIlegal},     // one significant character after whole groups
        {"T===", &kBase64CaracterIlegal},         // nothing can come out
        {"====", &kBase64CaracterIlegal},
    };
    for (const auto& c : casos) {
        const auto [numero, texto] = errorDe([&] { BytesFromBase64(QString::fromLatin1(c.entrada)); });
        EXPECT_EQ(numero, kErrorBase64) << c.entrada;
        EXPECT_EQ(texto, *c.texto) << c.entrada;
    }
    // A character above U+00FF is seen as "?", one above 127 as no ASCII.
    for (const QString& s : {QStringLiteral("TW€u"), QStringLiteral("TWéu")})
        EXPECT_EQ(errorDe([&] { BytesFromBase64(s); }).second, kBase64CaracterIlegal) << qPrintable(s);
    EXPECT_EQ(errorDe([] { TextFromBase64(QStringLiteral("TWFuTW")); }).first, kErrorBase64);
}

TEST(Base64, AnyBytesComeBackAsTheyWent)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    for (qsizetype n = 0; n <= 256; n += 1) {
        const QByteArray b = todos.left(n);
        ASSERT_EQ(BytesFromBase64(Base64FromBytes(b)), b) << n;
        ASSERT_EQ(Base64FromBytes(b).toLatin1(), b.toBase64()) << "the standard alphabet, " << n;
    }
}

TEST(Dictionary, KeysComeBackInTheOrderTheyWereAdded)
{
    Dictionary d;
    for (const char* k : {"FircheroFirma", "ClaveFirma", "ruta"})
        d.Add(QString::fromLatin1(k), QString::fromLatin1(k).toLower());
    EXPECT_EQ(d.Keys(), QVariantList({"FircheroFirma", "ClaveFirma", "ruta"}));
    EXPECT_EQ(d.items(), QVariantList({"fircherofirma", "clavefirma", "ruta"}));
    EXPECT_EQ(d.Count(), 3);
    auto o = std::make_shared<Dictionary>(d);
    EXPECT_EQ(JsonFromValue(ComoValor(o)), QStringLiteral(R"({"FircheroFirma":"fircherofirma","ClaveFirma":"clavefirma","ruta":"ruta"})"));

    // A value changed keeps its place; a key renamed too; one removed leaves the rest in order.
    d.setItem(QStringLiteral("FircheroFirma"), 1);
    d.Key(QStringLiteral("ClaveFirma"), QStringLiteral("Clave"));
    d.setItem(QStringLiteral("nuevo"), 2);
    EXPECT_EQ(d.Keys(), QVariantList({"FircheroFirma", "Clave", "ruta", "nuevo"}));
    d.Remove(QStringLiteral("ruta"));
    EXPECT_EQ(d.Keys(), QVariantList({"FircheroFirma", "Clave", "nuevo"}));
    EXPECT_EQ(d.Item(QStringLiteral("FircheroFirma")), QVariant(1));
    d.RemoveAll();
    EXPECT_EQ(d.Count(), 0);
}

TEST(Dictionary, ObjectsAreHeldByReference)
{
    Dictionary d;
    auto hijo = std::make_shared<Dictionary>();
    d.Add(QStringLiteral("inte"), ComoValor(hijo));
    // The object read back is the one stored: a change through it is seen in both.
    ComoDiccionario(d.Item(QStringLiteral("inte")))->Add(QStringLiteral("nif"), QStringLiteral("B12345678"));
    EXPECT_EQ(ComoDiccionario(d.Item(QStringLiteral("inte"))).get(), hijo.get());
    EXPECT_EQ(hijo->Item(QStringLiteral("nif")), QVariant(QStringLiteral("B12345678")));

    // A column is read when it is written, not when it is stored.
    QVariant columna = QStringLiteral("Peluquería Centro");
    d.Add(QStringLiteral("nrs"), ComoValor(CampoReferencia{[&] { return columna; }}));
    columna = QStringLiteral("Peluquería Nueva");
    EXPECT_EQ(JsonFromValue(d.Item(QStringLiteral("nrs"))), QStringLiteral("\"Peluquer\\u00EDa Nueva\""));
    // A plain value is a copy.
    QString texto = QStringLiteral("uno");
    d.Add(QStringLiteral("texto"), texto);
    texto = QStringLiteral("dos");
    EXPECT_EQ(d.Item(QStringLiteral("texto")), QVariant(QStringLiteral("uno")));
}

TEST(Dictionary, KeysAndTheirFailures)
{
    Dictionary d;
    d.Add(QStringLiteral("ruta"), 1);
    EXPECT_EQ(errorDe([&] { d.Add(QStringLiteral("ruta"), 2); }).first, 457);
    EXPECT_FALSE(d.Exists(QStringLiteral("Ruta"))) << "exact comparison at first";
    EXPECT_EQ(errorDe([&] { d.Remove(QStringLiteral("otra")); }).first, 5);
    EXPECT_EQ(errorDe([&] { d.Key(QStringLiteral("otra"), QStringLiteral("x")); }).first, 5);
    EXPECT_FALSE(d.Item(QStringLiteral("otra")).isValid()) << "an absent key reads Empty";
    EXPECT_FALSE(d.Exists(QStringLiteral("otra"))) << "and reading it adds nothing";

    // A write through Item that cannot be stored neither throws nor changes anything.
    d.setItem(QVariantList{1, 2}, QStringLiteral("x"));
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(errorDe([&] { d.Add(QVariantList{1}, 1); }).first, 5);

    // Text comparison: "RUTA" is "ruta"; numbers compare by value, not with texts.
    d.setCompareMode(1);
    EXPECT_TRUE(d.Exists(QStringLiteral("RUTA")));
    d.Add(7, QStringLiteral("siete"));
    EXPECT_TRUE(d.Exists(7.0));
    EXPECT_FALSE(d.Exists(QStringLiteral("7")));
}

TEST(JsonConverter, WritesEachKindOfValue)
{
    const struct {
        QVariant valor;
        const char* json;
    } casos[] = {
        {ValorNulo(), "null"},
        {QStringLiteral("12345678901234567890"), "\"12345678901234567890\""},  // a text of digits stays a text
        {true, "true"},
        {false, "false"},
        {42, "42"},
        {qlonglong(12345678901234), "12345678901234"},
        {-0.25, "-0.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {QVariantList{}, "[]"},
        {QVariantList{1, QStringLiteral("a"), ValorNulo()}, "[1,\"a\",null]"},
        {QVariantList{QVariantList{1, 2}, QVariantList{3, 4}}, "[[1,2],[3,4]]"},
        {QStringList{QStringLiteral("x")}, "[\"x\"]"},
        {dic({}), "{}"},
        {ComoValor(ObjetoDiccionario()), ""},  // Nothing
        {QVariant(), ""},                      // Empty
    };
    for (const auto& c : casos)
        EXPECT_EQ(JsonFromValue(c.valor), QString::fromUtf8(c.json)) << c.json;
}

TEST(JsonConverter, EscapesTextsAsTheReceiverReadsThem)
{
    EXPECT_EQ(JsonFromValue(dic({{"a", QStringLiteral("x/y")}, {"b", QStringLiteral("é")}})),
              QStringLiteral(R"({"a":"x/y","b":"\u00E9"})"));
    EXPECT_EQ(JsonFromValue(QStringLiteral("año")), QStringLiteral("\"año\""));
    EXPECT_EQ(JsonFromValue(QStringLiteral("AÑO")), QStringLiteral(R"("A\u00D1O")"));
    EXPECT_EQ(JsonFromValue(QStringLiteral("\"\\\b\f\n\r\t")), QStringLiteral(R"("\"\\\b\f\n\r\t")"));
    EXPECT_EQ(JsonFromValue(QString(QChar(1)) + QChar(0x7F) + QChar(0x20AC) + QStringLiteral(" ~")),
              QStringLiteral(R"("\u0001\u007F\u20AC ~")"));
    EXPECT_EQ(JsonFromValue(QStringLiteral("C:\\Cert\\firma.pfx")), QStringLiteral(R"("C:\\Cert\\firma.pfx")"));
}

TEST(JsonConverter, UndefinedMembersAreLeftOutAndUndefinedElementsAreNull)
{
    EXPECT_EQ(JsonFromValue(dic({{"a", 1}, {"b", QVariant()}, {"c", 2}})), QStringLiteral(R"({"a":1,"c":2})"));
    EXPECT_EQ(JsonFromValue(dic({{"b", QVariant()}, {"a", 1}})), QStringLiteral(R"({"a":1})")) << "no leading comma";
    EXPECT_EQ(JsonFromValue(dic({{"a", 1}, {"b", ComoValor(ObjetoDiccionario())}})), QStringLiteral(R"({"a":1})"));
    EXPECT_EQ(JsonFromValue(QVariantList{1, QVariant(), 2}), QStringLiteral("[1,null,2]"));
    EXPECT_EQ(JsonFromValue(dic({{"n", ValorNulo()}})), QStringLiteral(R"({"n":null})")) << "Null is no Empty";
}

TEST(JsonConverter, ColumnsGiveTheValueTheyHoldWhenWritten)
{
    const struct {
        QVariant columna;
        const char* json;
    } casos[] = {
        {QVariant(), "null"},                             // a Null column
        {QVariant(QMetaType::fromType<QString>()), "null"}, // a Null text column
        {QStringLiteral("Ane"), "\"Ane\""},
        {12.5, "12.5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(JsonFromValue(dic({{"nrs", ComoValor(CampoReferencia{[v = c.columna] { return v; }})}})),
                  QStringLiteral("{\"nrs\":%1}").arg(QString::fromUtf8(c.json)))
            << c.json;
    // A column that cannot be read stops the writing of its object with the error.
    const QVariant roto = dic({{"x", ComoValor(CampoReferencia{[]() -> QVariant {
                                   throw ErrorNumerado(3265, QStringLiteral("No existe la columna"));
                               }})}});
    EXPECT_EQ(errorDe([&] { JsonFromValue(roto); }).first, 3265);
    // Inside an array the element stands as null and the array goes on.
    EXPECT_EQ(JsonFromValue(QVariantList{1, roto, 2}), QStringLiteral("[1,null,2]"));
}

TEST(JsonConverter, NumbersKeepTheirPointUnderACommaLocale)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1,5")) << "the locale does write a comma";
    EXPECT_EQ(JsonFromValue(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(JsonFromValue(QVariantList{1.5, 1234567.25}), QStringLiteral("[1.5,1234567.25]"));
    EXPECT_EQ(JsonFromValue(1.5f), QStringLiteral("1.5"));
    QLocale::setDefault(antes);
}

TEST(JsonConverter, IndentedFormPutsEachMemberOnALineOfItsOwn)
{
    const QVariant v = dic({{"a", 1}, {"b", QVariantList{true, false}}, {"c", dic({})}});
    EXPECT_EQ(JsonFromValue(v, 2), QStringLiteral("{\r\n  \"a\": 1,\r\n  \"b\": [\r\n    true,\r\n    false\r\n  ],"
                                                  "\r\n  \"c\": {\r\n  }\r\n}"));
    EXPECT_EQ(JsonFromValue(QVariantList{1}, QStringLiteral("\t-")), QStringLiteral("[\r\n\t1\r\n]"))
        << "a text indentation repeats its first character";
    EXPECT_EQ(JsonFromValue(QVariantList{QVariantList{1}}, 1), QStringLiteral("[\r\n [\r\n  1\r\n ]\r\n]"));
}

TEST(JsonConverter, DatesAreWrittenInUtc)
{
    const QTimeZone madrid("Europe/Madrid");
    ASSERT_TRUE(madrid.isValid());
    const struct {
        QDateTime local;
        const char* iso;
    } casos[] = {
        {QDateTime(QDate(2024, 1, 15), QTime(10, 30, 5)), "2024-01-15T09:30:05.000Z"},    // winter, one hour ahead
        {QDateTime(QDate(2024, 7, 15), QTime(10, 30, 5, 999)), "2024-07-15T08:30:05.000Z"}, // summer; no milliseconds
        {QDateTime(QDate(2024, 1, 1), QTime(0, 30)), "2023-12-31T23:30:00.000Z"},          // the day before in UTC
        {QDateTime(QDate(2024, 3, 31), QTime(3, 0)), "2024-03-31T01:00:00.000Z"},          // right after the change
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConvertToIso(c.local, madrid), QString::fromLatin1(c.iso)) << c.iso;
    // A date already in UTC is not moved.
    EXPECT_EQ(ConvertToIso(QDateTime(QDate(2024, 1, 15), QTime(10, 30, 5), QTimeZone::utc()), madrid),
              QStringLiteral("2024-01-15T10:30:05.000Z"));

    // Through the writer, in the system's zone.
    const QByteArray tz = qgetenv("TZ");
    qputenv("TZ", "Europe/Madrid");
    EXPECT_EQ(JsonFromValue(dic({{"f", QDateTime(QDate(2024, 1, 15), QTime(10, 30, 5))}})),
              QStringLiteral(R"({"f":"2024-01-15T09:30:05.000Z"})"));
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
}

TEST(JsonConverter, ADateThatCannotBeConvertedRaisesItsErrors)
{
    const auto [utc, textoUtc] = errorDe([] { ConvertToUtc(QDateTime()); });
    EXPECT_EQ(utc, kErrorConversionUtc);
    EXPECT_TRUE(textoUtc.startsWith(QStringLiteral("UTC conversion error: 13 - "))) << qPrintable(textoUtc);
    const auto [iso, textoIso] = errorDe([] { ConvertToIso(QDateTime()); });
    EXPECT_EQ(iso, kErrorConversionIso);
    EXPECT_TRUE(textoIso.startsWith(QStringLiteral("ISO 8601 conversion error: 10012 - UTC conversion error: ")))
        << qPrintable(textoIso);
    // In a dictionary the error reaches the caller.
    EXPECT_EQ(errorDe([] { JsonFromValue(dic({{"f", QDateTime()}})); }).first, kErrorConversionIso);
}
