// The pieces of a TicketBAI record that are plain rules: tax numbers, the
// rounding and the description filter of the line details, the amounts of
// a ticket line and of an invoice line with its discounts, the rates as
// text, the identifier and QR link with their CRCs, and what an answer of
// the tax office says.

#include "compliance/tbai/DetallesTbai.h"
#include "compliance/tbai/EnvioTbai.h"
#include "compliance/tbai/QrTbai.h"
#include "compliance/tbai/RegistroTbai.h"
#include "core/AjustesFormato.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/xml/DocumentoXml.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Blanks and punctuation go, letters turn to capitals and a leading ES is taken away before the
// length counts; what is shorter than nine gets zeros on the left. "1234567" has seven characters
// and gains two zeros, and an empty number becomes nine zeros.
TEST(IdentificadorTbai, TaxNumbersAreNormalisedToNineCharacters)
{
    const struct {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"b-12.345.678", "B12345678"},
        {"12345678z", "12345678Z"},
        {"1234567", "001234567"},
        {"", "000000000"},
        {"ESB12345678", "B12345678"},      // the country prefix of a Spanish number goes
        {" 12 345 678-Z ", "12345678Z"},
        {"(B)12/345*678", "B12345678"},
        {"ñ1234567", "0Ñ1234567"},         // letters with accents stay
    };
    // Both sides go through fromUtf8 because the table holds an ñ, which takes two bytes: read
    // byte by byte it would count as two characters and the padding would come out one zero short.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(normalizarIdentificador(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado));
    }
    // Longer than nine once cleaned: refused, never cut.
    for (const char* largo : {"B123456789", "FRB12345678", "ESB123456789"}) {
        SCOPED_TRACE(largo);
        try {
            // The loop looks for the exception, so the result is dropped. B123456789 has ten
            // characters, FR is not taken away and makes eleven, and ESB123456789 still has ten
            // without its ES.
            normalizarIdentificador(QString::fromLatin1(largo));
            ADD_FAILURE() << "accepted";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), kErrorTbai);
            EXPECT_TRUE(e.descripcion().contains(QString::fromLatin1(largo)));
        }
    }
}

// The text is trimmed before it is measured: " 42 " counts as two characters and gets three zeros.
// The width is a minimum, so seven digits in a width of five come back whole.
TEST(IdentificadorTbai, ZerosAreAddedOnTheLeftUpToTheWidth)
{
    EXPECT_EQ(rellenarCeros(QStringLiteral(" 42 "), 5), QStringLiteral("00042"));
    EXPECT_EQ(rellenarCeros(QStringLiteral("12345"), 5), QStringLiteral("12345"));
    EXPECT_EQ(rellenarCeros(QStringLiteral("1234567"), 5), QStringLiteral("1234567"));
    EXPECT_EQ(rellenarCeros(QString(), 3), QStringLiteral("000"));
}

// A half goes towards plus infinity, not away from zero: 2.125 gives 2,13 while -2.125 gives
// -2,12. Both are held exactly in binary, so they are true halves. Missing decimals are filled
// with zeros, as in 1.5 with eight.
TEST(DetallesTbai, RoundingGoesUpOnHalvesAndDownJustBelowThem)
{
    // AjustesFormato() gives access to shared settings, so the old ones are copied here and put
    // back after the loop; otherwise the comma would reach later tests.
    const AjustesFormatoEmpresa antes = AjustesFormato();
    AjustesFormato().separadorDecimal = QLatin1Char(',');
    const struct {
        double valor;
        int decimales;
        const char* texto;
        double numero;
    } casos[] = {
        {2.125, 2, "2,13", 2.13},
        {-2.125, 2, "-2,12", -2.12},
        {1.5, 8, "1,50000000", 1.5},
        // The value the double holds decides at a half: 2.675 is held as
        // 2.67499…, though its product by 100 rounds to 267.5; 1.005 is held
        // as 1.00499…; 2.345 is held as 2.34500…02.
        {2.675, 2, "2,67", 2.67},
        {1.005, 2, "1,00", 1.0},
        {2.345, 2, "2,35", 2.35},
        {-0.004, 2, "0,00", 0.0},      // no negative zero
        {10.123966942, 8, "10,12396694", 10.12396694},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(redondearDecimales(c.valor, c.decimales), QString::fromLatin1(c.texto));
        EXPECT_DOUBLE_EQ(valorRedondeadoDecimales(c.valor, c.decimales), c.numero);
    }
    AjustesFormato() = antes;
}

