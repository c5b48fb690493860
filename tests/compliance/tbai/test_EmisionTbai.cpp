// Tickets and invoices issued through the real save with TicketBAI on: the
// records kept with the issue, valid against the TicketBAI 1.2.2 schema,
// signed so that xmlsec1 verifies them, chained, identified and printed
// with their QR; sent after the commit to a loopback tax office that
// accepts, rejects or is not there; a corrected sale (a ticket invoiced, a
// rectifying invoice, a refund ticket) declared as a correction in each
// territory, and held once by the LROE batches of Bizkaia; and issues that
// cannot carry a record refused with the database as it was.

#include "ApoyoTbai.h"
#include "../../printing/ApoyoImpresion.h"
#include "apoyo/ServidorTls.h"
#include "apoyo/ValidarXml.h"
#include "compliance/ServicioTicketBai.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/LogicaHistoricoTbai.h"
#include "compliance/tbai/LoteLroe.h"
#include "compliance/tbai/QrTbai.h"
#include "compliance/tbai/encoding/Base64Coder.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "platform/qr/CodigoQr.h"
#include "platform/settings/Configuracion.h"
#include "pos/GuardarTicket.h"
#include "pos/modFacturarTicket.h"
#include "printing/CanalTicket.h"
#include "printing/DocumentoPdf.h"
#include "printing/ImprimirDocumento.h"
#include "sales/EscrituraFacVentas.h"
#include "schema/ClasesDocumento.h"
#include "platform/print/Impresoras.h"
#include "schema/DatosIniciales.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::ConEmpresaTbai;

namespace {

const QString kCabTickets = QStringLiteral("Cabecera Tickets de Venta");

// It names no record, so it can answer for whichever is sent: an answer that carries another
// record's IdentificadorTBAI would leave the record pending. nuevoServidor() answers with it until
// a test sets another.
const QByteArray kAceptada =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><Salida>"
    "<FechaRecepcion>15-03-2024 10:31:00</FechaRecepcion><Estado>00</Estado><Descripcion>Recibido</Descripcion>"
    "<Azalpena>Jasota</Azalpena><CSV>TBAI-ABC</CSV></Salida></T:TicketBaiResponse>";
// The apostrophe in the reason tells two stored texts apart: the record's motive keeps it, and the
// log turns it into a grave accent.
const QByteArray kRechazada =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><Salida>"
    "<FechaRecepcion>15-03-2024 10:31:00</FechaRecepcion><Estado>01</Estado><Descripcion>Rechazado</Descripcion>"
    "<Azalpena>Baztertua</Azalpena><ResultadosValidacion><Codigo>005</Codigo>"
    "<Descripcion>El fichero no cumple el esquema's XSD</Descripcion><Azalpena>x</Azalpena></ResultadosValidacion>"
    "</Salida></T:TicketBaiResponse>";

// CRC-8 of the tax offices (polynomial 0x07, initial 0), written again here
// so that the identifier is checked against a second reading of the rule.
QString crc8(const QString& texto)
{
    unsigned crc = 0;
    for (const char c : texto.toUtf8()) {
        // Without the cast a byte above 0x7F would be negative where char is signed and would set
        // bits beyond the eighth.
        crc ^= static_cast<unsigned char>(c);
        // One step per bit: the register moves left, and when the bit that falls out was set the
        // polynomial is added with exclusive or; the mask keeps eight bits. The single byte 0x01
        // reaches 0x80 after seven steps and becomes 0x100 ^ 0x07, masked to 0x07, in the eighth.
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80) ? ((crc << 1) ^ 0x07) & 0xFF : (crc << 1) & 0xFF;
    }
    // Three digits with zeros on the left, the width used in the identifier and the link: 7 is
    // written 007.
    return QStringLiteral("%1").arg(crc, 3, 10, QLatin1Char('0'));
}

// The LROE office's head of an answer that takes the whole submission.
const QByteArray kLoteCorrecto = "eus-bizkaia-n3-version: 1.0\r\neus-bizkaia-n3-tipo-respuesta: Correcto\r\n";

// What a record declares it corrects, as one line: FacturaSimplificada,
// FacturaEmitidaSustitucionSimplificada, the FacturaRectificativa's code and
// kind ("+importe" when it carries a substitution amount), then each invoice
// it names as series/number/date.
QString correccionDe(const QByteArray& registro)
{
    const xml::DocumentoXml d = xml::DocumentoXml::DesdeTexto(registro);
    const xml::NodoXml c = d.raiz().ruta(QStringLiteral("Factura/CabeceraFactura"));
    // A path that is missing gives an empty text instead of an error, which is how an element that
    // the record does not carry shows in the result.
    const auto texto = [](const xml::NodoXml& n, const char* ruta) {
        const xml::NodoXml h = n.ruta(QString::fromLatin1(ruta));
        return h ? h.texto() : QString();
    };
    // These four places are present whatever the record holds, so an empty one still keeps its bar
    // and the position tells which element it was. A plain ticket gives "S|||" and a refund
    // "S||R5|I"; the invoices named start at the fifth place.
    QStringList partes{texto(c, "FacturaSimplificada"), texto(c, "FacturaEmitidaSustitucionSimplificada"),
                       texto(c, "FacturaRectificativa/Codigo"),
                       texto(c, "FacturaRectificativa/Tipo")
                           + (c.ruta(QStringLiteral("FacturaRectificativa/ImporteRectificacionSustitutiva"))
                                  ? QStringLiteral("+importe")
                                  : QString())};
    if (const xml::NodoXml lista = c.ruta(QStringLiteral("FacturasRectificadasSustituidas")))
        for (const xml::NodoXml& f : lista.hijos(QStringLiteral("IDFacturaRectificadaSustituida")))
            partes << texto(f, "SerieFactura") + QLatin1Char('/') + texto(f, "NumFactura") + QLatin1Char('/')
                          + texto(f, "FechaExpedicionFactura");
    return partes.join(QLatin1Char('|'));
}

// The signed records a batch's submission carries, decoded.
std::vector<QByteArray> registrosDelLote(const QString& carpetaLotes)
{
    std::vector<QByteArray> r;
    // Each batch has its own folder, with the submission under Envio. The result follows the
    // folders by name and, inside a submission, the order of the document, which matters because
    // the test compares it with the order of issue.
    for (const QString& lote : QDir(carpetaLotes).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString envio = carpetaLotes + QLatin1Char('/') + lote + QStringLiteral("/Envio/") + FicheroEnvioLroe("240");
        const xml::DocumentoXml doc = xml::DocumentoXml::Cargar(envio);
        // The TicketBai element holds the signed record in Base64; decoded, it can be compared
        // byte for byte with the firmado kept in the database.
        for (const xml::NodoXml& n : doc.porNombreLocal(QStringLiteral("TicketBai")))
            r.push_back(BytesFromBase64(n.texto()));
    }
    return r;
}

// Adds to the company of ConEmpresaTbai a till, a customer, the rules of the save and a loopback
// tax office. A test saves with guardar(), which stores the ticket and its record, and then calls
// servicio.EnviarPendientes(), which sends to the address in the tbaiAlt setting; registro() and
// cabecera() read back what both steps left. As the steps are apart, a test can change the
// office's answer in between.
class EmisionTbai : public ConEmpresaTbai {
protected:
    void SetUp() override
    {
        ConEmpresaTbai::SetUp();
        // The loopback office's certificate comes from the test authority, so the sender has to
        // accept that authority or the connection would be refused.
        servicio.libreria.AutoridadesServidor = autoridadPem;
        // Short limits, so that a test whose office is gone sees its connection fail in seconds
        // rather than holding up the run.
        servicio.libreria.SegundosConexion = 5;
        servicio.libreria.SegundosSinAvance = 5;
        servicio.libreria.SegundosTotal = 10;
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
        empresa->insertar("Clientes", {{"Codigo", 25}, {"Razon Social", "Ane Goñi"}, {"NIF", "12345678Z"},
                                       {"Domicilio", "Kale Nagusia 3"}, {"Codigo Postal", "20001"}});
        // FS24/14 of till 1 was issued before TicketBAI was switched on.
        empresa->insertar(kCabTickets, {{"Numero", 10000001}, {"Caja", 1}, {"SerieE", "FS24"}, {"NumeroE", 14},
                                        {"Fecha", QDateTime(QDate(2024, 3, 14), QTime())}, {"Facturado", false}});
        reglas.TbaiActivo = true;
        reglas.PermisoModificar = true;
        // Both lists are read by the same position: 5.2 goes with 21 %, 1.4 with 10 % and 0.5 with
        // 4 %.
        reglas.Importes.TiposIVA = {0, 21, 10, 4, 0};
        reglas.Importes.TiposRecargo = {0, 5.2, 1.4, 0.5, 0};
        servidor = nuevoServidor();
    }
    void TearDown() override
    {
        // qrImpreso() installs a factory that holds a reference to a variable of its own call.
        // Taking it away here keeps a later print from writing through a reference that is no
        // longer valid.
        FijarFabricaSalidaTicket({});
        // The settings are removed by section, so what one test set for the ticket printer does
        // not decide how the next one prints.
        for (const char* s : {"OpcionesTPV", "Opciones"})
            BorrarConfiguracion(QString::fromLatin1(s));
        servidor.reset();
        ConEmpresaTbai::TearDown();
    }

