// The rules behind the TicketBAI history and LROE windows: removing an
// address branch from a stored answer, reading an answer and a record,
// the series of "Generar Desde", the order of the batches and the rows of
// a request.

#include "compliance/tbai/LogicaHistoricoTbai.h"
#include "compliance/tbai/encoding/Base64Coder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Builds a record of one document, series and number chosen by the caller. An empty series leaves
// out SerieFactura altogether, and destinatario is pasted in unchecked, so it must be well-formed
// XML or the record can't be read. The chaining block at the end names another series and number
// (X and 1), which must not be taken for the record's own.
QByteArray registro(const char* serie, const char* numero, const char* destinatario = "")
{
    // The issuer's NIF comes before any recipient's, so a search for the bare element name would
    // find the wrong one. That is why the recipient is asked for below as "IDDestinatario//NIF".
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBai xmlns:T=\"urn:ticketbai:emision\">"
                      "<Sujetos><Emisor><NIF>B12345678</NIF></Emisor>")
           + destinatario
           + "</Sujetos><Factura><CabeceraFactura>" + (*serie ? QByteArray("<SerieFactura>") + serie + "</SerieFactura>" : "")
           + "<NumFactura>" + numero
           + "</NumFactura><FechaExpedicionFactura>15-03-2024</FechaExpedicionFactura>"
             "<HoraExpedicionFactura>09:15:07</HoraExpedicionFactura></CabeceraFactura><DatosFactura>"
             "<ImporteTotalFactura>12.25</ImporteTotalFactura></DatosFactura></Factura>"
             "<HuellaTBAI><EncadenamientoFacturaAnterior><SerieFacturaAnterior>X</SerieFacturaAnterior>"
             "<NumFacturaAnterior>1</NumFacturaAnterior></EncadenamientoFacturaAnterior></HuellaTBAI></T:TicketBai>";
}

} // namespace