// Unwanted characters are removed, not replaced: señora loses its ñ and becomes seora. Blanks
// stay, so accented letters around a blank leave that blank rather than an empty text.
TEST(DetallesTbai, DescriptionsKeepOnlyPlainLettersDigitsAndBlanks)
{
    EXPECT_EQ(limpiarDescripcion(QStringLiteral("Peinado señora (2)")), QStringLiteral("Peinado seora 2"));
    EXPECT_EQ(limpiarDescripcion(QStringLiteral("Tinte 10€, ¡oferta!\n")), QStringLiteral("Tinte 10 oferta"));
    EXPECT_EQ(limpiarDescripcion(QStringLiteral("áéíóú ñç")), QStringLiteral(" "));
    EXPECT_EQ(limpiarDescripcion(QString()), QString());
}

// The details of some lines, as the record would hold them.
QList<QStringList> detalles(const std::vector<LineaDetalleTbai>& lineas, const ReglasDetallesTbai& reglas)
{
    xml::DocumentoXml d = xml::DocumentoXml::Nuevo(QStringLiteral("DetallesFactura"));
    dao::Database sinBase;
    generarDetallesFactura(sinBase, lineas, d.raiz(), reglas);
    QList<QStringList> r;
    for (const xml::NodoXml& detalle : d.raiz().hijos()) {
        QStringList campos;
        // Keeping name and value in document order lets one comparison check the order of the
        // elements and that Descuento is left out when there is no discount.
        for (const xml::NodoXml& c : detalle.hijos())
            campos << c.nombreLocal() + QLatin1Char('=') + c.texto();
        r << campos;
    }
    return r;
}

// In the ticket lines the price includes VAT: 12.25 / 1.21 gives the unit price 10.12396694, and 2
// x 12.25 the total 24.50. In the invoice lines VAT is added: 3 x 10 less 3.00 is 27.00, and 21 %
// more makes 32.67. The discount is the amount for the whole line, before VAT.
TEST(DetallesTbai, TheAmountsOfTicketAndInvoiceLines)
{
    // The 2 % prompt payment lowers the unit price to 9.80 first, so the 10 % discount is 2.94 of
    // 29.40. What is left, 26.46, with 21 % is 32.0166: a single rounding at the end would give
    // 32.02, so the expected 32.01 depends on a rounding made on the way. For the price of 4.126
    // the total comes from 4.13 x 1.21 = 4.9973, while 4.126 x 1.21 would round to 4.99.
    const struct {
        const char* caso;
        LineaDetalleTbai linea;
        ReglasDetallesTbai reglas;
        QStringList esperado;
    } casos[] = {
        {"ticket 2 x 12.25 with VAT",
         {QStringLiteral("CORTE"), QStringLiteral("Corte"), 2, 12.25, 21, 0},
         {0, true, 2},
         {"DescripcionDetalle=Corte", "Cantidad=2.00", "ImporteUnitario=10.12396694", "ImporteTotal=24.50"}},
        {"invoice 3 x 10 without VAT, 10 % off",
         {QStringLiteral("TINTE"), QStringLiteral("Tinte"), 3, 10, 21, 10},
         {0, false, 2},
         {"DescripcionDetalle=Tinte", "Cantidad=3.00", "ImporteUnitario=10.00000000", "Descuento=3.00",
          "ImporteTotal=32.67"}},
        {"the same invoice with 2 % prompt payment",
         {QStringLiteral("TINTE"), QStringLiteral("Tinte"), 3, 10, 21, 10},
         {2, false, 2},
         {"DescripcionDetalle=Tinte", "Cantidad=3.00", "ImporteUnitario=9.80000000", "Descuento=2.94",
          "ImporteTotal=32.01"}},
        {"an invoice price beyond the cents is priced at its cents",
         {QStringLiteral("X"), QStringLiteral("Laca"), 1, 4.126, 21, 0},
         {0, false, 2},
         {"DescripcionDetalle=Laca", "Cantidad=1.00", "ImporteUnitario=4.12600000", "ImporteTotal=5.00"}},
        {"a description that cleans to nothing takes the article code",
         {QStringLiteral("CHAMPÚ-1"), QStringLiteral("¿ñáé?"), 1, 12.1, 21, 0},
         {0, true, 2},
         {"DescripcionDetalle=CHAMP1", "Cantidad=1.00", "ImporteUnitario=10.00000000", "ImporteTotal=12.10"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QList<QStringList> r = detalles({c.linea}, c.reglas);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r.front(), c.esperado);
    }
}

// Lines B and C have a quantity and a price and still give no element: a description that is blank
// from the start drops the line, whereas one that loses its characters in the cleaning takes the
// article code. The 50 % of line A must not carry over to line D, whose fields are compared in
// full.
TEST(DetallesTbai, ABlankDescriptionWritesNothingAndEachLineStartsAfresh)
{
    const QList<QStringList> r =
        detalles({{QStringLiteral("A"), QStringLiteral("Con descuento"), 1, 100, 21, 50},
                  {QStringLiteral("B"), QStringLiteral("   "), 5, 9, 21, 0},
                  {QStringLiteral("C"), QString(), 5, 9, 21, 0},
                  {QStringLiteral("D"), QStringLiteral("Sin descuento"), 1, 100, 21, 0}},
                 {0, false, 2});
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].contains(QStringLiteral("Descuento=50.00")));
    EXPECT_EQ(r[1], (QStringList{"DescripcionDetalle=Sin descuento", "Cantidad=1.00", "ImporteUnitario=100.00000000",
                                 "ImporteTotal=121.00"}));
}

