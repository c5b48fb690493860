// The XML number formats under the program's two kinds of separators, the
// TicketBAI endpoints for each territory and mode, the certificate's
// sealed password, and the check behind "Comprobar libreria".

#include "apoyo/CertificadosPrueba.h"
#include "apoyo/Entorno.h"
#include "compliance/facturae/moduloFace.h"
#include "compliance/tbai/AjustesTbai.h"
#include "core/AjustesFormato.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// The program's own separators ("," and ".") or those of an English
// locale kept by the user's choice; restored afterwards.
struct Separadores {
    // Both members are initialised before the constructor body runs, so they hold the values in
    // force before the change. A default-constructed QLocale is a copy of the current default
    // locale.
    AjustesFormatoEmpresa antes = AjustesFormato();
    QLocale localAntes;
    // Changes state shared by the whole process, so the object has to stay alive for as long as
    // the code under test runs with these separators.
    Separadores(QChar decimal, QChar miles, QLocale::Language idioma)
    {
        AjustesFormato().separadorDecimal = decimal;
        AjustesFormato().separadorMiles = miles;
        QLocale::setDefault(QLocale(idioma));
    }
    // Runs even when the scope is left by an exception, so a failure halfway cannot leave the
    // changed separators to later tests.
    ~Separadores()
    {
        AjustesFormato() = antes;
        QLocale::setDefault(localAntes);
    }
};

// The settings outlive a single test, so the three sections used here are emptied both before and
// after each one. The first cleaning guards against leftovers from elsewhere, the second keeps
// these values from reaching other tests.
class AjustesTbaiPrueba : public ::testing::Test {
protected:
    void SetUp() override { limpiar(); }
    void TearDown() override { limpiar(); }
    static void limpiar()
    {
        for (const char* s : {"tBai", "face", "Firma"})
            BorrarConfiguracion(QString::fromLatin1(s));
    }
    // Writes to the tBai section only; tests that need face or Firma call GuardarConfiguracion
    // themselves.
    static void poner(const QString& clave, const QString& valor)
    {
        GuardarConfiguracion(QStringLiteral("tBai"), clave, valor);
    }
};

} // namespace

TEST(FormatosXml, ThePartsCasesUnderSpanishAndEnglishSeparators)
{
    struct Caso {
        QVariant valor;
        int decimales;
        const char* esperado;
    };
    // The ties 2.125 and -2.125 are exact in binary, so they pin the rounding rule: halves go away
    // from zero, to 2.13 and -2.13, where rounding to even would give 2.12. A result that rounds
    // to zero carries no minus sign, so -0.001 gives "0.00". The 123456.789 row shows that no
    // thousands separator is written, and the float and qint64 rows that the variant's numeric
    // type makes no difference.
    const Caso comunes[] = {
        {0, 2, "0.00"},
        {0.5, 2, "0.50"},
        {5, 2, "5.00"},
        {123456.789, 2, "123456.79"},
        {-3.456, 2, "-3.46"},
        {2.125, 2, "2.13"},
        {-2.125, 2, "-2.13"},
        {12.34567, 4, "12.3457"},
        {1.5, 8, "1.50000000"},
        {QVariant::fromValue(21.0f), 2, "21.00"},
        {QVariant::fromValue(qint64(7)), 2, "7.00"},
        {-0.001, 2, "0.00"},
        {-0.0, 8, "0.00000000"},
    };
    struct Regional {
        const char* nombre;
        QChar decimal;
        QChar miles;
        QLocale::Language idioma;
        const char* texto;  // 1234.56 written as its users write it
    };
    const Regional regionales[] = {
        {"Spanish", QLatin1Char(','), QLatin1Char('.'), QLocale::Spanish, "1.234,56"},
        {"English", QLatin1Char('.'), QLatin1Char(','), QLocale::English, "1,234.56"},
    };
    for (const Regional& r : regionales) {
        SCOPED_TRACE(r.nombre);
        // Lives for one pass of the loop, so the previous separators are back before the next
        // region saves and changes them again.
        const Separadores s(r.decimal, r.miles, r.idioma);
        for (const Caso& c : comunes)
            EXPECT_EQ(formatearDecimalXmlDecimales(c.valor, c.decimales), QString::fromLatin1(c.esperado))
                << c.valor.toString().toStdString();
        // Text is read with the separators in force, while the output has a point for decimals and
        // no grouping: "1.234,56" in the Spanish pass and "1,234.56" in the English one both
        // become "1234.56".
        EXPECT_EQ(formatearDecimalXml(QString::fromLatin1(r.texto)), QStringLiteral("1234.56"));
        EXPECT_EQ(formatearDecimalXml4(QString::fromLatin1(r.texto)), QStringLiteral("1234.5600"));
        EXPECT_EQ(formatearDecimalXml8(QVariant(1.5)), QStringLiteral("1.50000000"));
    }
}