    // Starts an office that accepts everything and points the tbaiAlt setting at it. The address
    // is written on each call, so a test may drop the server, to play an office that is away, and
    // call this again to bring back one whose count of requests starts at zero.
    std::unique_ptr<pruebas::ServidorTls> nuevoServidor()
    {
        auto s = std::make_unique<pruebas::ServidorTls>(pruebas::Material().servidor.certificadoPem,
                                                        pruebas::Material().servidor.clavePem,
                                                        pruebas::Material().autoridad.pem());
        s->responder(200, kAceptada, "Content-Type: application/xml\r\n");
        ajuste("tBai", "tbaiAlt", s->url(QStringLiteral("/TicketBAI/v1/facturas/")));
        return s;
    }

    // A new ticket of till 1 with a cut and a colour, 12,25 and 30,00 with VAT.
    TicketAGuardar nuevo(qint64 numero, QTime hora = QTime(10, 30, 12))
    {
        // The moment is fixed on 15 March 2024, which gives the 150324 of the identifiers; the
        // customer hands over 50 for a total of 12.25 + 30.00 = 42.25. The series and its number
        // are not set here: the save gives them.
        TicketAGuardar t;
        t.Numero = numero;
        t.Nuevo = true;
        t.Momento = QDateTime(QDate(2024, 3, 15), hora);
        t.Cliente = 25;
        t.Caja = 1;
        t.Puesto = 2;
        t.FormaPago = QStringLiteral("Efectivo");
        t.Entrega = 50;
        t.Entregas = {50, 0, 0};
        t.Total = 42.25;
        for (const auto& [fila, articulo, descripcion, precio] :
             {std::tuple{1, "CORTE", "Corte señora", 12.25}, std::tuple{2, "COLOR", "Color (raíz)", 30.0}}) {
            LineaTicketAGuardar l;
            l.Fila = fila;
            l.Articulo = QString::fromUtf8(articulo);
            l.Descripcion = QString::fromUtf8(descripcion);
            l.Cantidad = 1;
            l.Precio = precio;
            l.IVA = 21;
            t.Lineas.push_back(l);
        }
        return t;
    }
    ResultadoGuardarTicket guardar(const TicketAGuardar& t)
    {
        // A save that throws passes straight through, which the refusal test relies on. One that
        // comes back unsaved is marked as a failure without stopping, so callers that need the
        // ticket assert guardado() themselves.
        const ResultadoGuardarTicket r = GuardarTicket(empresa->bd(), t, reglas, servicio);
        EXPECT_TRUE(r.guardado()) << r.Motivo.toStdString();
        return r;
    }

    QString cabecera(const QString& columna, qint64 numero, const QString& tabla = kCabTickets)
    {
        return valor("SELECT [" + columna + "] FROM [" + tabla + "] WHERE [Numero]=?", {numero}).toString();
    }
    RegistroTbaiGuardado registro(const QString& clase, qint32 numero)
    {
        // A missing record marks the test as failed and gives a default one, so that the checks
        // after it compare empty values instead of reading an empty optional.
        const auto r = LeerRegistroTbai(empresa->bd(), clase, numero);
        EXPECT_TRUE(r.has_value());
        return r.value_or(RegistroTbaiGuardado());
    }
    // Every row of the tables an issue writes, as text.
    QString foto()
    {
        // Two equal photos show that a refused issue left nothing behind: no ticket, line, record
        // or log entry. The rows are read without a set order, so compare photos of the same
        // database, as the refusal test does.
        QString s;
        for (const char* tabla : {"Cabecera Tickets de Venta", "Lineas Tickets de Venta", "Cabecera Facturas de Venta",
                                  "RegistrosTbai", "Historico_tbai"}) {
            dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [") + tabla + QLatin1Char(']'),
                                                            dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.FieldCount(); ++i)
                    s += rs.value(i).toString() + QLatin1Char('|');
            rs.Close();
            s += QLatin1Char('\n');
        }
        return s;
    }

    // Prints the stored ticket on a raw ticket printer kept in memory and
    // reads the QR code of its footer.
    QString qrImpreso(qint64 numero)
    {
        // The format and its single field, the QR in the footer, are inserted on each call, so a
        // test calls this once. A null text comes back when the ticket holds no readable code.
        empresa->insertar("Formatos Impresion Documentos",
                          {{"Codigo", 10}, {"Descripcion", "Ticket"}, {"Fichero", "Tickets de Venta"}, {"Ticket", true},
                           {"urlQr", false}});
        empresa->insertar("Campos Impresion Documentos",
                          {{"Codigo", 10}, {"Ubicacion", "Pie"}, {"Linea", 1}, {"Campo", "Qr Tbai"}, {"Horizontal", 1},
                           {"Vertical", 2}, {"Fuente", "DejaVu Sans"}, {"Tamaño", 8}, {"Color", "Negro"},
                           {"Alineacion", "Izquierda"}});
        GuardarConfiguracion("OpcionesTPV", "ConexionTicket1", "[Windows]. Termica");
        GuardarConfiguracion("OpcionesTPV", "UsarCodigosControlTicket1", "Si");
        GuardarConfiguracion("OpcionesTPV", "TicketInicioDatos", "27,64");
        GuardarConfiguracion("OpcionesTPV", "TicketFinDatos", "27,100,3");
        QByteArray bytes;
        // The output object writes into the local bytes, which are complete once ImprimirDocumento
        // returns. TearDown removes the factory.
        FijarFabricaSalidaTicket(
            [&](const ImpresoraTicket&) { return std::make_unique<pruebas::SalidaMemoria>(&bytes); });
        const EstadoImpresionDocumento e = ImprimirDocumento(10, qint32(numero));
        EXPECT_TRUE(e.correcto()) << e.fallos.join('\n').toStdString() << e.motivo.toStdString();
        // GS v 0, the ESC/POS command for a raster image, in normal mode. The length is given
        // because the fourth byte is zero and would otherwise end the text early.
        const int i = bytes.indexOf(QByteArray("\x1d\x76\x30\x00", 4));
        if (i < 0)
            return QString();
        // The header goes on with the width in bytes and the height in dots, two bytes each, low
        // byte first, eight bytes in all. A width of 25 bytes is 200 dots, and an image 200 dots
        // high then has 25 x 200 = 5000 bytes of data after the header.
        const int anchoBytes = uchar(bytes[i + 4]) | (uchar(bytes[i + 5]) << 8);
        const int alto = uchar(bytes[i + 6]) | (uchar(bytes[i + 7]) << 8);
        const auto leido = LeerCodigoQr(ImagenRasterEscPos(bytes.mid(i, 8 + anchoBytes * alto)));
        return leido ? QString::fromUtf8(*leido) : QString();
    }

    // Shared by the saves of a test. SetUp switches TicketBAI on in them, which is separate from
    // the company's own Activar setting.
    ReglasGuardarTicket reglas;
    ServicioTicketBaiEmpresa servicio;
    // Null while a test plays an office that is away; the tbaiAlt setting then still holds the
    // address of the server that is gone.
    std::unique_ptr<pruebas::ServidorTls> servidor;
};