// The branch goes together with its tags and the line breaks inside it, leaving the text on both
// sides joined. A branch that differs in letter case, has no line breaks or holds a blank in its
// address leaves the text unchanged.
TEST(LogicaHistoricoTbai, QuitaRamaRemovesOnlyTheFirstAddressBranchOnItsOwnLines)
{
    // The line ends are mixed on purpose: a CRLF, an empty line ended by a bare LF, the address,
    // and a CRLF again. The match has to bear more than one break before the address.
    const QString rama = QStringLiteral("<UrlEnvio>\r\n\nhttps://tbai.example.eus/alta-1/\r\n</UrlEnvio>");
    const struct {
        const char* caso;
        QString texto, esperado;
    } casos[] = {
        {"on its own lines", "<a>" + rama + "<b/></a>", "<a><b/></a>"},
        {"on one line stays", "<a><UrlEnvio>https://x.eus/</UrlEnvio></a>", "<a><UrlEnvio>https://x.eus/</UrlEnvio></a>"},
        {"of two only the first", "<a>" + rama + rama + "</a>", "<a>" + rama + "</a>"},
        {"another letter case stays", "<a><urlenvio>\r\nhttps://x.eus/\r\n</urlenvio></a>",
         "<a><urlenvio>\r\nhttps://x.eus/\r\n</urlenvio></a>"},
        {"a blank inside stays", "<a><UrlEnvio>\r\nhttps://x.eus/a b\r\n</UrlEnvio></a>",
         "<a><UrlEnvio>\r\nhttps://x.eus/a b\r\n</UrlEnvio></a>"},
        {"none", "<a/>", "<a/>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QuitaRama(c.texto, QStringLiteral("UrlEnvio")), c.esperado) << c.caso;
}

TEST(LogicaHistoricoTbai, AStoredAnswerIsReadOutAsItsEntry)
{
    const QString aceptada = QStringLiteral(
        "<T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><UrlEnvio>\r\nhttps://x.eus/alta\r\n</UrlEnvio>"
        "<Salida><FechaRecepcion>15-03-2024 10:31:00</FechaRecepcion><Estado>00</Estado>"
        "<Descripcion>Recibido</Descripcion><IdentificadorTBAI>TBAI-B12345678-150324-ABC-123</IdentificadorTBAI>"
        "</Salida></T:TicketBaiResponse>");
    // The state sits under Salida, below a root with a namespace prefix, and the address branch is
    // still in the text: reading does not depend on QuitaRama having run first.
    const RespuestaTbai r = LeerRespuestaHistorico(aceptada);
    EXPECT_TRUE(r.esXml);
    EXPECT_EQ(r.estado, QStringLiteral("00"));
    EXPECT_EQ(TextoEntradaHistorico(r), QStringLiteral("15-03-2024 10:31:00 - Recibido"));
    // Not XML (an apostrophe made a grave accent where the XML needed it): empty date and description.
    const RespuestaTbai roto = LeerRespuestaHistorico(QStringLiteral("<a b=`x`/>"));
    EXPECT_FALSE(roto.esXml);
    // The separator stays when both parts are empty, so an unreadable answer still gives an entry
    // to list, one without date or text.
    EXPECT_EQ(TextoEntradaHistorico(roto), QStringLiteral(" - "));
}

TEST(LogicaHistoricoTbai, TheRecordsStateSaysWhereItStands)
{
    RegistroTbaiGuardado r;
    EXPECT_EQ(TextoEstadoRegistroTbai(std::nullopt), QStringLiteral("Sin registro TicketBAI"));
    r.estado = kTbaiPendiente;
    EXPECT_EQ(TextoEstadoRegistroTbai(r), QStringLiteral("Registro TicketBAI pendiente de envío"));
    // The count and the reason show up once there has been an attempt; the untried record above
    // gets the bare sentence.
    r.intentos = 2;
    r.motivo = QStringLiteral("No se puede conectar");
    EXPECT_EQ(TextoEstadoRegistroTbai(r),
              QStringLiteral("Registro TicketBAI pendiente de envío (2 intentos): No se puede conectar"));
    // The two attempts are still set in r, yet the text of a refused record leaves them out and
    // gives the reason after a colon. An accepted one puts its reason in brackets.
    r.estado = kTbaiRechazado;
    r.motivo = QStringLiteral("Estado 01: Rechazado");
    EXPECT_EQ(TextoEstadoRegistroTbai(r), QStringLiteral("Registro TicketBAI rechazado: Estado 01: Rechazado"));
    r.estado = kTbaiAceptado;
    r.motivo = QStringLiteral("Lote LROE 15032024103000");
    EXPECT_EQ(TextoEstadoRegistroTbai(r), QStringLiteral("Registro TicketBAI aceptado por Hacienda (Lote LROE 15032024103000)"));
}

// The series is cut off by the number's length. Up to seven digits it is 0; 10000015 has eight and
// gives its first, 1; 120000015 has nine and gives 12. Ten digits also give two: 9900000001 is 99,
// where dividing by ten million would give 990.
TEST(LogicaHistoricoTbai, TheFirstTicketsLengthGivesItsSeries)
{
    const struct {
        const char* numero;
        const char* serie;
    } casos[] = {{"1234567", "0"}, {"15", "0"}, {"10000015", "1"}, {"120000015", "12"}, {"9900000001", "99"}};
    for (const auto& c : casos)
        EXPECT_EQ(SerieTicketInicial(QString::fromLatin1(c.numero)), QLatin1String(c.serie)) << c.numero;
}

TEST(LogicaHistoricoTbai, ARecordIsReadOutByItsElements)
{
    // Two recipients with different tax numbers, the second without a name, so that a reader
    // taking the last one or joining both would be noticed.
    const QByteArray destinatario = "<Destinatarios><IDDestinatario><NIF>12345678Z</NIF>"
                                    "<ApellidosNombreRazonSocial>Ane Goñi</ApellidosNombreRazonSocial></IDDestinatario>"
                                    "<IDDestinatario><NIF>X0000000T</NIF></IDDestinatario></Destinatarios>";
    // NumeroFactura is no element of the record but is put together from series and number, the
    // number filled to five digits: FS24 and 15 give FS2400015. An element that is missing, or
    // bytes that are not XML, give an empty text rather than an error.
    const struct {
        QByteArray registro;
        const char* elemento;
        const char* valor;
    } casos[] = {
        {registro("5", "15"), "NumeroFactura", "0500015"},           // a one-digit series after a zero
        {registro("FS24", "15"), "NumeroFactura", "FS2400015"},      // letters stay as they are
        {registro("", "123456"), "NumeroFactura", "123456"},         // no series
        {registro("FS24", "15", destinatario.constData()), "IDDestinatario//NIF", "12345678Z"},  // the first recipient
        {registro("FS24", "15", destinatario.constData()), "IDDestinatario//ApellidosNombreRazonSocial", "Ane Goñi"},
        {registro("FS24", "15"), "IDDestinatario//NIF", ""},         // a ticket has none
        {registro("FS24", "15"), "ImporteTotalFactura", "12.25"},
        {QByteArray("no es XML"), "ImporteTotalFactura", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(leerXmlTbai(c.registro, QString::fromLatin1(c.elemento)), QString::fromUtf8(c.valor)) << c.elemento;
}

TEST(LogicaHistoricoTbai, ARequestGivesOneRowPerRecordInOrder)
{
    // The third entry is not Base64 and so can't hold a record. Number 16 comes before 15 to show
    // that the rows follow the request and are not sorted.
    const QByteArray peticion =
        "<?xml version=\"1.0\"?><p:LROEPF140IngresosConFacturaConSGAltaPeticion xmlns:p=\"urn:x\"><Cabecera>"
        "<NIF>B12345678</NIF></Cabecera><Ingresos><Ingreso><TicketBai>"
        + Base64Ascii(registro("FS24", "16")) + "</TicketBai></Ingreso><Ingreso><TicketBai>"
        + Base64Ascii(registro("FS24", "15")) + "</TicketBai></Ingreso><Ingreso><TicketBai>@@</TicketBai></Ingreso>"
        "</Ingresos></p:LROEPF140IngresosConFacturaConSGAltaPeticion>";
    const QList<FilaEnvioLroe> filas = FilasEnvioLroe(peticion);
    // Stops here on a wrong count, since the lines below index the list.
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].numero, QStringLiteral("FS2400016"));
    EXPECT_EQ(filas[0].fechaHora, QStringLiteral("15-03-2024 09:15:07"));
    EXPECT_EQ(filas[0].total, QStringLiteral("12.25"));
    EXPECT_EQ(filas[1].numero, QStringLiteral("FS2400015"));
    // An unreadable record keeps its row, so the rows still match the entries of the request one
    // to one.
    EXPECT_EQ(filas[2].numero, QStringLiteral("Registro ilegible"));
}

TEST(LogicaHistoricoTbai, BatchesAreListedNewestFirst)
{
    QTemporaryDir dir;
    // The names are day, month, year and time, so their text order is not their order in time:
    // 31122023235959 is the highest as text but the oldest batch here.
    for (const char* n : {"15032024103000", "02042024090000", "15032024103000_2", "31122023235959", "notas"})
        QDir(dir.path()).mkdir(QString::fromLatin1(n));
    // Sorted by the date read from the name: 2 April comes before 15 March. Of two folders of the
    // same second the one with the suffix _2 counts as newer, and a name that is no date goes
    // last.
    EXPECT_EQ(LotesLroe(dir.path()), QStringList({"02042024090000", "15032024103000_2", "15032024103000",
                                                  "31122023235959", "notas"}));
    EXPECT_TRUE(LotesLroe(dir.filePath(QStringLiteral("no-existe"))).isEmpty());
}