TEST(FormatosXml, AValueWithoutANumberGoesBackToTheCaller)
{
    struct Caso {
        QVariant valor;
        int error;
    };
    // A variant that holds no value, typed or not, is error 94. An empty string still counts as
    // text, so it gives 13 like "doce".
    const Caso casos[] = {
        {QVariant(), 94},
        {QVariant(QMetaType(QMetaType::Double)), 94},
        {QStringLiteral("doce"), 13},
        {QString(), 13},
    };
    for (const Caso& c : casos) {
        // Written out instead of using EXPECT_THROW because the error number has to be checked
        // too. ADD_FAILURE reports a call that returned normally, and the loop goes on to the next
        // case.
        try {
            formatearDecimalXml(c.valor);
            ADD_FAILURE() << "formatted " << c.valor.toString().toStdString();
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), c.error);
        }
    }
}

TEST_F(AjustesTbaiPrueba, EndpointsByTerritoryModeAndOverride)
{
    // Runs before the tables are read, as the expected values below are taken from them.
    cargarUrlsTbai();
    struct Caso {
        const char* nombre;
        QList<QPair<QString, QString>> ajustes;
        const char* operacion;
        QString esperado;
    };
    // A copy of the entry, not a reference, so the last check of the test can tell whether the
    // overrides applied in between have altered the table.
    const QString arabaAlta = UrlsTbaiProduccion[0][0];
    // The settings are territory 0 for Araba, the default, 1 for Bizkaia and 2 for Gipuzkoa, and
    // test mode only when Pre is "1". So "si" with " 2 " gives the production address for
    // Gipuzkoa, the blanks around the number being ignored. Operation names are case-sensitive,
    // and an unknown one gives an empty string even with territory 7: no territory error is raised
    // for it.
    const Caso casos[] = {
        {"no setting: Araba production submission", {}, "Alta",
         QStringLiteral("https://ticketbai.araba.eus/TicketBAI/v1/facturas/")},
        {"no setting: Araba production QR", {}, "QR", QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/")},
        {"Bizkaia test QR is the production one", {{"Pre", "1"}, {"foral", "1"}}, "QR", UrlsTbaiProduccion[2][1]},
        {"Bizkaia cancellation is the query service", {{"foral", "1"}}, "anulacion",
         QStringLiteral("https://sarrerak.bizkaia.eus/N3B4001M/kontsulta")},
        {"Gipuzkoa test submission", {{"Pre", "1"}, {"foral", "2"}}, "Alta",
         QStringLiteral("https://tbai-prep.egoitza.gipuzkoa.eus/WAS/HACI/HTBRecepcionFacturasWEB/rest/"
                        "recepcionFacturas/alta")},
        {"Araba test cancellation", {{"Pre", "1"}}, "anulacion",
         QStringLiteral("https://pruebas-ticketbai.araba.eus/TicketBAI/v1/anulaciones/")},
        {"a QR override for every territory and mode", {{"Pre", "1"}, {"foral", "2"}, {"tbaiQr", "https://qr.example/"}},
         "QR", QStringLiteral("https://qr.example/")},
        {"an override is given as stored", {{"tbaiAlt", "no es una dirección"}}, "Alta", QStringLiteral("no es una dirección")},
        {"a mode other than 1 is production", {{"Pre", "si"}, {"foral", " 2 "}}, "Alta",
         QStringLiteral("https://tbai-z.egoitza.gipuzkoa.eus/sarrerak/alta")},
        {"an empty operation", {}, "", QString()},
        {"an operation in another case", {}, "alta", QString()},
        {"an unknown operation with a broken territory", {{"foral", "7"}}, "Baja", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // SetUp runs once for the whole test, not per row, so without this a foral or an override
        // from one row would carry over into the next.
        limpiar();
        for (const auto& [clave, valor] : c.ajustes)
            poner(clave, valor);
        // The settings were written after cargarUrlsTbai ran, so this also shows that mode,
        // territory and overrides are looked up at the time of the call.
        EXPECT_EQ(urlTbai(QString::fromUtf8(c.operacion)), c.esperado);
    }
    // Every default is a TLS-secured address.
    for (const TablaUrlsTbai* t : {&UrlsTbaiProduccion, &UrlsTbaiPruebas})
        for (const auto& fila : *t)
            for (const QString& url : fila)
                EXPECT_TRUE(url.startsWith(QLatin1String("https://"))) << url.toStdString();
    EXPECT_EQ(arabaAlta, UrlsTbaiProduccion[0][0]);
}

TEST_F(AjustesTbaiPrueba, ATerritoryOutsideTheThreeIsRefusedNamingTheSetting)
{
    cargarUrlsTbai();
    // Two integers outside 0 to 2, a word and a fraction written with a comma. Each value
    // overwrites the one before, so no cleaning is needed between passes.
    for (const char* foral : {"3", "-1", "Araba", "1,5"}) {
        SCOPED_TRACE(foral);
        poner(QStringLiteral("foral"), QString::fromLatin1(foral));
        for (const char* op : {"Alta", "QR"}) {
            try {
                urlTbai(QString::fromLatin1(op));
                ADD_FAILURE() << "an endpoint for territory " << foral;
            } catch (const ErrorNumerado& e) {
                // Either number is accepted, 9 or 13; what matters to the user is that the
                // description names the setting to correct.
                EXPECT_TRUE(e.numero() == 9 || e.numero() == 13);
                EXPECT_TRUE(e.descripcion().contains(QStringLiteral("tBai\\foral"))) << e.descripcion().toStdString();
            }
        }
        // The expression covers both the reading and the query, so the test does not fix which of
        // the two throws.
        EXPECT_THROW(AjustesTbai::Leer().porLotesLroe(), ErrorNumerado);
    }
}

TEST_F(AjustesTbaiPrueba, SettingsAreReadAfreshWithTheirDefaults)
{
    // Stored before cargarUrlsTbai, since that call is what brings the licence into
    // LicenciaTbaiProduccion.
    poner(QStringLiteral("LicenciaTbai"), QStringLiteral("TBAIARbjjMClHd8A0Hm8"));
    cargarUrlsTbai();
    EXPECT_EQ(LicenciaTbaiProduccion, QStringLiteral("TBAIARbjjMClHd8A0Hm8"));

    AjustesTbai a = AjustesTbai::Leer();
    EXPECT_FALSE(a.activo());
    EXPECT_FALSE(a.pruebas());
    EXPECT_EQ(a.territorio(), firma::Territorio::Araba);
    // No person type chosen: the company's tax number decides.
    EXPECT_TRUE(a.personaFisica(QStringLiteral("12345678Z")));
    // The same object answers differently for each number: one starting with a digit is taken as a
    // person's, one starting with B as a company's.
    EXPECT_FALSE(a.personaFisica(QStringLiteral("B12345678")));
    EXPECT_EQ(a.impuesto(), QStringLiteral("01"));
    EXPECT_EQ(a.versionSoftware(), VersionProgramaTbai());
    EXPECT_FALSE(a.hayCertificado());

    poner(QStringLiteral("Activar"), QStringLiteral("1"));
    poner(QStringLiteral("foral"), QStringLiteral("1"));
    poner(QStringLiteral("VersionSoftware"), QStringLiteral("2.1"));
    GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Persona"), QStringLiteral("Juridica"));
    GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Impuesto"), QStringLiteral("03"));
    // Readers and writers spell the section either way: it is one section.
    GuardarConfiguracion(QStringLiteral("firma"), QStringLiteral("FicheroFirma"), QStringLiteral("empresa.pfx"));
    // Read again to pick up the values just stored. The explicit Persona now outweighs the tax
    // number, so 12345678Z, a person's above, is no longer treated as one.
    a = AjustesTbai::Leer();
    EXPECT_TRUE(a.activo());
    EXPECT_TRUE(a.porLotesLroe());
    EXPECT_FALSE(a.personaFisica(QStringLiteral("12345678Z")));
    EXPECT_EQ(a.impuesto(), QStringLiteral("03"));
    EXPECT_EQ(a.versionSoftware(), QStringLiteral("2.1"));
    EXPECT_EQ(a.FicheroFirma, QStringLiteral("empresa.pfx"));
}

TEST_F(AjustesTbaiPrueba, ThePasswordIsStoredSealedAndHandedOutOnlyForTheCall)
{
    const QString clave = QStringLiteral("Pfx-Clave 2024 ñ");
    GuardarClaveCertificado(clave);
    const QString guardado = LeerConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroPass"));
    EXPECT_FALSE(guardado.isEmpty());
    // Looks for the password anywhere in the stored text, so adding a prefix or suffix to the
    // plain value would not pass.
    EXPECT_FALSE(guardado.contains(clave));
    QString vista;
    // Builds a string with its own characters. A plain assignment would share the buffer of c, and
    // vista would then depend on what happens to it once the callback has returned.
    UsarClaveCertificado([&](const QString& c) { vista = QString(c.constData(), c.size()); });
    EXPECT_EQ(vista, clave);

    // A password an older version stored in the clear is read once and sealed then.
    GuardarConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroPass"), QStringLiteral("antigua"));
    UsarClaveCertificado([&](const QString& c) { vista = QString(c.constData(), c.size()); });
    EXPECT_EQ(vista, QStringLiteral("antigua"));
    EXPECT_NE(LeerConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroPass")), QStringLiteral("antigua"));
    // The second reading starts from the sealed form, which shows that sealing the old value did
    // not change the password it yields.
    UsarClaveCertificado([&](const QString& c) { vista = QString(c.constData(), c.size()); });
    EXPECT_EQ(vista, QStringLiteral("antigua"));

    // A failure inside the call reaches the caller.
    EXPECT_THROW(UsarClaveCertificado([](const QString&) { throw ErrorNumerado(5, QStringLiteral("fallo")); }), ErrorNumerado);
}

TEST_F(AjustesTbaiPrueba, TheLibraryCheckSaysInstalledOnlyWhenEverythingWorks)
{
    const pruebas::AutoridadPrueba autoridad(QStringLiteral("Autoridad de comprobación"));
    pruebas::CarpetaTemporal carpeta;
    const QString valido = carpeta.ruta(QStringLiteral("valido.pfx"));
    const QString caducado = carpeta.ruta(QStringLiteral("caducado.pfx"));
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    // The end date is fixed because the success message is compared word for word, date included;
    // the start only has to lie in the past.
    ASSERT_TRUE(pruebas::EscribirFichero(
        valido, autoridad.emitir(QStringLiteral("Salón"), ahora.addYears(-1), QDateTime(QDate(2040, 6, 30), QTime(12, 0), Qt::UTC))
                    .pkcs12(QStringLiteral("uno"))));
    // Has the same issuer and password as the valid one, so its dates are what should make the
    // check refuse it.
    ASSERT_TRUE(pruebas::EscribirFichero(
        caducado,
        autoridad.emitir(QStringLiteral("Viejo"), ahora.addYears(-3), ahora.addYears(-1)).pkcs12(QStringLiteral("uno"))));
    struct Caso {
        const char* nombre;
        QString certificado;
        QString clave;
        bool instalada;
        // A fragment of the expected reason, not the whole message; it is not looked at when the
        // check should succeed.
        const char* motivo;
    };
    const Caso casos[] = {
        {"all well", valido, QStringLiteral("uno"), true, ""},
        {"wrong password", valido, QStringLiteral("dos"), false, "contraseña"},
        {"expired", caducado, QStringLiteral("uno"), false, "caducó"},
        {"no certificate", QString(), QString(), false, "ningún certificado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both settings are rewritten for each row, so the last one replaces the earlier path and
        // password with empty values.
        GuardarConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroFirma"), c.certificado);
        GuardarClaveCertificado(c.clave);
        const ComprobacionLibreria r = ComprobarLibreriaTbai();
        EXPECT_EQ(r.instalada, c.instalada);
        if (c.instalada) {
            // The first line as ever; the second, whose certificate it is and until when.
            EXPECT_EQ(r.mensaje,
                      QStringLiteral("Libreria Instalada\nCertificado de «Salón», válido hasta el 30-06-2040 12:00 (UTC)."));
        } else {
            EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("Hay alguna incidencia instalacion manual\n")));
            EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(c.motivo))) << r.mensaje.toStdString();
            // The message must not repeat the password. Empty ones are left out because every
            // string contains the empty string, and the check would fail for the row without a
            // certificate.
            EXPECT_FALSE(!c.clave.isEmpty() && r.mensaje.contains(c.clave));
        }
    }
}