// Follows three issues from the save to paper: two tickets and the invoice of the second. The
// checks lean on that order, since each record after the first is chained to the one issued before
// it and the last request the office sees must be the invoice's.
TEST_F(EmisionTbai, TicketsAndAnInvoiceAreValidSignedChainedIdentifiedAndPrinted)
{
    const ResultadoGuardarTicket t15 = guardar(nuevo(10000002));
    const ResultadoGuardarTicket t16 = guardar(nuevo(10000003, QTime(10, 45, 0)));
    ASSERT_TRUE(t15.guardado() && t16.guardado());
    // SetUp left FS24/14 as the last ticket of till 1, so the two new ones take 15 and 16.
    EXPECT_EQ(t15.SerieE + "/" + QString::number(t15.NumeroE), QStringLiteral("FS24/15"));
    EXPECT_EQ(t16.SerieE + "/" + QString::number(t16.NumeroE), QStringLiteral("FS24/16"));
    const ResultadoFacturarTicket f =
        FacturarTicket(empresa->bd(), reglas.Importes, {10000003, 25, QStringLiteral("ana"), Ahora()}, servicio);
    ASSERT_TRUE(f.facturado()) << f.mensaje.toStdString();

    // Nothing is written outside the database until the issues committed and the records went.
    EXPECT_FALSE(QFileInfo::exists(CarpetaTbai(empresa->bd())));
    const ResultadoEnvioTbai envio = servicio.EnviarPendientes(empresa->bd());
    // Three and not four: turning ticket 10000003 into an invoice also makes a cancelling ticket,
    // which has no record of its own.
    EXPECT_EQ(envio.aceptados, 3);
    EXPECT_EQ(envio.pendientes, 0);
    EXPECT_EQ(servidor->peticiones(), 3);
    EXPECT_EQ(servidor->ultimoCliente(), QStringLiteral("Peluquería Centro SL"));

    const RegistroTbaiGuardado r15 = registro(kClaseTicketsTbai, 10000002);
    const RegistroTbaiGuardado r16 = registro(kClaseTicketsTbai, 10000003);
    const RegistroTbaiGuardado rf = registro(kClaseFacturasTbai, f.factura.Factura);
    for (const RegistroTbaiGuardado* r : {&r15, &r16, &rf}) {
        SCOPED_TRACE(r->clase.toStdString() + " " + std::to_string(r->numero));
        EXPECT_EQ(r->estado, kTbaiAceptado);
        const QString fichero = RutaRegistroTbai(empresa->bd(), r->clase, r->numero);
        EXPECT_TRUE(fichero.startsWith(empresa->carpeta() + QStringLiteral("/01/Tbai/")));
        QFile firmado(fichero + QStringLiteral("_signed.xml"));
        ASSERT_TRUE(firmado.open(QIODevice::ReadOnly));
        EXPECT_EQ(firmado.readAll(), r->firmado);
        QFile sinFirma(fichero);
        ASSERT_TRUE(sinFirma.open(QIODevice::ReadOnly));
        EXPECT_EQ(sinFirma.readAll(), r->registro);

        const pruebas::ResultadoHerramienta esquema = pruebas::ValidarConEsquema(
            firmado.fileName(), QStringLiteral("ticketbai/v1.2.2/ticketbaiv1-2-2.xsd"), QStringLiteral("ticketbai/catalog.xml"));
        EXPECT_TRUE(esquema.bien()) << esquema.salida.toStdString();
        // A separate tool checks the signature against the test authority, so an error shared by
        // the program's own signing and reading code would still show.
        const pruebas::ResultadoHerramienta firma = pruebas::VerificarConXmlsec1(firmado.fileName(), autoridadPem);
        EXPECT_TRUE(firma.bien()) << firma.salida.toStdString();

        // TBAI-NIF-ddmmyy-13 signature characters-CRC: 39 characters.
        const QString id = r->identificador;
        EXPECT_EQ(id.size(), 39);
        // 22 is 5 of TBAI-, 9 of the NIF, 6 of the date and 2 hyphens; the signature's 13 start
        // right after.
        EXPECT_EQ(id.left(22), QStringLiteral("TBAI-B12345678-150324-"));
        EXPECT_EQ(id.mid(22, 13), r->firma.left(13));
        // The CRC covers the first 36 characters, the hyphen before it included.
        EXPECT_EQ(id.right(3), crc8(id.left(36)));
        // The same as reading the signed record back.
        EXPECT_EQ(IdentificarRegistroTbai(r->firmado, firma::Territorio::Araba,
                                          QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/"))
                      .identificador,
                  id);
        const QString tabla = QStringLiteral("Cabecera ") + r->clase;
        EXPECT_EQ(cabecera("QrLabel", r->numero, tabla), id);
        // The document's header keeps just the first 250 characters of the signature; the record
        // keeps it whole.
        EXPECT_EQ(cabecera("SignatureValue", r->numero, tabla), r->firma.left(250));
        const QString qr = cabecera("QrContenido", r->numero, tabla);
        // The identifier's signature characters may hold "+" or "/": encoded in the link.
        EXPECT_TRUE(qr.startsWith(QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/?id=")
                                  + QString::fromLatin1(QUrl::toPercentEncoding(id)) + "&s="))
            << qr.toStdString();
        // The link ends in &cr= and three digits, seven characters that are left out of the text
        // the CRC is taken over.
        EXPECT_EQ(qr.right(3), crc8(qr.left(qr.size() - 7)));
    }
    // /16 chains to /15, the invoice to /16.
    EXPECT_TRUE(r16.registro.contains("<EncadenamientoFacturaAnterior><SerieFacturaAnterior>FS24</SerieFacturaAnterior>"
                                      "<NumFacturaAnterior>15</NumFacturaAnterior><FechaExpedicionFacturaAnterior>"
                                      "15-03-2024</FechaExpedicionFacturaAnterior><SignatureValueFirmaFacturaAnterior>"
                                      + r15.firma.left(100).toUtf8() + "</SignatureValueFirmaFacturaAnterior>"));
    // Ticket 15 opens the chain although FS24/14 was sold before it: that one has no record, and
    // the chain joins records, not tickets.
    EXPECT_FALSE(r15.registro.contains("EncadenamientoFacturaAnterior"));
    EXPECT_TRUE(rf.registro.contains("<NumFacturaAnterior>16</NumFacturaAnterior>"));
    EXPECT_TRUE(rf.registro.contains("<NIF>12345678Z</NIF>"));
    EXPECT_TRUE(r16.registro.contains("<HoraExpedicionFactura>10:45:00</HoraExpedicionFactura>"));

    // The printed QR reads back as the stored link.
    EXPECT_EQ(qrImpreso(10000002), cabecera("QrContenido", 10000002));

    // Every answer is kept, with its apostrophes as grave accents.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [Historico_tbai] WHERE [Numero]=10000003").toInt(), 1);
    EXPECT_EQ(valor("SELECT [urlEnvio] FROM [Historico_tbai] WHERE [Numero]=10000002").toString(),
              servidor->url(QStringLiteral("/TicketBAI/v1/facturas/")));
    EXPECT_EQ(servidor->ultimaRuta(), QByteArray("/TicketBAI/v1/facturas/"));
    // The signed record goes as the body, unchanged. The last request being the invoice's shows
    // that it left after the two tickets issued before it.
    EXPECT_EQ(servidor->ultimoCuerpo(), rf.firmado);
}

TEST_F(EmisionTbai, ARejectionIsKeptWithItsReasonsAndNotSentAgain)
{
    servidor->responder(200, kRechazada);
    ASSERT_TRUE(guardar(nuevo(10000002)).guardado());
    const ResultadoEnvioTbai envio = servicio.EnviarPendientes(empresa->bd());
    EXPECT_EQ(envio.rechazados, 1);
    const RegistroTbaiGuardado r = registro(kClaseTicketsTbai, 10000002);
    EXPECT_EQ(r.estado, kTbaiRechazado);
    // The motive is the state and its description, then a line per validation result. It keeps the
    // apostrophe of the answer, while the log checked below holds a grave accent in its place.
    EXPECT_EQ(r.motivo, QStringLiteral("Estado 01: Rechazado\n005: El fichero no cumple el esquema's XSD"));
    const QString aviso = AvisoEnvioTbai(envio);
    // A rejection gives a notice that names the document; records that merely wait produce none,
    // as the test with the office away shows.
    EXPECT_TRUE(aviso.contains(QStringLiteral("El ticket nº 10000002: Estado 01"))) << aviso.toStdString();
    EXPECT_TRUE(valor("SELECT [Respuesta] FROM [Historico_tbai] WHERE [Numero]=10000002")
                    .toString()
                    .contains(QStringLiteral("esquema`s XSD")));
    // The identifier stays on the ticket; the rejection is not sent again.
    EXPECT_EQ(cabecera("QrLabel", 10000002), r.identificador);
    servicio.EnviarPendientes(empresa->bd());
    // A rejected record is no longer pending, so the second run finds nothing to send and the
    // count of requests stays at one.
    EXPECT_EQ(servidor->peticiones(), 1);
}

// The state is taken from one place: a single Salida directly under a TicketBaiResponse of the
// right namespace, with a single Estado of its own. States in a header or in a validation result
// do not count, and a second Salida or Estado makes the answer unusable. 00 accepts and 01
// rejects; any other state, or the identifier of another record, leaves the record pending with
// the reason in its motive.
TEST_F(EmisionTbai, EachAnswerLeavesTheStateItsOwnSalidaEstadoGives)
{
    const QByteArray abre = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\">";
    const QByteArray cierra = "</T:TicketBaiResponse>";
    const QByteArray fecha = "<FechaRecepcion>15-03-2024 10:31:00</FechaRecepcion>";
    const QByteArray rechazado = "<Estado>01</Estado><Descripcion>Rechazado</Descripcion><Azalpena>Baztertua</Azalpena>";
    const QByteArray recibido = "<Estado>00</Estado><Descripcion>Recibido</Descripcion><Azalpena>Jasota</Azalpena>";
    // The same motive serves the answers without a usable state: no XML, a foreign root or
    // namespace, no state in the Salida, or two of them.
    const QString sinEstado = QStringLiteral("La respuesta de Hacienda no indica el estado del registro.");
    const struct {
        const char* caso;
        QByteArray respuesta;  // "@ID@" stands for the record's own identifier
        QString estado;
        QString motivo;
    } casos[] = {
        {"accepted", kAceptada, kTbaiAceptado, QString()},
        {"accepted under another prefix",
         "<ns2:TicketBaiResponse xmlns:ns2=\"urn:ticketbai:emision\"><ns2:Salida>" + fecha
             + "<ns2:Estado>00</ns2:Estado><ns2:Descripcion>Recibido</ns2:Descripcion></ns2:Salida></ns2:TicketBaiResponse>",
         kTbaiAceptado, QString()},
        {"a state 00 in a header block ahead of its own 01",
         abre + "<Cabecera><Estado>00</Estado></Cabecera><Salida>" + fecha + rechazado + "</Salida>" + cierra,
         kTbaiRechazado, QStringLiteral("Estado 01: Rechazado")},
        {"a state 00 inside a validation result ahead of its own 01",
         abre + "<Salida><ResultadosValidacion><Codigo>005</Codigo><Estado>00</Estado><Descripcion>NIF no identificado"
                "</Descripcion></ResultadosValidacion>"
             + fecha + rechazado + "</Salida>" + cierra,
         kTbaiRechazado, QStringLiteral("Estado 01: Rechazado\n005: NIF no identificado")},
        {"two Salida", abre + "<Salida>" + fecha + recibido + "</Salida><Salida>" + fecha + rechazado + "</Salida>" + cierra,
         kTbaiPendiente, sinEstado},
        {"two states in one Salida", abre + "<Salida>" + fecha + recibido + rechazado + "</Salida>" + cierra,
         kTbaiPendiente, sinEstado},
        {"no state in its Salida",
         abre + "<Estado>00</Estado><Salida>" + fecha + "<Descripcion>Recibido</Descripcion></Salida>" + cierra,
         kTbaiPendiente, sinEstado},
        {"another root", "<Respuesta><Salida>" + fecha + recibido + "</Salida></Respuesta>", kTbaiPendiente, sinEstado},
        {"no XML", "Servicio no disponible: Estado 00", kTbaiPendiente, sinEstado},
        {"a refusal", kRechazada, kTbaiRechazado,
         QStringLiteral("Estado 01: Rechazado\n005: El fichero no cumple el esquema's XSD")},
        // An answer in another namespace, one naming another record and a
        // state that is neither 00 nor 01 accept nothing and refuse nothing:
        // the record waits, and the answer is in the log.
        {"accepted in another namespace",
         "<T:TicketBaiResponse xmlns:T=\"urn:otro:servicio\"><Salida>" + fecha + recibido + "</Salida></T:TicketBaiResponse>",
         kTbaiPendiente, sinEstado},
        {"accepted, of another record",
         abre + "<Salida><IdentificadorTBAI>TBAI-B12345678-150324-OTROREGISTRO1-042</IdentificadorTBAI>" + fecha
             + recibido + "</Salida>" + cierra,
         kTbaiPendiente,
         QStringLiteral("La respuesta de Hacienda es de otro registro (TBAI-B12345678-150324-OTROREGISTRO1-042): este "
                        "sigue pendiente de envío.")},
        {"a state neither accepted nor refused",
         abre + "<Salida><IdentificadorTBAI>@ID@</IdentificadorTBAI>" + fecha
             + "<Estado>02</Estado><Descripcion>En proceso</Descripcion><Azalpena>Prozesuan</Azalpena></Salida>" + cierra,
         kTbaiPendiente,
         QStringLiteral("La respuesta de Hacienda da el estado «02», que no es de aceptación ni de rechazo: el registro "
                        "sigue pendiente de envío.\nEn proceso")},
        {"accepted, naming itself", abre + "<Salida><IdentificadorTBAI>@ID@</IdentificadorTBAI>" + fecha + recibido
                                        + "</Salida>" + cierra,
         kTbaiAceptado, QString()},
        // No territory publishes a code for "already registered": such an
        // answer is a refusal like any other, kept with the office's reason.
        {"already registered",
         abre + "<Salida><IdentificadorTBAI>@ID@</IdentificadorTBAI>" + fecha + rechazado
             + "<ResultadosValidacion><Codigo>009</Codigo><Descripcion>Factura ya registrada</Descripcion>"
               "<Azalpena>x</Azalpena></ResultadosValidacion></Salida>"
             + cierra,
         kTbaiRechazado, QStringLiteral("Estado 01: Rechazado\n009: Factura ya registrada")},
    };
    qint64 numero = 10000002;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(guardar(nuevo(numero)).guardado());
        QByteArray respuesta = c.respuesta;
        // The identifier includes characters of the signature, so it is not known until the ticket
        // is saved. Cases without the mark are left unchanged.
        respuesta.replace("@ID@", registro(kClaseTicketsTbai, qint32(numero)).identificador.toUtf8());
        servidor->responder(200, respuesta, "Content-Type: application/xml\r\n");
        const int antes = servidor->peticiones();
        servicio.EnviarPendientes(empresa->bd());
        EXPECT_GT(servidor->peticiones(), antes);
        const RegistroTbaiGuardado r = registro(kClaseTicketsTbai, qint32(numero));
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.motivo, c.motivo);
        // Whatever it says, the answer is kept.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM [Historico_tbai] WHERE [Numero]=?", {numero}).toInt(), 1);
        // What this case left waiting is not sent with the next case's answer.
        empresa->bd().Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]=? WHERE [Estado]=?"),
                              {kTbaiRechazado, kTbaiPendiente});
        ++numero;
    }
}