TEST(TipoTbai, RatesArePlainNumbersWithAPoint)
{
    EXPECT_EQ(TextoTipoTbai(21), QStringLiteral("21"));
    EXPECT_EQ(TextoTipoTbai(4), QStringLiteral("4"));
    EXPECT_EQ(TextoTipoTbai(5.5), QStringLiteral("5.5"));
    EXPECT_EQ(TextoTipoTbai(0), QStringLiteral("0"));
    EXPECT_EQ(TextoTipoTbai(10.25), QStringLiteral("10.25"));
}

// A signed record as far as the identifier reads it.
QByteArray registroFirmado(const QString& serie, const QString& firma)
{
    // These are the elements that the identifier and the link are made from. The date 05-03-2024
    // becomes 050324 in the identifier, and the total goes to the link as written, 12.50.
    xml::DocumentoXml d =
        xml::DocumentoXml::Nuevo(QStringLiteral("T:TicketBai"), QStringLiteral("urn:ticketbai:emision"), QStringLiteral("T"));
    d.raiz().anadir(QStringLiteral("Sujetos")).anadir(QStringLiteral("Emisor")).anadir(QStringLiteral("NIF"),
                                                                                     QStringLiteral("B12345678"));
    xml::NodoXml factura = d.raiz().anadir(QStringLiteral("Factura"));
    xml::NodoXml cab = factura.anadir(QStringLiteral("CabeceraFactura"));
    // A null series writes no element at all, while an empty one would write an empty element.
    if (!serie.isNull())
        cab.anadir(QStringLiteral("SerieFactura"), serie);
    cab.anadir(QStringLiteral("NumFactura"), QStringLiteral("123"));
    cab.anadir(QStringLiteral("FechaExpedicionFactura"), QStringLiteral("05-03-2024"));
    factura.anadir(QStringLiteral("DatosFactura")).anadir(QStringLiteral("ImporteTotalFactura"), QStringLiteral("12.50"));
    d.raiz().declararEspacio(QStringLiteral("ds"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
    xml::NodoXml s = d.raiz().anadir(QStringLiteral("ds:Signature"));
    if (!firma.isNull())
        s.anadir(QStringLiteral("ds:SignatureValue"), firma);
    return d.texto();
}

TEST(QrTbai, IdentifierAndLinkOfEachTerritory)
{
    // Identifier and CRCs worked out with an independent CRC-8 (polynomial
    // 0x07, initial 0) over the texts below.
    const QString firma = QString::fromLatin1("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(16).left(400);
    // Five characters of TBAI-, nine of the tax number, six of the date, thirteen of the
    // signature, three of the CRC and three more hyphens make 39. The series plays no part, so one
    // identifier serves every case.
    const QString id = QStringLiteral("TBAI-B12345678-050324-ABCDEFGHIJKLM-093");
    // A missing series leaves the s parameter out, while the series 0 keeps it with an empty
    // value. The closing cr is worked out over the link, so it changes with the base and the
    // series although the identifier is the same.
    const struct {
        const char* caso;
        QString serie;
        firma::Territorio territorio;
        QString base;
        QString qr;
    } casos[] = {
        {"Araba with series A", QStringLiteral("A"), firma::Territorio::Araba,
         QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/"),
         QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/?id=") + id + QStringLiteral("&s=A&nf=123&i=12.50&cr=215")},
        {"Gipuzkoa without series", QString(), firma::Territorio::Gipuzkoa,
         QStringLiteral("https://tbai.egoitza.gipuzkoa.eus/qr/"),
         QStringLiteral("https://tbai.egoitza.gipuzkoa.eus/qr/?id=") + id + QStringLiteral("&nf=123&i=12.50&cr=175")},
        {"Bizkaia with the series 0", QStringLiteral("0"), firma::Territorio::Bizkaia,
         QStringLiteral("https://batuz.eus/QRTBAI/"),
         QStringLiteral("https://batuz.eus/QRTBAI/?id=") + id + QStringLiteral("&s=&nf=123&i=12.50&cr=086")},
        {"a series with a blank and a slash is encoded", QStringLiteral("FS 24/B"), firma::Territorio::Araba,
         QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/"),
         QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/?id=") + id
             + QStringLiteral("&s=FS%2024%2FB&nf=123&i=12.50&cr=120")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const IdentificacionTbai r = IdentificarRegistroTbai(registroFirmado(c.serie, firma), c.territorio, c.base);
        EXPECT_EQ(r.identificador, id);
        EXPECT_EQ(r.identificador.size(), 39);
        EXPECT_EQ(r.qr, c.qr);
        EXPECT_EQ(r.firma, firma);
    }
}

// In a query string a bare + may be read as a blank, so + and / travel as %2B and %2F. The
// identifier itself keeps them, and its CRC 055 belongs to that plain text.
TEST(QrTbai, SignatureCharactersOfTheIdentifierAreEncodedInTheLink)
{
    const IdentificacionTbai r = IdentificarRegistroTbai(registroFirmado(QStringLiteral("A"), QStringLiteral("ab+/CDEFGHIJKLMNOP")),
                                                         firma::Territorio::Araba,
                                                         QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/"));
    EXPECT_EQ(r.identificador, QStringLiteral("TBAI-B12345678-050324-ab+/CDEFGHIJK-055"));
    EXPECT_EQ(r.qr, QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/?id=TBAI-B12345678-050324-ab%2B%2FCDEFGHIJK-055"
                                   "&s=A&nf=123&i=12.50&cr=027"));
}

TEST(QrTbai, AnUnsignedRecordHasAnEmptySignaturePartAndAMissingNumberIsRefused)
{
    // Without a signature value the thirteen characters shrink to nothing and two hyphens meet
    // before the CRC; no error is raised.
    const IdentificacionTbai r =
        IdentificarRegistroTbai(registroFirmado(QStringLiteral("A"), QString()), firma::Territorio::Araba, QString());
    EXPECT_TRUE(r.identificador.startsWith(QStringLiteral("TBAI-B12345678-050324--")));
    EXPECT_EQ(r.firma, QString());

    QByteArray sinNumero = registroFirmado(QStringLiteral("A"), QStringLiteral("X"));
    // The element is cut out of the serialised text, so this relies on the writer putting it
    // exactly like that; otherwise the record would keep its number and nothing would throw.
    sinNumero.replace("<NumFactura>123</NumFactura>", "");
    EXPECT_THROW(IdentificarRegistroTbai(sinNumero, firma::Territorio::Araba, QString()), ErrorNumerado);
}

TEST(RespuestaTbai, AcceptedRejectedAndUnreadableAnswers)
{
    const QString aceptada = QStringLiteral(
        "<?xml version=\"1.0\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><Salida>"
        "<IdentificadorTBAI>TBAI-B12345678-050324-ABCDEFGHIJKLM-093</IdentificadorTBAI>"
        "<FechaRecepcion>15-03-2024 10:31:00</FechaRecepcion><Estado>00</Estado>"
        "<Descripcion>Recibido</Descripcion><Azalpena>Jasota</Azalpena></Salida></T:TicketBaiResponse>");
    const RespuestaTbai a = LeerRespuestaTbai(aceptada);
    EXPECT_TRUE(a.aceptada());
    EXPECT_EQ(a.identificador, QStringLiteral("TBAI-B12345678-050324-ABCDEFGHIJKLM-093"));

    const QString rechazada = QStringLiteral(
        "<T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><Salida><FechaRecepcion>15-03-2024 10:31:00"
        "</FechaRecepcion><Estado>01</Estado><Descripcion>Rechazado</Descripcion><Azalpena>Baztertua</Azalpena>"
        "<ResultadosValidacion><Codigo>005</Codigo><Descripcion>El NIF no está identificado</Descripcion>"
        "<Azalpena>x</Azalpena></ResultadosValidacion><ResultadosValidacion><Codigo>011</Codigo>"
        "<Descripcion>Firma no válida</Descripcion><Azalpena>y</Azalpena></ResultadosValidacion></Salida>"
        "</T:TicketBaiResponse>");
    // motivo() puts the answer's own description first and then one line of code and description
    // for each validation result; the Azalpena texts are left out.
    const RespuestaTbai r = LeerRespuestaTbai(rechazada);
    EXPECT_FALSE(r.aceptada());
    EXPECT_TRUE(r.conEstado());
    EXPECT_EQ(r.motivo(), QStringLiteral("Rechazado\n005: El NIF no está identificado\n011: Firma no válida"));

    // An answer that cannot be read, even a null one, comes back without a state instead of
    // throwing, so a caller can tell it from a refusal.
    for (const QString& rara : {QStringLiteral("<html>Error</html>"), QStringLiteral("no es XML"), QString()}) {
        SCOPED_TRACE(rara.toStdString());
        EXPECT_FALSE(LeerRespuestaTbai(rara).conEstado());
    }
}

TEST(RespuestaTbaiGuardada, ApostrophesBecomeGraveAccentsAndALongAnswerKeepsItsFirst64KiB)
{
    const QString marca = QStringLiteral("[respuesta recortada: %1 bytes]");
    // The limit counts UTF-8 bytes and the mark comes after them, so a cut answer may be stored a
    // little longer than 65 536. The mark gives the size of the whole answer.
    const struct {
        const char* caso;
        QString respuesta, guardada;
    } casos[] = {
        {"an apostrophe", QStringLiteral("l'avis"), QStringLiteral("l`avis")},
        {"exactly 64 KiB", QString(65536, QLatin1Char('a')), QString(65536, QLatin1Char('a'))},
        {"one byte more", QString(65537, QLatin1Char('a')), QString(65536, QLatin1Char('a')) + marca.arg(65537)},
        // "ñ" is two bytes: 65 535 + 2 + 1 = 65 538, and it is not split.
        {"a character across the limit", QString(65535, QLatin1Char('a')) + QStringLiteral("ñb"),
         QString(65535, QLatin1Char('a')) + marca.arg(65538)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(RespuestaTbaiGuardada(c.respuesta), c.guardada);
    }
}

TEST(FormatearXml, OneElementALineIndented)
{
    // Two blanks a level: b is a child of the root and d a grandchild. An element that holds just
    // text stays on one line with it.
    const QString t = formatearXml(QStringLiteral("<?xml version=\"1.0\"?><a><b>1</b><c><d/></c></a>"));
    EXPECT_TRUE(t.contains(QStringLiteral("\n  <b>1</b>\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\n    <d/>\n")));
    EXPECT_THROW(formatearXml(QStringLiteral("<a><b></a>")), ErrorNumerado);
}

} // namespace