TEST_F(EmisionTbai, AnAnswerIsKeptInTheLogUpTo64KiBAndReadWhole)
{
    // 300 000 bytes of comment ahead of the Salida: the state lies past what the log keeps.
    const QByteArray relleno(300000, 'x');
    // With the state some 300 000 bytes in, a reader working on the cut copy of 64 KiB would find
    // none and leave the record pending.
    const QByteArray respuesta = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\">"
                                 "<!--" + relleno + "--><Salida><FechaRecepcion>15-03-2024 10:31:00</FechaRecepcion>"
                                 "<Estado>00</Estado><Descripcion>Recibido</Descripcion></Salida></T:TicketBaiResponse>";
    servidor->responder(200, respuesta);
    ASSERT_TRUE(guardar(nuevo(10000002)).guardado());
    servicio.EnviarPendientes(empresa->bd());
    EXPECT_EQ(registro(kClaseTicketsTbai, 10000002).estado, kTbaiAceptado);
    const QString guardada = valor("SELECT [Respuesta] FROM [Historico_tbai] WHERE [Numero]=10000002").toString();
    // The answer is plain ASCII, so cutting the bytes at 65 536 splits no character, and it has no
    // apostrophe that the log would change. The mark gives the full size.
    EXPECT_EQ(guardada, QString::fromUtf8(respuesta.left(65536))
                            + QStringLiteral("[respuesta recortada: %1 bytes]").arg(respuesta.size()));
}

TEST_F(EmisionTbai, WithTheOfficeAwayTheSaleIsStoredAndPrintedAndItsRecordGoesOnceLater)
{
    // The office's address answers nothing: its server is gone.
    servidor.reset();
    ASSERT_TRUE(guardar(nuevo(10000002)).guardado());
    ASSERT_TRUE(guardar(nuevo(10000003)).guardado());
    const ResultadoEnvioTbai fallido = servicio.EnviarPendientes(empresa->bd());
    EXPECT_EQ(fallido.pendientes, 2);
    EXPECT_FALSE(fallido.motivoPendientes.isEmpty());
    // An office that does not answer gives an empty notice, unlike a rejection; the reason is
    // still kept in the motive of the record that was tried.
    EXPECT_TRUE(AvisoEnvioTbai(fallido).isEmpty());
    const RegistroTbaiGuardado r = registro(kClaseTicketsTbai, 10000002);
    EXPECT_EQ(r.estado, kTbaiPendiente);
    EXPECT_EQ(r.motivo, fallido.motivoPendientes);
    EXPECT_EQ(r.intentos, 1);
    // Sending stopped at the first failure: the second was not tried.
    EXPECT_EQ(registro(kClaseTicketsTbai, 10000003).intentos, 0);
    EXPECT_FALSE(qrImpreso(10000002).isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [Historico_tbai]").toInt(), 0);

    // The setting now leads to a new server with a count of its own, so two requests for two
    // records mean that each went once.
    servidor = nuevoServidor();
    const ResultadoEnvioTbai luego = servicio.EnviarPendientes(empresa->bd());
    EXPECT_EQ(luego.aceptados, 2);
    EXPECT_EQ(servidor->peticiones(), 2);
    EXPECT_EQ(registro(kClaseTicketsTbai, 10000002).estado, kTbaiAceptado);
    servicio.EnviarPendientes(empresa->bd());
    EXPECT_EQ(servidor->peticiones(), 2);
}

// A printed PDF read back: its text, single-spaced, and the QR code of each
// page drawn at 150 dots per inch (empty for a page without one).
struct PdfLeido {
    QString texto;
    QStringList codigos;
};
// Uses the Poppler tools, a reader separate from the code that wrote the PDF: pdftotext for the
// text and pdftoppm for a picture of each page, in which LeerCodigoQr looks for the code.
PdfLeido LeerPdf(const QString& ruta)
{
    PdfLeido r;
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    EXPECT_TRUE(texto.waitForFinished(60000));
    r.texto = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    // The page font joins "fi", "fl" and "ff" into one glyph, which the text
    // comes back as: read as the letters it stands for (an identifier holds
    // any of them).
    for (qsizetype i = 0; i < r.texto.size(); ++i)
        if (const QChar c = r.texto.at(i); c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06) {
            // Compatibility normalisation splits the ligature: U+FB01 becomes f and i, and U+FB03
            // becomes three letters.
            const QString letras = QString(c).normalized(QString::NormalizationForm_KC);
            r.texto.replace(i, 1, letras);
            // The text grew by the letters added, so the index moves over them; the loop's own
            // step then goes on to the character after.
            i += letras.size() - 1;
        }
    QTemporaryDir dir;
    QProcess paginas;
    paginas.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), ruta,
                                               dir.filePath(QStringLiteral("p"))});
    EXPECT_TRUE(paginas.waitForFinished(60000));
    // Sorted by name, which is page order for the one or two pages printed here. A page without a
    // code adds an empty text, so the positions still match the pages.
    QStringList pngs = QDir(dir.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name);
    for (const QString& png : pngs)
        r.codigos << QString::fromUtf8(LeerCodigoQr(QImage(dir.filePath(png))).value_or(QByteArray()));
    return r;
}

// Prints each document in two ways and reads both PDFs back. A document with a record must show
// its QR and identifier even on a format that has no field for them; one without a record must
// show neither.
TEST_F(EmisionTbai, EveryReceiptIssuedPrintsItsQrAndIdentifierWhateverItsFormat)
{
    // The office is away: the records wait to be sent, and their receipts
    // print all the same.
    servidor.reset();
    pruebas::FijarEurosYPesetas();
    // Brings the starting formats that inicial() looks up below; the salon's own formats get the
    // codes 50 and 51.
    esquema::AnadirDatosIniciales(empresa->bd());
    ASSERT_TRUE(guardar(nuevo(10000002)).guardado());
    documento(kClaseFacturasTbai, 500,
              {{"SerieE", "F24"}, {"NumeroE", 1}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Cliente", 25},
               {"Razon Social", "Ane Goñi"}, {"Codigo Postal", "20001"}, {"Domicilio", "Kale Nagusia 3"}},
              {{"TINTE", "Tinte raíz", 1, 30, 21}});
    emitirTbai(kClaseFacturasTbai, 500);
    // Forty lines of 1,00: on the salon's own A4 format they reach below
    // where the code would go, so the code goes on a page of its own.
    std::vector<Linea> muchas;
    for (int i = 0; i < 40; ++i)
        muchas.push_back({QStringLiteral("PEINE"), QStringLiteral("Peine %1").arg(i + 1), 1, 1, 21});
    documento(kClaseFacturasTbai, 501,
              {{"SerieE", "F24"}, {"NumeroE", 2}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Cliente", 25},
               {"Razon Social", "Ane Goñi"}, {"Codigo Postal", "20001"}, {"Domicilio", "Kale Nagusia 3"}},
              muchas);
    emitirTbai(kClaseFacturasTbai, 501);
    servicio.EnviarPendientes(empresa->bd());
    EXPECT_EQ(registro(kClaseTicketsTbai, 10000002).estado, kTbaiPendiente);
    EXPECT_EQ(registro(kClaseFacturasTbai, 500).estado, kTbaiPendiente);
    // A ticket without a record (issued before TicketBAI was on).
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Moneda]=2 WHERE [Numero]=10000001"));
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 10000001}, {"Linea", 1}, {"Articulo", "CORTE"},
                                                 {"Descripcion", "Corte"}, {"Cantidad", 1}, {"Precio", 12.25},
                                                 {"IVA", 21}});

    // A salon's own formats without the QR element: a ticket, and an invoice
    // on a whole A4 page.
    const auto formato = [&](int codigo, const char* fichero, bool ticket, const QVariantMap& mas,
                             const std::vector<std::tuple<const char*, const char*, double, double>>& elementos) {
        // Fills the two format tables: a row for the format, to which mas adds or overrides
        // columns such as the page size, and a row per element. linea runs on through header,
        // detail and footer, so no two elements of a format share a number.
        QVariantMap f{{"Codigo", codigo}, {"Descripcion", "Propio"}, {"Fichero", fichero}, {"Ticket", ticket}};
        for (auto it = mas.cbegin(); it != mas.cend(); ++it)
            f[it.key()] = it.value();
        empresa->insertar("Formatos Impresion Documentos", f);
        int linea = 0;
        for (const auto& [ubicacion, campo, h, v] : elementos)
            empresa->insertar("Campos Impresion Documentos",
                              {{"Codigo", codigo}, {"Ubicacion", ubicacion}, {"Linea", ++linea}, {"Campo", campo},
                               {"Texto", "TOTAL"}, {"Horizontal", h}, {"Vertical", v}, {"Fuente", "Arial"},
                               {"Tamaño", 10}, {"Color", "Negro"}, {"Alineacion", "Izquierda"}});
    };
    formato(50, "Tickets de Venta", true, {},
            {{"Cabecera", "Nombre Empresa", 1, 1}, {"Detalle", "Descripcion", 1, 1}, {"Detalle", "Importe", 30, 1},
             {"Pie", "Texto Fijo", 1, 1}, {"Pie", "Total", 30, 1}});
    // 21 x 29.7 is an A4 page in centimetres; 4 for the header and 3 for the foot leave 22.7 for
    // the lines.
    formato(51, "Facturas de Venta", false, {{"Ancho", 21}, {"Alto", 29.7}, {"Alto Cabecera", 4}, {"Alto Pie", 3}},
            {{"Cabecera", "Nombre Empresa", 1, 1}, {"Detalle", "Descripcion", 1, 0}, {"Detalle", "Importe", 15, 0},
             {"Pie", "Texto Fijo", 12, 1}, {"Pie", "Total", 15, 1}});
    // The lowest code under 50 is a format from the starting data, whose number the test does not
    // assume. Without one MIN gives null, toInt() gives 0 and the ASSERT_GT in the loop stops the
    // test.
    const auto inicial = [&](const char* fichero, bool ticket) {
        return valor(QStringLiteral("SELECT MIN([Codigo]) FROM [Formatos Impresion Documentos] WHERE [Fichero]=? "
                                    "AND [Ticket]=? AND [Codigo]<50"),
                     {QString::fromUtf8(fichero), ticket})
            .toInt();
    };
    // The ticket printer is the PDF one; this computer has no other printer.
    GuardarConfiguracion("OpcionesTPV", "ConexionTicket1", "[Windows]. Archivo PDF");
    FijarConsultaImpresoras([] { return QStringList(); });

    const struct {
        const char* caso;
        QString clase;
        qint32 numero;
        qint32 formato;
        const char* total;
    } casos[] = {
        {"the starting ticket format", kClaseTicketsTbai, 10000002, inicial("Tickets de Venta", true), "42,25"},
        {"a ticket format without the QR", kClaseTicketsTbai, 10000002, 50, "42,25"},
        // 30,00 and 21 % of it.
        {"the starting invoice format", kClaseFacturasTbai, 500, inicial("Facturas de Venta", false), "36,30"},
        {"an invoice format without the QR", kClaseFacturasTbai, 500, 51, "36,30"},
        {"a ticket without a record", kClaseTicketsTbai, 10000001, 50, "12,25"},
        // 40,00 and 21 % of it.
        {"an invoice whose lines reach the foot", kClaseFacturasTbai, 501, 51, "48,40"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_GT(c.formato, 0);
        const QString tabla = QStringLiteral("Cabecera ") + c.clase;
        const QString id = cabecera("QrLabel", c.numero, tabla);
        const QString qr = cabecera("QrContenido", c.numero, tabla);
        // Printed (on the PDF ticket printer, or on a computer without
        // printers), and made into a PDF file from the print dialog.
        const EstadoImpresionDocumento impreso = ImprimirDocumento(c.formato, c.numero);
        ASSERT_TRUE(impreso.correcto()) << impreso.motivo.toStdString() << impreso.fallos.join('\n').toStdString();
        const ResultadoDocumentoPdf pdf = imprimirDocumentoPdf(c.formato, c.numero, {QString::number(c.numero)});
        ASSERT_TRUE(pdf.escrito()) << pdf.motivo.toStdString();
        for (const QString& ruta : {impreso.fichero, pdf.ruta}) {
            SCOPED_TRACE(ruta.toStdString());
            const PdfLeido leido = LeerPdf(ruta);
            EXPECT_TRUE(leido.texto.contains(QString::fromUtf8(c.total))) << leido.texto.toStdString();
            // An empty link marks the ticket issued without a record: one page, no code and no
            // identifier. The continue goes to the other PDF of the same case, not past the
            // removal of the files below.
            if (qr.isEmpty()) {
                EXPECT_EQ(leido.codigos, QStringList{QString()});
                EXPECT_FALSE(leido.texto.contains(QStringLiteral("TBAI-"))) << leido.texto.toStdString();
                continue;
            }
            // The identifier in rows of 22 characters under the code, once.
            ASSERT_EQ(id.size(), 39);
            // The 39 characters print as a row of 22 and one of 17. A count of two would mean that
            // the identifier was printed twice.
            EXPECT_EQ(leido.texto.count(id.left(22)), 1) << leido.texto.toStdString();
            EXPECT_TRUE(leido.texto.contains(id.mid(22))) << leido.texto.toStdString();
            if (c.numero == 501) {
                // The last line on the first page, the code alone on the second.
                EXPECT_EQ(leido.codigos, (QStringList{QString(), qr}));
                EXPECT_TRUE(leido.texto.contains(QStringLiteral("Peine 40"))) << leido.texto.toStdString();
                continue;
            }
            EXPECT_EQ(leido.codigos, QStringList{qr});
        }
        // Kept for a look when asked.
        if (!qEnvironmentVariable("BRV_CAPTURAS").isEmpty()) {
            const QDir capturas(qEnvironmentVariable("BRV_CAPTURAS"));
            QFile::copy(impreso.fichero, capturas.filePath(QStringLiteral("%1, impreso.pdf").arg(c.caso)));
            QFile::copy(pdf.ruta, capturas.filePath(QStringLiteral("%1, pdf.pdf").arg(c.caso)));
        }
        QFile::remove(impreso.fichero);
        QFile::remove(pdf.ruta);
    }
    // Takes away the query set above, so that later tests do not inherit a computer without
    // printers.
    FijarConsultaImpresoras({});
}

TEST_F(EmisionTbai, InBizkaiaRecordsWaitForTheLroeBatch)
{
    // foral 1 is Bizkaia. The send leaves the record pending and makes no request, yet it does
    // write the record's files, which the batch picks up later.
    ajuste("tBai", "foral", "1");
    ASSERT_TRUE(guardar(nuevo(10000002)).guardado());
    const ResultadoEnvioTbai envio = servicio.EnviarPendientes(empresa->bd());
    EXPECT_EQ(envio.pendientes, 1);
    EXPECT_EQ(servidor->peticiones(), 0);
    const RegistroTbaiGuardado r = registro(kClaseTicketsTbai, 10000002);
    EXPECT_EQ(r.territorio, 1);
    EXPECT_TRUE(QFileInfo::exists(RutaRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000002) + "_signed.xml"));
    EXPECT_TRUE(cabecera("QrContenido", 10000002).startsWith(QStringLiteral("https://batuz.eus/QRTBAI/?id=")));
    const pruebas::ResultadoHerramienta firma = pruebas::VerificarConXmlsec1(
        RutaRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000002) + "_signed.xml", autoridadPem);
    EXPECT_TRUE(firma.bien()) << firma.salida.toStdString();
}

TEST_F(EmisionTbai, AnIssueThatCannotCarryARecordIsRefusedAndItsNumberStaysFree)
{
    // Taken before the loop and not in it: every refusal must lead back to this same state, so a
    // leftover of any case would show.
    const QString antes = foto();
    const struct {
        const char* caso;
        const char* seccion;
        const char* clave;
        QString valor;
        const char* motivo;
    } casos[] = {
        {"no certificate", "Firma", "FicheroFirma", QString(), "no hay ningún certificado"},
        {"a certificate that is not there", "Firma", "FicheroFirma", QStringLiteral("/no/existe.pfx"), "existe.pfx"},
        {"a company without NIF", "Firma", "FicheroFirma", QString(), "NIF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ajuste(c.seccion, c.clave, c.valor);
        // In this case the setting just written took the certificate away; it is put back and the
        // NIF removed instead, so that the missing NIF is the one reason left to refuse.
        if (QString::fromLatin1(c.motivo) == QLatin1String("NIF")) {
            ajuste("Firma", "FicheroFirma", certificado);
            empresa->bd().Execute("UPDATE [Datos Empresa] SET [NIF]=Null");
        }
        try {
            guardar(nuevo(10000002));
            ADD_FAILURE() << "stored";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.motivo))) << e.what();
        }
        empresa->bd().Execute("UPDATE [Datos Empresa] SET [NIF]='B12345678'");
        EXPECT_EQ(foto(), antes);
    }
    // A wrong password, the same.
    ajuste("Firma", "FicheroFirma", certificado);
    GuardarClaveCertificado(QStringLiteral("otra"));
    EXPECT_THROW(guardar(nuevo(10000002)), std::exception);
    EXPECT_EQ(foto(), antes);

    // An expired certificate: the refusal gives the day it expired and where
    // the certificate is set; the sale is not stored.
    const QString caducado = QFileInfo(certificado).absolutePath() + QStringLiteral("/caducado.pfx");
    // Issued by the same authority and protected with the right password, so what stands against
    // it is its end, 14 March 2024 at 10:30 UTC, the day before the ticket's date.
    ASSERT_TRUE(pruebas::EscribirFichero(
        caducado, pruebas::Material()
                      .autoridad
                      .emitir(QStringLiteral("Salón Viejo"), QDateTime(QDate(2023, 3, 14), QTime(10, 30), Qt::UTC),
                              QDateTime(QDate(2024, 3, 14), QTime(10, 30), Qt::UTC))
                      .pkcs12(kClave)));
    ajuste("Firma", "FicheroFirma", caducado);
    GuardarClaveCertificado(kClave);
    try {
        guardar(nuevo(10000002));
        ADD_FAILURE() << "stored";
    } catch (const std::exception& e) {
        // Compared whole, since the user reads it: the holder, the day and hour with the zone, and
        // the window in which the certificate is set.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("El certificado «Salón Viejo» caducó el 14-03-2024 10:30 (UTC).\nEl certificado de firma se "
                                 "indica en la pestaña «Certificado» de la ventana «Configuración Factura Electronica», "
                                 "que se abre con su botón en la página «Región / País» de Utilidades > Configuración."));
    }
    EXPECT_EQ(foto(), antes);
    ajuste("Firma", "FicheroFirma", certificado);

    // With the certificate usable the same sale takes the number that stayed free.
    GuardarClaveCertificado(kClave);
    const ResultadoGuardarTicket r = guardar(nuevo(10000002));
    EXPECT_EQ(r.Numero, 10000002);
    // 15 follows the FS24/14 of SetUp, so the five refused saves used up no number of the series,
    // nor the ticket number.
    EXPECT_EQ(r.NumeroE, 15);
    EXPECT_FALSE(registro(kClaseTicketsTbai, 10000002).identificador.isEmpty());
}

TEST_F(EmisionTbai, WithTicketBaiOffNothingIsRecorded)
{
    ajuste("tBai", "Activar", "0");
    // Without a certificate an issue would be refused if TicketBAI were on, so a ticket that is
    // stored here proves that the company's setting switches recording off, although
    // reglas.TbaiActivo is still true.
    ajuste("Firma", "FicheroFirma", QString());
    ASSERT_TRUE(guardar(nuevo(10000002)).guardado());
    const ResultadoFacturarTicket f =
        FacturarTicket(empresa->bd(), reglas.Importes, {10000002, 25, QStringLiteral("ana"), Ahora()}, servicio);
    ASSERT_TRUE(f.facturado());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [RegistrosTbai]").toInt(), 0);
    EXPECT_TRUE(cabecera("QrLabel", 10000002).isEmpty());
    EXPECT_EQ(servicio.EnviarPendientes(empresa->bd()).pendientes, 0);
}

// In each territory a sale corrected three ways: ticket FS24/k turned into
// invoice F24/n (with its cancelling ticket), that invoice rectified by
// R24/n (a return of the cut, reason R1), and a refund ticket FS24/k+1 (the
// screen's refund turns every quantity negative). Each record, in the
// order issued: the ticket "S|||", the invoice "N|S|||FS24/k/15-03-2024",
// the rectifying invoice "N||R1|I|F24/n/15-03-2024", the refund "S||R5|I"
// (it knows no ticket it refunds); the cancelling ticket has none.
TEST_F(EmisionTbai, ACorrectedSaleIsDeclaredAsACorrectionInEachTerritory)
{
    empresa->insertar(kTablaSeries, {{"SerieE", "R24"}, {"Descripcion", "Rectificativas 2024"},
                                     {"Documento", kRectificativasVenta}, {"Predeterminada", true}});
    const std::unique_ptr<pruebas::ServidorTls> lroe = ServidorHacienda();
    // The LROE office gives its verdict in the headers, so the body can be empty.
    lroe->responder(200, QByteArray(), kLoteCorrecto);
    const struct {
        const char* territorio;
        firma::Territorio codigo;
    } territorios[] = {{"0", firma::Territorio::Araba}, {"1", firma::Territorio::Bizkaia},
                       {"2", firma::Territorio::Gipuzkoa}};
    // Counts the rounds from 0. The three territories share one database, so ticket numbers move
    // by ten and series numbers go on from round to round.
    int vuelta = 0;
    for (const auto& t : territorios) {
        SCOPED_TRACE(t.territorio);
        ajuste("tBai", "foral", QString::fromLatin1(t.territorio));
        const bool bizkaia = t.codigo == firma::Territorio::Bizkaia;
        // Bizkaia's batches go to another service, so the address changes for this round and is
        // put back at its end.
        if (bizkaia)
            ajuste("tBai", "tbaiAlt", lroe->url(QStringLiteral("/N3B4000M/aurkezpena")));
        const int peticionesAntes = servidor->peticiones();

        // The ticket, and the ticket invoiced.
        const ResultadoGuardarTicket ticket = guardar(nuevo(10000100 + 10 * vuelta));
        ASSERT_TRUE(ticket.guardado());
        // The ticket and the refund each take one number of FS24, so the rounds start at 15, 17
        // and 19. The cancelling ticket made by FacturarTicket takes none.
        EXPECT_EQ(ticket.NumeroE, 15 + 2 * vuelta);
        const ResultadoFacturarTicket f =
            FacturarTicket(empresa->bd(), reglas.Importes, {qint32(ticket.Numero), 25, QStringLiteral("ana"), Ahora()},
                           servicio);
        ASSERT_TRUE(f.facturado()) << f.mensaje.toStdString();
        EXPECT_EQ(f.factura.NumeroE, 1 + vuelta);

        // The rectifying invoice of that invoice, stored as its window
        // stores it and issued through its writer: its own number is the
        // invoice's own, which the record files must keep apart.
        const qint32 rectificativa = f.factura.Factura;
        // One cut taken back: -1 x 10.12 with 21 % is -12.2452, the -12.25 checked in the record.
        // kColFacturaRectificada points to the invoice, from which the record gets the series,
        // number and date it names.
        documento(kRectificativasVenta, rectificativa,
                  {{"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Cliente", 25},
                   {"Razon Social", "Ane Goñi"}, {"Codigo Postal", "20001"}, {"Domicilio", "Kale Nagusia 3"},
                   {kColFacturaRectificada, f.factura.Factura}, {kColMotivoRectificacion, "R1"}},
                  {{"CORTE", "Corte señora", -1, 10.12, 21}});
        // Gives the rectifying invoice its series, its number and its record in one step, so its
        // place in the chain comes right after the invoice.
        const ResultadoEmisionFactura r =
            EmitirFacturaEnSerie(empresa->bd(), kRectificativasVenta, rectificativa, QStringLiteral("R24"), servicio);
        ASSERT_EQ(r.estado, ResultadoEmisionFactura::Estado::Emitida) << r.motivo.toStdString();
        EXPECT_EQ(r.serieE + "/" + QString::number(r.numeroE), QStringLiteral("R24/%1").arg(1 + vuelta));

        // The refund: every quantity turned, as the screen's refund leaves them.
        TicketAGuardar abono = nuevo(10000105 + 10 * vuelta);
        // Prices stay positive and quantities change sign; the total and the money handed over
        // follow them to -42.25.
        for (LineaTicketAGuardar& l : abono.Lineas)
            l.Cantidad = -l.Cantidad;
        abono.Total = -42.25;
        abono.Entrega = -42.25;
        abono.Entregas = {-42.25, 0, 0};
        const ResultadoGuardarTicket devolucion = guardar(abono);
        ASSERT_TRUE(devolucion.guardado());

        const ResultadoEnvioTbai envio = servicio.EnviarPendientes(empresa->bd());
        const RegistroTbaiGuardado rt = registro(kClaseTicketsTbai, qint32(ticket.Numero));
        const RegistroTbaiGuardado rf = registro(kClaseFacturasTbai, f.factura.Factura);
        const RegistroTbaiGuardado rr = registro(kClaseRectificativasTbai, rectificativa);
        const RegistroTbaiGuardado rd = registro(kClaseTicketsTbai, qint32(devolucion.Numero));
        // The cancelling ticket gets no record: the invoice declares the replacement.
        EXPECT_FALSE(LeerRegistroTbai(empresa->bd(), kClaseTicketsTbai, f.factura.TicketAnulacion).has_value());

        const QString fecha = QStringLiteral("15-03-2024");
        EXPECT_EQ(correccionDe(rt.registro), QStringLiteral("S|||"));
        // The invoice is a full one (N) that replaces a simplified one (S) and names it by series,
        // number and date.
        EXPECT_EQ(correccionDe(rf.registro), QStringLiteral("N|S|||FS24/%1/").arg(ticket.NumeroE) + fecha);
        EXPECT_EQ(correccionDe(rr.registro), QStringLiteral("N||R1|I|F24/%1/").arg(f.factura.NumeroE) + fecha);
        EXPECT_EQ(correccionDe(rd.registro), QStringLiteral("S||R5|I"));
        // A return of the cut and a refund of 42,25: amounts below zero.
        EXPECT_TRUE(rr.registro.contains("<ImporteTotalFactura>-12.25</ImporteTotalFactura>")) << rr.registro.data();
        EXPECT_TRUE(rd.registro.contains("<ImporteTotalFactura>-42.25</ImporteTotalFactura>"));

        // Each chains to the one issued before it.
        const RegistroTbaiGuardado* orden[] = {&rt, &rf, &rr, &rd};
        // Starts at 1: what the first ticket chains to belongs to the round before, or to nothing
        // in the first round, and is not looked at here.
        for (size_t i = 1; i < std::size(orden); ++i) {
            const RegistroTbaiGuardado& antes = *orden[i - 1];
            EXPECT_EQ(orden[i]->idAnterior, antes.id);
            EXPECT_TRUE(orden[i]->registro.contains("<EncadenamientoFacturaAnterior><SerieFacturaAnterior>" + antes.serie.toUtf8()
                                                   + "</SerieFacturaAnterior><NumFacturaAnterior>"
                                                   + QByteArray::number(antes.numeroE) + "</NumFacturaAnterior>"));
        }
        for (const RegistroTbaiGuardado* x : orden) {
            SCOPED_TRACE(x->clase.toStdString());
            EXPECT_EQ(x->territorio, int(t.codigo));
            const QString firmado = RutaRegistroTbai(empresa->bd(), x->clase, x->numero) + QStringLiteral("_signed.xml");
            const pruebas::ResultadoHerramienta esquema = pruebas::ValidarConEsquema(
                firmado, QStringLiteral("ticketbai/v1.2.2/ticketbaiv1-2-2.xsd"), QStringLiteral("ticketbai/catalog.xml"));
            EXPECT_TRUE(esquema.bien()) << esquema.salida.toStdString();
            const pruebas::ResultadoHerramienta firma = pruebas::VerificarConXmlsec1(firmado, autoridadPem);
            EXPECT_TRUE(firma.bien()) << firma.salida.toStdString();
        }
        // The rectifying invoice and the invoice of the same number keep their own files.
        EXPECT_NE(RutaRegistroTbai(empresa->bd(), kClaseRectificativasTbai, rectificativa),
                  RutaRegistroTbai(empresa->bd(), kClaseFacturasTbai, f.factura.Factura));

        if (!bizkaia) {
            // Sent one by one, and each answer kept under its own document.
            EXPECT_EQ(envio.aceptados, 4);
            EXPECT_EQ(servidor->peticiones() - peticionesAntes, 4);
            for (const RegistroTbaiGuardado* x : orden)
                EXPECT_EQ(registro(x->clase, x->numero).estado, kTbaiAceptado);
            // The two documents share a number, so the log has to be asked for a class as well;
            // one entry for each shows that the answers were not mixed.
            EXPECT_EQ(LeerHistoricoTbai(empresa->bd(), rectificativa, kClaseRectificativasTbai).size(), 1u);
            EXPECT_EQ(LeerHistoricoTbai(empresa->bd(), f.factura.Factura, kClaseFacturasTbai).size(), 1u);
        } else {
            // Nothing one by one: the ticket batch holds the ticket and the
            // refund once each, the invoice batch the invoice and the
            // rectifying invoice once each.
            EXPECT_EQ(envio.pendientes, 4);
            EXPECT_EQ(servidor->peticiones(), peticionesAntes);
            const firma::LibreriaFirma libreria = LibreriaPruebas();
            for (const bool tickets : {true, false}) {
                const ResultadoLroe lote = prepararLore(empresa->bd(), tickets, libreria);
                EXPECT_EQ(lote.aceptados, 2) << lote.motivo.toStdString();
                // Just one round is Bizkaia's, so the folder holds the batch prepared above and no
                // earlier one.
                const std::vector<QByteArray> llevados = registrosDelLote(CarpetaLotesLroe(empresa->bd(), tickets));
                const std::vector<QByteArray> esperados =
                    tickets ? std::vector<QByteArray>{rt.firmado, rd.firmado} : std::vector<QByteArray>{rf.firmado, rr.firmado};
                // Equal vectors mean that no record is lost, none goes twice, their order is that
                // of issue, and the signed bytes survive the Base64.
                EXPECT_EQ(llevados, esperados);
            }
            // Read again from the database, because the copies in orden date from before the
            // batches and would still say pending.
            for (const RegistroTbaiGuardado* x : orden)
                EXPECT_EQ(registro(x->clase, x->numero).estado, kTbaiAceptado);
            // Their files went into the invoice batch; the invoice's and the rectifying invoice's apart.
            QStringList movidos;
            // A batch folder has other files too, the submission among them, so just those in a
            // folder named xml are collected.
            for (QDirIterator it(CarpetaLotesLroe(empresa->bd(), false), QDir::Files, QDirIterator::Subdirectories);
                 it.hasNext();)
                if (const QFileInfo fichero(it.next()); fichero.dir().dirName() == QLatin1String("xml"))
                    movidos << fichero.fileName();
            movidos.sort();
            const QString n = QString::number(rectificativa);
            // The R before the number of the rectifying invoice's files keeps them from taking the
            // names of the invoice's, which has the same number.
            EXPECT_EQ(movidos, QStringList({n + ".xml", n + ".xml_signed.xml", "R" + n + ".xml", "R" + n + ".xml_signed.xml"}));
            // Back to the common office for Gipuzkoa, the round that follows.
            ajuste("tBai", "tbaiAlt", servidor->url(QStringLiteral("/TicketBAI/v1/facturas/")));
        }
        ++vuelta;
    }
}

TEST_F(EmisionTbai, TheRecordFileOfADocumentIsWrittenFromTheStore)
{
    ASSERT_TRUE(guardar(nuevo(10000002)).guardado());
    // The path is made of the folder for the class and the internal number, under the company's
    // Tbai folder. The file must hold the stored record, not one made anew.
    const QString ruta = generarXmlTbai(empresa->bd(), kClaseTicketsTbai, 10000002, false);
    EXPECT_EQ(ruta, empresa->carpeta() + QStringLiteral("/01/Tbai/Tickets/10000002.xml"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), registro(kClaseTicketsTbai, 10000002).registro);
    // A document issued while TicketBAI was off gets its record when asked,
    // chained after the last one.
    empresa->insertar(kCabTickets, {{"Numero", 10000009}, {"Caja", 1}, {"SerieE", "FS24"}, {"NumeroE", 16},
                                    {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Facturado", false}});
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 10000009}, {"Linea", 1}, {"Articulo", "CORTE"},
                                                 {"Descripcion", "Corte"}, {"Cantidad", 1}, {"Precio", 12.25},
                                                 {"IVA", 21}});
    // The rows were inserted straight into the tables, so nothing has recorded this ticket yet;
    // the call makes and keeps its record and writes the signed file too.
    generarXmlTbai(empresa->bd(), kClaseTicketsTbai, 10000009, false);
    const RegistroTbaiGuardado r = registro(kClaseTicketsTbai, 10000009);
    EXPECT_EQ(r.idAnterior, registro(kClaseTicketsTbai, 10000002).id);
    EXPECT_TRUE(QFileInfo::exists(RutaRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000009) + "_signed.xml"));
}

} // namespace
