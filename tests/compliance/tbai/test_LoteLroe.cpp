// The LROE batches of Bizkaia on three signed ticket records: the request
// valid against the LROE schema of its model, each record inside it the
// signed record byte for byte, the request's members in their order and
// no password anywhere; sent to a loopback tax office that accepts,
// refuses part or all (a refused record kept so, never sent again),
// answers with an error or is not there, with the records never lost; the
// batch folders and what moves into them.

#include "ApoyoTbai.h"
#include "apoyo/Gzip.h"
#include "apoyo/ServidorTls.h"
#include "apoyo/ValidarXml.h"
#include "compliance/ServicioLroe.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/LogicaHistoricoTbai.h"
#include "compliance/tbai/LoteLroe.h"
#include "compliance/tbai/encoding/Base64Coder.h"
#include "compliance/tbai/encoding/JsonConverter.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "platform/xml/DocumentoXml.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::ConEmpresaTbai;

namespace {

// The headers of a submission taken whole, each ended by CRLF. Sent with an empty body they accept
// all the records of the batch; a body that lists records is weighed entry by entry, as a test
// further down shows.
const QByteArray kCorrecto = "eus-bizkaia-n3-version: 1.0\r\neus-bizkaia-n3-tipo-respuesta: Correcto\r\n"
                             "eus-bizkaia-n3-identificativo: LROE-7731\r\nDate: Fri, 15 Mar 2024 09:30:02 GMT\r\n";

const QByteArray kEsquema240 = "ticketbai/lroe_bizkaia/v1.0.7/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.xsd";
const QByteArray kEsquema140 = "ticketbai/lroe_bizkaia/v1.0.7/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.xsd";

// A file that is missing or can't be opened gives empty bytes, the same as an empty file, so a
// test that compares contents has to rule out the empty case first.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bare names in name order, so that they can be compared with a fixed list. A folder that does not
// exist gives an empty list too.
QStringList ficheros(const QString& carpeta) { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }

// The body of an answer with one Registro per (number, state, code).
QByteArray cuerpoRespuesta(const std::vector<std::tuple<int, const char*, const char*>>& registros)
{
    // The root and its namespace are those of the answer for model 240. An answer is believed only
    // under the root that belongs to the model sent, so this body fits a legal person's batches.
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lrpjfecsgar:LROEPJ240FacturasEmitidasConSGAltaRespuesta "
                   "xmlns:lrpjfecsgar=\"https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/"
                   "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.xsd\"><Registros>";
    for (const auto& [numero, estado, codigo] : registros) {
        b += "<Registro><Identificador><IDFactura><SerieFactura>FS24</SerieFactura><NumFactura>"
             + QByteArray::number(numero)
             + "</NumFactura><FechaExpedicionFactura>15-03-2024</FechaExpedicionFactura></IDFactura></Identificador>"
               "<SituacionRegistro><EstadoRegistro>"
             + estado + "</EstadoRegistro>";
        // An empty code leaves out both error elements, not just their text, as in an entry
        // accepted without remarks.
        if (*codigo)
            b += QByteArray("<CodigoErrorRegistro>") + codigo
                 + "</CodigoErrorRegistro><DescripcionErrorRegistroES>Error de prueba</DescripcionErrorRegistroES>";
        b += "</SituacionRegistro></Registro>";
    }
    return b + "</Registros></lrpjfecsgar:LROEPJ240FacturasEmitidasConSGAltaRespuesta>";
}

// One Registro entry of an answer, as the office writes it.
QByteArray entrada(int numero, const QByteArray& situacion)
{
    // The situation goes in as given, so a caller can write an entry with two states or with a
    // state the office does not define. Series, number and date are what ties the entry to a
    // ticket: FS24 and 15 stand for ticket 10000015.
    return "<Registro><Identificador><IDFactura><SerieFactura>FS24</SerieFactura><NumFactura>" + QByteArray::number(numero)
           + "</NumFactura><FechaExpedicionFactura>15-03-2024</FechaExpedicionFactura></IDFactura></Identificador>"
             "<SituacionRegistro>"
           + situacion + "</SituacionRegistro></Registro>";
}

// Starts each test with three signed tickets waiting, 10000015 to 10000017, and a loopback office
// that accepts whatever it gets. A test changes the answer with responder, runs lote() and then
// looks at the stored states, the folders and the last request. The server keeps the last request
// and a running count of them, so counts are compared with an earlier reading.
class LoteLroe : public ConEmpresaTbai {
protected:
    void SetUp() override
    {
        ConEmpresaTbai::SetUp();
        ajuste("tBai", "foral", "1");
        libreria = LibreriaPruebas();
        servidor = ServidorHacienda();
        servidor->responder(200, QByteArray(), kCorrecto);
        // The address can be set only once the server exists, since it comes from the running
        // server. Without it the batch would not go to the loopback office.
        ajuste("tBai", "tbaiAlt", servidor->url(QStringLiteral("/N3B4000M/aurkezpena")));
        // The second number is the one the office's answers name: ticket 10000015 is number 15 of
        // its series, and so on up to 17.
        for (int i = 0; i < 3; ++i)
            ticketTbai(10000015 + i, 15 + i);
    }
    void TearDown() override
    {
        // Does nothing when the test has already dropped the server, as the one with a dead office
        // does.
        servidor.reset();
        ConEmpresaTbai::TearDown();
    }


    // True batches the tickets, false the invoices; one call never takes both.
    ResultadoLroe lote(bool tickets = true) { return prepararLore(empresa->bd(), tickets, libreria); }
    // A missing record fails the test but hands back an empty one, so the comparisons that follow
    // still run instead of reading an empty optional.
    RegistroTbaiGuardado registro(qint32 numero, const QString& clase = kClaseTicketsTbai)
    {
        const auto r = LeerRegistroTbai(empresa->bd(), clase, numero);
        EXPECT_TRUE(r.has_value());
        return r.value_or(RegistroTbaiGuardado{});
    }
    // The states of the three tickets in number order, such as "aceptado,pendiente,aceptado", so
    // that one comparison shows which of them changed.
    QString estados()
    {
        QStringList e;
        for (qint32 n = 10000015; n <= 10000017; ++n)
            e << registro(n).estado;
        return e.join(QLatin1Char(','));
    }
    // Plain concatenation: the path given must begin with a slash.
    QString tbai(const QString& ruta) const { return CarpetaTbai(empresa->bd()) + ruta; }
    // The TicketBai elements of a request, decoded.
    static std::vector<QByteArray> registrosDe(const QByteArray& peticion)
    {
        std::vector<QByteArray> r;
        // Found by local name, because the two models use different roots and prefixes around the
        // same TicketBai element.
        const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(peticion);
        for (const xml::NodoXml& n : doc.porNombreLocal(QStringLiteral("TicketBai")))
            r.push_back(BytesFromBase64(n.texto()));
        return r;
    }
    // Every byte the batch left on disk or put on the wire.
    QByteArray todoLoEscrito(const QString& carpeta) const
    {
        // The body is unpacked first; a password inside the gzip stream would not be found by a
        // search of the raw bytes. Of the requests sent, this sees the last one.
        QByteArray t = servidor->ultimasCabeceras() + pruebas::DescomprimirGzip(servidor->ultimoCuerpo());
        for (QDirIterator it(carpeta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            t += leer(it.next());
        return t;
    }

    firma::LibreriaFirma libreria;
    std::unique_ptr<pruebas::ServidorTls> servidor;
    // Named after the second the batch is made in, here 10:30:00 on 15 March 2024. It holds for
    // tests that leave the fixture's clock alone.
    const QString carpetaLote = QStringLiteral("/Lore/Tickets/15032024103000");
};

} // namespace

TEST_F(LoteLroe, TheRequestIsValidForItsModelAndCarriesEachSignedRecordAsItWasKept)
{
    // The setting Persona chooses the model: a legal person reports under 240, a natural person
    // under 140. Each has its own schema and root element.
    const struct {
        const char* persona;
        const char* modelo;
        const QByteArray* esquema;
        const char* raiz;
    } casos[] = {
        {"Juridica", "240", &kEsquema240, "LROEPJ240FacturasEmitidasConSGAltaPeticion"},
        {"Fisica", "140", &kEsquema140, "LROEPF140IngresosConFacturaConSGAltaPeticion"},
    };
    // Set once for both rounds: the legal person's request uses the company name and ignores these
    // columns.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [NombreF]='Iñaki', [1apellido]='Goñi', "
                                         "[2apellido]='Ruiz'"));
    // Model 140 can't be made without a heading, as WhatKeepsABatchFromBeingMadeIsSaid shows.
    ajuste("tBai", "Epigrafe", "9721");
    // Moves the clock on by a second for each round. The batch folder is named after the second,
    // and a second batch in the same one would be refused.
    int segundo = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        ajuste("face", "Persona", QString::fromLatin1(c.persona));
        // The round before left the records accepted, and a batch takes only waiting ones.
        empresa->bd().Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]=?"), {kTbaiPendiente});
        // An accepted record's files have moved into its batch folder, so the second round has to
        // write them again before it can move them.
        for (qint32 n = 10000015; n <= 10000017; ++n)
            if (!QFileInfo::exists(RutaRegistroTbai(empresa->bd(), kClaseTicketsTbai, n)))
                generarXmlTbai(empresa->bd(), kClaseTicketsTbai, n, false);
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30, segundo++)));
        const QString carpeta = tbai(QStringLiteral("/Lore/Tickets/") + Ahora().toString(QStringLiteral("ddMMyyyyHHmmss")));

        const ResultadoLroe r = lote();
        EXPECT_EQ(r.carpetas, QStringList{carpeta});
        EXPECT_EQ(r.enviados, 3);
        EXPECT_EQ(r.aceptados, 3);
        EXPECT_EQ(r.pendientes, 0);
        EXPECT_EQ(estados(), QStringLiteral("aceptado,aceptado,aceptado"));

        // The submission as sent, kept in "Envio" under the name of its model.
        const QString envio = carpeta + QStringLiteral("/Envio/TAVUNE_%1_envio.xml").arg(QLatin1String(c.modelo));
        const QByteArray peticion = leer(envio);
        // Without this an empty file and an empty body would compare equal below.
        ASSERT_FALSE(peticion.isEmpty());
        EXPECT_EQ(pruebas::DescomprimirGzip(servidor->ultimoCuerpo()), peticion) << "the body went gzip-compressed";
        // Checks the file on disk; together with the comparison above, that covers what went over
        // the wire as well.
        const pruebas::ResultadoHerramienta v =
            pruebas::ValidarConEsquema(envio, QString::fromLatin1(*c.esquema), QStringLiteral("ticketbai/catalog.xml"));
        EXPECT_TRUE(v.bien()) << v.salida.toStdString();
        const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(peticion);
        EXPECT_EQ(doc.raiz().nombreLocal(), QLatin1String(c.raiz));
        EXPECT_EQ(doc.raiz().ruta(QStringLiteral("Cabecera/Modelo")).texto(), QLatin1String(c.modelo));
        EXPECT_EQ(doc.raiz().ruta(QStringLiteral("Cabecera/Ejercicio")).texto(), QStringLiteral("2024"));
        EXPECT_EQ(doc.raiz().ruta(QStringLiteral("Cabecera/ObligadoTributario/NIF")).texto(), QStringLiteral("B12345678"));
        // A natural person is named with the surnames first, "Goñi Ruiz Iñaki", put together from
        // three columns. A first character of 1 means model 140 here.
        EXPECT_EQ(doc.raiz().ruta(QStringLiteral("Cabecera/ObligadoTributario/ApellidosNombreRazonSocial")).texto(),
                  QString::fromUtf8(c.modelo[0] == '1' ? "Goñi Ruiz Iñaki" : "Peluquería Centro S.L."));

        // One entry per document: its signed record, byte for byte.
        const std::vector<QByteArray> dentro = registrosDe(peticion);
        ASSERT_EQ(dentro.size(), 3u);
        // Compared as bytes, not as XML: a signature covers the exact content, so a record parsed
        // and written out again could lose its validity. The order is that of the ticket numbers.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dentro[size_t(i)], registro(10000015 + i).firmado) << i;

        // The accepted records' files moved from the waiting folder into the batch.
        EXPECT_EQ(ficheros(carpeta + QStringLiteral("/xml")),
                  QStringList({"10000015.xml", "10000015.xml_signed.xml", "10000016.xml", "10000016.xml_signed.xml",
                               "10000017.xml", "10000017.xml_signed.xml"}));
        // Each ticket had two files there, the plain record and the signed one, and both must have
        // gone.
        EXPECT_TRUE(ficheros(tbai(QStringLiteral("/Tickets"))).isEmpty());
    }
    // The data header of the last one, and the client that presented itself.
    const QByteArray cabeceras = servidor->ultimasCabeceras();
    // These are the headers of the second round, hence model 140 with name and surnames apart. The
    // ñ goes as raw UTF-8, unescaped. The literal is broken after \xb1 because the "a" of "aki" is
    // a hexadecimal digit and would be read as part of the escape.
    EXPECT_TRUE(cabeceras.contains(
        "eus-bizkaia-n3-data: {\"con\":\"LROE\",\"apa\":\"1.1\",\"inte\":{\"nif\":\"B12345678\",\"nrs\":\"I\xc3\xb1"
        "aki\",\"ap1\":\"Go\xc3\xb1i\",\"ap2\":\"Ruiz\"},\"drs\":{\"mode\":\"140\",\"ejer\":\"2024\"}}"))
        << cabeceras.toStdString();
    EXPECT_TRUE(cabeceras.contains("Content-Encoding: gzip"));
    EXPECT_TRUE(cabeceras.contains("eus-bizkaia-n3-version: 1.0"));
    EXPECT_EQ(servidor->ultimaRuta(), QByteArray("/N3B4000M/aurkezpena"));
    // Written without the full stops of the company's name in the database, "Peluquería Centro
    // S.L.", so it can't have come from there.
    EXPECT_EQ(servidor->ultimoCliente(), QStringLiteral("Peluquería Centro SL"));
}

// The request is compared as text, which fixes the order of its members as well as their values.
// The password has no place in the expected text.
TEST_F(LoteLroe, TheRequestsMembersComeInTheirOrderWithoutThePassword)
{
    // The tax number is stored in lower case with a hyphen and dots; the request must give it as
    // B12345678. The Null surname must come out as a JSON null, not as an empty text.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [NIF]='b-12.345.678', [NombreF]='Iñaki', "
                                         "[1apellido]='ÑUÑEZ', [2apellido]=Null"));
    DatosEnvioLore datos;
    datos.certificado = QStringLiteral("C:\\Cert\\firma.pfx");
    datos.nombreFichero = QStringLiteral("TAVUNE_240");
    datos.carpeta = QStringLiteral("/datos/01/Tbai/Lore/Tickets/15032024103000");
    datos.url = QStringLiteral("https://sarrerak.bizkaia.eus/N3B4000M/aurkezpena");
    datos.epigrafe = QStringLiteral("9721");
    datos.modelo = QStringLiteral("240");
    datos.ejercicio = QStringLiteral("2024");
    // %1 is the model, which appears in the file name, the Modelo member and the inner header; %2
    // takes the members that name the taxpayer, which differ between the two kinds of person. The
    // backslashes are doubled because JSON escapes them.
    const QString comun = QStringLiteral(
        R"({"FircheroFirma":"C:\\Cert\\firma.pfx","ruta":"/datos/01/Tbai/Lore/Tickets/15032024103000",)"
        R"("NombreFichero":"TAVUNE_%1","Epigrafe":"9721","UrlEnvio":"https://sarrerak.bizkaia.eus/N3B4000M/aurkezpena",)"
        R"("Modelo":"%1","Capitulo":"1","Subcapitulo":"1.1","Operacion":"A00","apa":"1.1","Ejercicio":"2024",)"
        R"("Tavun":{"con":"LROE","apa":"1.1","inte":{"nif":"B12345678",%2},"drs":{"mode":"%1","ejer":"2024"}}})");
    // A legal person: the company's name, with its accent escaped.
    ajuste("face", "Persona", "Juridica");
    EXPECT_EQ(JsonFromValue(ComoValor(PeticionLore(empresa->bd(), datos))),
              comun.arg(QStringLiteral("240"), QStringLiteral(R"("nrs":"Peluquer\u00EDa Centro S.L.")")));
    // A natural person: name and surnames, the lower-case ñ kept, a Null column null.
    ajuste("face", "Persona", "Fisica");
    datos.modelo = QStringLiteral("140");
    datos.nombreFichero = QStringLiteral("TAVUNE_140");
    // Kept and written out twice, here and again after the table has changed.
    const ObjetoDiccionario p = PeticionLore(empresa->bd(), datos);
    EXPECT_EQ(JsonFromValue(ComoValor(p)),
              comun.arg(QStringLiteral("140"), QStringLiteral(R"("nrs":"Iñaki","ap1":"\u00D1U\u00D1EZ","ap2":null)")));
    // The columns are read when the request is written.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [2apellido]='Ruiz'"));
    // The object was built while the column was Null and now gives "Ruiz": it holds on to the
    // columns, not to copies of their values. A change to the company's data between building and
    // writing therefore reaches the request.
    EXPECT_TRUE(JsonFromValue(ComoValor(p)).contains(QStringLiteral(R"("ap2":"Ruiz")")));
    EXPECT_FALSE(p->Exists(QStringLiteral("ClaveFirma")));
    // An empty certificate takes the setting; a short tax number is padded.
    datos.certificado.clear();
    // Seven digits are filled with zeros on the left up to nine: 1234567 becomes 001234567.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [NIF]='1234567'"));
    const ObjetoDiccionario q = PeticionLore(empresa->bd(), datos);
    EXPECT_EQ(q->Item(QStringLiteral("FircheroFirma")).toString(), certificado);
    EXPECT_EQ(JsonFromValue(ComoValor(q)).contains(QStringLiteral(R"("nif":"001234567")")), true);
}

TEST_F(LoteLroe, ThePasswordIsNowhereInWhatTheBatchWritesOrSends)
{
    const ResultadoLroe r = lote();
    // Stops unless the batch really went out; a batch that wrote nothing would pass the searches
    // below without proving anything.
    ASSERT_EQ(r.aceptados, 3);
    const QByteArray todo = todoLoEscrito(tbai(QStringLiteral("/Lore")));
    ASSERT_TRUE(todo.contains("TicketBai")) << "the request is among what was looked at";
    // Looked for in both encodings, since a character outside ASCII would have different bytes in
    // a file written as Latin-1. The member's name is looked for as well, in case it was written
    // with an empty value.
    EXPECT_FALSE(todo.contains(kClave.toUtf8()));
    EXPECT_FALSE(todo.contains(kClave.toLatin1()));
    EXPECT_FALSE(todo.contains("ClaveFirma"));
}

// The cases run one after another on the same three tickets. The first three accept nothing, so
// each next case again sends three; the one that accepts some has to come last, and the batch
// after the loop relies on what it leaves.
TEST_F(LoteLroe, RecordsLeaveTheWaitingStateOnlyWhenTheOfficeAcceptsThem)
{
    // The state of the submission comes in the headers, with its code and message, while the HTTP
    // status is still 200. The status alone therefore can't decide whether the records were taken.
    const QByteArray incorrecto =
        "eus-bizkaia-n3-tipo-respuesta: Incorrecto\r\neus-bizkaia-n3-codigo-respuesta: B4_1000002\r\n"
        "eus-bizkaia-n3-mensaje-respuesta: Datos de cabecera incorrectos\r\n";
    const QByteArray parcial = "eus-bizkaia-n3-tipo-respuesta: Parcialmente correcto\r\n";
    const struct {
        const char* caso;
        int codigo;
        QByteArray cabeceras, cuerpo;
        const char* estados;
        const char* motivo;  // of the first record still waiting
        bool respuestaGuardada;
    } casos[] = {
        {"refused whole", 200, incorrecto, QByteArray(), "pendiente,pendiente,pendiente",
         "LROE Incorrecto (B4_1000002): Datos de cabecera incorrectos", true},
        {"server error", 500, QByteArray(), "<error/>", "pendiente,pendiente,pendiente", "respondió con el código 500",
         true},
        {"no LROE answer", 200, QByteArray(), "<html/>", "pendiente,pendiente,pendiente", "no es una respuesta LROE",
         true},
        {"one record given no state", 200, parcial,
         cuerpoRespuesta({{15, "Correcto", ""}, {17, "AceptadoConErrores", "B4_300"}}), "aceptado,pendiente,aceptado",
         "La respuesta de Hacienda no indica el estado del registro.", true},
    };
    // Every case needs a second of its own, because its batch folder takes the name of that
    // second.
    int segundo = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        servidor->responder(c.codigo, c.cuerpo, c.cabeceras);
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(11, 0, segundo++)));
        // Worked out after the clock is set, in the form the batch uses, so that it names both the
        // folder and the answer file inside it.
        const QString b = Ahora().toString(QStringLiteral("ddMMyyyyHHmmss"));
        const ResultadoLroe r = lote();
        EXPECT_EQ(estados(), QLatin1String(c.estados));
        EXPECT_EQ(r.enviados, 3);
        // Counted from the expected states, so "aceptado,pendiente,aceptado" asks for one pending
        // record.
        EXPECT_EQ(r.pendientes, int(QString::fromLatin1(c.estados).count(QStringLiteral("pendiente"))));
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
        const QString respuesta = tbai(QStringLiteral("/Lore/Tickets/") + b + QStringLiteral("/Respuesta/") + b);
        // The answer is kept even when it is an error page or no LROE answer at all, so that it
        // can be looked into later.
        EXPECT_EQ(QFileInfo::exists(respuesta + QStringLiteral("_respuesta.xml")), c.respuestaGuardada);
        // What waits stays in the waiting folder, visible, with its reason.
        for (qint32 n = 10000015; n <= 10000017; ++n) {
            const RegistroTbaiGuardado g = registro(n);
            // A signed file is in the waiting folder exactly while its record is pending; a file
            // without its record, or the reverse, fails here.
            EXPECT_EQ(QFileInfo::exists(tbai(QStringLiteral("/Tickets/%1.xml_signed.xml").arg(n))),
                      g.estado == kTbaiPendiente)
                << n;
            if (g.estado == kTbaiPendiente)
                EXPECT_FALSE(g.motivo.isEmpty()) << n;
        }
    }
    // Accepted with errors is accepted, its errors kept.
    EXPECT_TRUE(registro(10000017).motivo.contains(QStringLiteral("aceptado con errores: B4_300")));

    // The next batch takes what still waits, and only that.
    servidor->responder(200, QByteArray(), kCorrecto);
    // An hour on, clear of the folders made in the loop.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    const ResultadoLroe r = lote();
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(estados(), QStringLiteral("aceptado,aceptado,aceptado"));
    const std::vector<QByteArray> enviado = registrosDe(pruebas::DescomprimirGzip(servidor->ultimoCuerpo()));
    ASSERT_EQ(enviado.size(), 1u);
    EXPECT_EQ(enviado.front(), registro(10000016).firmado);
    // Every sending counts as an attempt, the accepted one too. Ticket 16 was in all four batches
    // of the loop and in this one, five; ticket 15 was accepted in the fourth and stays at four.
    EXPECT_EQ(registro(10000016).intentos, 5);
    EXPECT_EQ(registro(10000015).intentos, 4);
}

// A refusal is final, while anything unclear leaves the record waiting. The cases draw that line:
// an entry counts only under the root and namespace of the model sent, inside Registros, with the
// right series, number and date and a single known state.
TEST_F(LoteLroe, ARefusedRecordIsKeptWithTheOfficesReasonAndNoLaterBatchTakesIt)
{
    const QByteArray parcial = "eus-bizkaia-n3-tipo-respuesta: Parcialmente correcto\r\n";
    const QByteArray correcto = "<EstadoRegistro>Correcto</EstadoRegistro>";
    const QByteArray incorrecto = "<EstadoRegistro>Incorrecto</EstadoRegistro><CodigoErrorRegistro>B4_2000003"
                                  "</CodigoErrorRegistro><DescripcionErrorRegistroES>NIF del destinatario no "
                                  "identificado</DescripcionErrorRegistroES>";
    const QByteArray raiz = "lrpjfecsgar:LROEPJ240FacturasEmitidasConSGAltaRespuesta";
    const QByteArray abre = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + raiz
                            + " xmlns:lrpjfecsgar=\"https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/"
                              "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.xsd\">";
    const QByteArray cierra = "</" + raiz + ">";
    // The acceptance of 16 comes first in the text, so a search through the whole document would
    // meet it before the refusal that counts.
    const QByteArray fueraDeRegistros = abre + "<Cabecera>" + entrada(16, correcto) + "</Cabecera><Registros>"
                                        + entrada(15, correcto) + entrada(16, incorrecto) + entrada(17, correcto)
                                        + "</Registros>" + cierra;
    // Same prefix and same local name as the real answer; only the namespace behind the prefix
    // differs. A reader that compares names as written would accept it.
    const QByteArray otroEspacio = "<?xml version=\"1.0\"?><lrpjfecsgar:LROEPJ240FacturasEmitidasConSGAltaRespuesta "
                                   "xmlns:lrpjfecsgar=\"urn:otro:servicio\"><Registros>"
                                   + entrada(15, correcto) + entrada(16, incorrecto) + entrada(17, correcto) + "</Registros>"
                                   + cierra;
    // Number 16 of the same series, accepted, but dated a year earlier. As numbers may start again
    // each year, series and number alone don't identify a document.
    QByteArray deOtroAnio = entrada(16, correcto);
    deOtroAnio.replace("15-03-2024", "15-03-2023");
    // Cases that leave out the last members get the defaults: the partial acceptance header and no
    // particular reason. The ones headed Correcto show that a whole acceptance does not override a
    // body that leaves a record out or comes in another namespace.
    const struct {
        const char* caso;
        QByteArray cuerpo;
        const char* estados;
        QByteArray cabeceras = {};  // "Parcialmente correcto" when empty
        const char* motivo16 = "";  // part of the reason /16 is kept with
    } casos[] = {
        // The office refuses the second of three, with its code and text.
        {"one refused of three",
         abre + "<Registros>" + entrada(15, correcto) + entrada(16, incorrecto) + entrada(17, correcto) + "</Registros>"
             + cierra,
         "aceptado,rechazado,aceptado"},
        // An acceptance of /16 outside Registros does not outweigh its refusal inside.
        {"an entry out of place", fueraDeRegistros, "aceptado,rechazado,aceptado"},
        // An entry naming its state twice, or a refusal under a root that is
        // not the model's answer, says nothing: the record waits.
        {"a state named twice",
         abre + "<Registros>" + entrada(15, correcto) + entrada(16, correcto + incorrecto) + entrada(17, correcto)
             + "</Registros>" + cierra,
         "aceptado,pendiente,aceptado"},
        {"another model's answer",
         QByteArray("<LROEPF140IngresosConFacturaConSGAltaRespuesta><Registros>") + entrada(15, incorrecto)
             + entrada(16, incorrecto) + entrada(17, incorrecto)
             + "</Registros></LROEPF140IngresosConFacturaConSGAltaRespuesta>",
         "pendiente,pendiente,pendiente"},
        // The model's root in another namespace accepts nothing, also under
        // a submission taken whole; so does an entry of the same number of
        // another year, and a state outside Correcto, AceptadoConErrores,
        // Anulado and Incorrecto leaves the record waiting.
        {"an answer in another namespace", otroEspacio, "pendiente,pendiente,pendiente"},
        {"an answer in another namespace, taken whole", otroEspacio, "pendiente,pendiente,pendiente",
         "eus-bizkaia-n3-tipo-respuesta: Correcto\r\n"},
        {"an entry of another year",
         abre + "<Registros>" + entrada(15, correcto) + deOtroAnio + entrada(17, correcto) + "</Registros>" + cierra,
         "aceptado,pendiente,aceptado"},
        {"taken whole, listing two of three",
         abre + "<Registros>" + entrada(15, correcto) + entrada(17, correcto) + "</Registros>" + cierra,
         "aceptado,pendiente,aceptado", "eus-bizkaia-n3-tipo-respuesta: Correcto\r\n"},
        {"a state outside the four",
         abre + "<Registros>" + entrada(15, correcto) + entrada(16, "<EstadoRegistro>EnProceso</EstadoRegistro>")
             + entrada(17, correcto) + "</Registros>" + cierra,
         "aceptado,pendiente,aceptado", {}, "el estado «EnProceso», que no es de aceptación ni de rechazo"},
    };
    // Goes up twice in each case, once for the batch under test and once for the one after it, so
    // no two share a folder.
    int minuto = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The reason is emptied along with the state; otherwise one left by an earlier case could
        // satisfy the check on motivo16.
        empresa->bd().Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]=?, [Motivo]=''"), {kTbaiPendiente});
        // Files of records accepted in the case before have moved into that batch and are written
        // anew.
        for (qint32 n = 10000015; n <= 10000017; ++n)
            if (!QFileInfo::exists(RutaRegistroTbai(empresa->bd(), kClaseTicketsTbai, n)))
                generarXmlTbai(empresa->bd(), kClaseTicketsTbai, n, false);
        servidor->responder(200, c.cuerpo, c.cabeceras.isEmpty() ? parcial : c.cabeceras);
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(11, minuto++)));
        const ResultadoLroe r = lote();
        EXPECT_EQ(estados(), QLatin1String(c.estados));
        const int rechazados = int(QString::fromLatin1(c.estados).count(QStringLiteral("rechazado")));
        EXPECT_EQ(r.rechazados, rechazados);
        EXPECT_EQ(r.pendientes, int(QString::fromLatin1(c.estados).count(QStringLiteral("pendiente"))));
        // An empty motivo16 is contained in any text, so this checks something only where a case
        // names a reason.
        EXPECT_TRUE(registro(10000016).motivo.contains(QString::fromUtf8(c.motivo16))) << registro(10000016).motivo.toStdString();
        // In these cases the only record ever refused is number 16, so it can be looked up
        // directly.
        if (rechazados > 0) {
            // Kept with the office's code and text, as the history window shows it.
            const RegistroTbaiGuardado g = registro(10000016);
            EXPECT_EQ(g.motivo, QStringLiteral("LROE Incorrecto: B4_2000003: NIF del destinatario no identificado"));
            EXPECT_EQ(TextoEstadoRegistroTbai(g),
                      QStringLiteral("Registro TicketBAI rechazado: LROE Incorrecto: B4_2000003: NIF del destinatario "
                                     "no identificado"));
            // The result lists the refusals by document, apart from the reason kept in the record,
            // so that the user can be told which ticket it was.
            ASSERT_EQ(r.rechazos.size(), 1);
            EXPECT_TRUE(r.rechazos.front().contains(QStringLiteral("ticket nº 10000016"))) << r.rechazos.front().toStdString();
        }
        // The next batch takes what still waits, and never the refused record.
        servidor->responder(200, QByteArray(), kCorrecto);
        // Read after the batch under test, so the difference is what the following batch sent.
        const int antes = servidor->peticiones();
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(11, minuto++)));
        const ResultadoLroe luego = lote();
        const int esperan = int(QString::fromLatin1(c.estados).count(QStringLiteral("pendiente")));
        EXPECT_EQ(luego.enviados, esperan);
        // With nothing waiting there is no request at all, not an empty one. In the cases with a
        // refusal this is what proves that the refused record was not sent again.
        EXPECT_EQ(servidor->peticiones(), antes + (esperan > 0 ? 1 : 0));
        if (rechazados > 0)
            EXPECT_EQ(registro(10000016).estado, kTbaiRechazado);
    }
}

// A connection that fails is treated like a refusal of service: the records stay pending, their
// files stay where they were and the reason is given.
TEST_F(LoteLroe, ADeadOfficeLosesNothing)
{
    servidor.reset();  // nothing listens on its port any more
    const ResultadoLroe r = lote();
    // Counts what was tried, not what arrived: three, though nobody was listening.
    EXPECT_EQ(r.enviados, 3);
    EXPECT_EQ(r.aceptados, 0);
    EXPECT_EQ(r.pendientes, 3);
    EXPECT_FALSE(r.motivo.isEmpty());
    EXPECT_EQ(estados(), QStringLiteral("pendiente,pendiente,pendiente"));
    // Two files for each of the three tickets, the plain and the signed one.
    EXPECT_EQ(ficheros(tbai(QStringLiteral("/Tickets"))).size(), 6);
    EXPECT_TRUE(ficheros(tbai(carpetaLote + QStringLiteral("/Respuesta"))).isEmpty());
    // The request is written to disk before it is sent, so it is there even when the sending
    // fails.
    EXPECT_EQ(ficheros(tbai(carpetaLote + QStringLiteral("/Envio"))), QStringList{"TAVUNE_240_envio.xml"});
}

TEST_F(LoteLroe, ASecondBatchInTheSameSecondStopsBeforeTakingAnything)
{
    // With an error the three records stay waiting, so the second batch has something to send and
    // can fail only because of its folder.
    servidor->responder(500, "<error/>");
    ASSERT_EQ(lote().pendientes, 3);
    const int antes = servidor->peticiones();
    try {
        lote();
        ADD_FAILURE() << "a batch of the same second must fail";
    } catch (const ErrorNumerado& e) {
        // The clash is raised as a numbered error and not returned in the result, so a caller has
        // to catch it. Its text names the folder in the way.
        EXPECT_EQ(e.numero(), kErrorTbai);
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("15032024103000"))) << e.descripcion().toStdString();
    }
    EXPECT_EQ(servidor->peticiones(), antes);
    // The failed run comes before any change: states, waiting files and the count of requests are
    // as the first batch left them.
    EXPECT_EQ(estados(), QStringLiteral("pendiente,pendiente,pendiente"));
    EXPECT_EQ(ficheros(tbai(QStringLiteral("/Tickets"))).size(), 6);
}

// Tickets and invoices have separate waiting folders and separate batch roots, and a batch of one
// kind must not touch the other.
TEST_F(LoteLroe, EachKindHasItsOwnBatchesAndAnEmptyOneIsNotMade)
{
    // The invoice below points to this customer by its code, so the customer has to exist first.
    empresa->insertar("Clientes", {{"Codigo", 25}, {"Razon Social", "Ane Goñi"}, {"NIF", "12345678Z"}});
    documento(kClaseFacturasTbai, 7,
              {{"SerieE", "F24"}, {"NumeroE", 1}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Cliente", 25},
               {"Razon Social", "Ane Goñi"}},
              {{"CHAMPU", "Champú", 1, 20, 21}});
    emitirTbai(kClaseFacturasTbai, 7);
    // Run at the same second a ticket batch would use, which does no harm since the two kinds have
    // different roots.
    const ResultadoLroe r = lote(false);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(registro(7, kClaseFacturasTbai).estado, kTbaiAceptado);
    EXPECT_EQ(estados(), QStringLiteral("pendiente,pendiente,pendiente")) << "the tickets wait for their own batch";
    EXPECT_TRUE(QDir(tbai(QStringLiteral("/Lore/Tickets"))).isEmpty()) << "the ticket root exists, empty";
    EXPECT_EQ(ficheros(tbai(QStringLiteral("/Lore/Facturas/15032024103000/xml"))),
              QStringList({"7.xml", "7.xml_signed.xml"}));

    // Nothing waiting: no folder, no send.
    empresa->bd().Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]=?"), {kTbaiAceptado});
    const int antes = servidor->peticiones();
    // A later minute, so that no folder of an earlier batch can play a part in the result.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 31)));
    const ResultadoLroe vacio = lote();
    EXPECT_EQ(vacio.enviados, 0);
    EXPECT_TRUE(vacio.carpetas.isEmpty());
    EXPECT_EQ(servidor->peticiones(), antes);
    EXPECT_TRUE(QDir(tbai(QStringLiteral("/Lore/Tickets"))).isEmpty());
}

// Each case spoils one thing the batch depends on and expects an error whose text names it. The
// cases share one database, so each has to be undone before the next.
TEST_F(LoteLroe, WhatKeepsABatchFromBeingMadeIsSaid)
{
    // The last member is the part of the message to look for. A heading of eight digits is turned
    // down with the same word as a missing one.
    const struct {
        const char* caso;
        std::function<void()> preparar;
        const char* texto;
    } casos[] = {
        {"model 140 without heading", [] { ajuste("face", "Persona", "Fisica"); }, "epígrafe"},
        {"model 140 heading of eight digits",
         [] {
             ajuste("face", "Persona", "Fisica");
             ajuste("tBai", "Epigrafe", "12345678");
         },
         "epígrafe"},
        {"no certificate", [] { ajuste("Firma", "FicheroFirma", QString()); }, "certificado"},
        {"no year",
         [this] { empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Año]=Null")); },
         "año de ejercicio"},
        {"no company", [this] { empresa->bd().Execute(QStringLiteral("DELETE FROM [Datos Empresa]")); },
         "No hay datos de la empresa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.preparar();
        try {
            lote();
            ADD_FAILURE() << "the batch must not be made";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.texto))) << e.descripcion().toStdString();
        }
        // Not even the root folder is there: the checks come before anything is created, so a
        // failed batch leaves nothing to clear up.
        EXPECT_FALSE(QFileInfo::exists(tbai(QStringLiteral("/Lore"))));
        // Zero and not a difference, because no case in this test gets as far as sending.
        EXPECT_EQ(servidor->peticiones(), 0);
        // Put back what the case changed.
        ajuste("face", "Persona", QString());
        ajuste("tBai", "Epigrafe", QString());
        ajuste("Firma", "FicheroFirma", certificado);
        // Clearing the table first brings the case that changed the row and the one that removed
        // it to the same starting point.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Datos Empresa]"));
        empresa->datosEmpresa();
    }
}

// Works on the builder alone, without sending: records go in one by one through anadir, and
// terminar hands over the finished parts.
TEST_F(LoteLroe, ASubmissionHoldsOneYearAndAtMostAThousandRecords)
{
    DatosEnvioLore datos;
    datos.carpeta = QStringLiteral("/lotes/15032024103000");
    datos.modelo = QStringLiteral("240");
    datos.ejercicio = QStringLiteral("2024");
    PartesLroe constructor(*PeticionLore(empresa->bd(), datos));
    // 1,001 records of 2024 with one of 2023 among them, in the order of issue.
    for (int i = 1; i <= 1001; ++i) {
        // The record's id comes first, its number in the series fourth and its year last. The
        // contents are plain words, since the builder wraps the bytes in Base64 without reading
        // them.
        constructor.anadir({i, 100 + i, QStringLiteral("FS24"), i, 2024}, QByteArray("registro"));
        // The one record of 2023 comes in after id 500. It must open a part of its own without
        // closing the one of 2024, which goes on filling up.
        if (i == 500)
            constructor.anadir({9001, 9001, QStringLiteral("FS23"), 77, 2023}, QByteArray("anterior"));
    }
    const std::vector<ParteLroe> partes = constructor.terminar();
    ASSERT_EQ(partes.size(), 3u);
    // The 2024 part takes ids 1 to 1000 and is then full, so 1001 opens another. The parts come in
    // the order they were opened: 2024, then 2023 from the middle of the run, then the rest of
    // 2024. The first has the plain folder name, the later ones _2 and _3.
    const struct {
        const char* carpeta;
        int ejercicio;
        size_t registros;
        int primero, ultimo;
    } esperadas[] = {
        {"/lotes/15032024103000", 2024, 1000, 1, 1000},
        {"/lotes/15032024103000_2", 2023, 1, 9001, 9001},
        {"/lotes/15032024103000_3", 2024, 1, 1001, 1001},
    };
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(partes[k].carpeta, QLatin1String(esperadas[k].carpeta));
        EXPECT_EQ(partes[k].ejercicio, esperadas[k].ejercicio);
        // Has to hold before front and back are used on the next lines.
        ASSERT_EQ(partes[k].registros.size(), esperadas[k].registros);
        EXPECT_EQ(partes[k].registros.front().id, esperadas[k].primero);
        EXPECT_EQ(partes[k].registros.back().id, esperadas[k].ultimo);
        const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(partes[k].peticion);
        EXPECT_EQ(doc.raiz().ruta(QStringLiteral("Cabecera/Ejercicio")).texto().toInt(), esperadas[k].ejercicio);
        const QList<xml::NodoXml> entradas = doc.porNombreLocal(QStringLiteral("TicketBai"));
        ASSERT_EQ(size_t(entradas.size()), esperadas[k].registros);
        // Part 1 is the one of 2023; its contents show that the record went where its year says.
        EXPECT_EQ(BytesFromBase64(entradas.front().texto()), k == 1 ? QByteArray("anterior") : QByteArray("registro"));
    }
}

TEST(CopiarFicherosPatron, CopiesOrMovesWhatMatchesAndStopsAtAClash)
{
    QTemporaryDir dir;
    const QString origen = dir.filePath(QStringLiteral("origen")), destino = dir.filePath(QStringLiteral("destino"));
    // Sets up both folders afresh, so that no step sees what an earlier one moved. Each file holds
    // its own name, which lets a copy be told from a file that was there before.
    auto llenar = [&] {
        QDir(origen).removeRecursively();
        QDir(destino).removeRecursively();
        QDir().mkpath(origen);
        QDir().mkpath(destino);
        for (const char* n : {"15.xml", "15.xml_signed.xml", "16.XML", "nota.txt"})
            pruebas::EscribirFichero(origen + QLatin1Char('/') + QLatin1String(n), QByteArray(n));
    };
    llenar();
    // The last argument chooses between copying (false) and moving (true). The pattern ignores
    // letter case, so 16.XML matches, and *.xml also takes 15.xml_signed.xml because that ends in
    // .xml too.
    copiarFicherosPatron(QStringLiteral("*.xml"), origen, destino, false);
    EXPECT_EQ(ficheros(destino), QStringList({"15.xml", "15.xml_signed.xml", "16.XML"}));
    EXPECT_EQ(ficheros(origen).size(), 4) << "a copy leaves the originals";
    EXPECT_EQ(leer(destino + QStringLiteral("/15.xml_signed.xml")), QByteArray("15.xml_signed.xml"));

    llenar();
    // Given as a list, the names have to match in full: "15.xml" does not bring 15.xml_signed.xml
    // along.
    copiarFicherosPatron(QStringList{QStringLiteral("15.xml"), QStringLiteral("nota.TXT")}, origen, destino, true);
    EXPECT_EQ(ficheros(destino), QStringList({"15.xml", "nota.txt"})) << "exact names, any letter case";
    EXPECT_EQ(ficheros(origen), QStringList({"15.xml_signed.xml", "16.XML"}));

    // A file of the same name in the target stops the run there; what went before went.
    llenar();
    pruebas::EscribirFichero(destino + QStringLiteral("/15.xml_signed.xml"), "otro");
    EXPECT_THROW(copiarFicherosPatron(QStringLiteral("*.xml"), origen, destino, true), ErrorNumerado);
    EXPECT_EQ(leer(destino + QStringLiteral("/15.xml_signed.xml")), QByteArray("otro")) << "never overwritten";
    // The files are taken in name order. 15.xml had moved before the clash on 15.xml_signed.xml,
    // and 16.XML was never reached. Nothing is rolled back, so a caller must reckon with a
    // half-done move.
    EXPECT_EQ(ficheros(origen), QStringList({"15.xml_signed.xml", "16.XML", "nota.txt"}));
    EXPECT_EQ(ficheros(destino), QStringList({"15.xml", "15.xml_signed.xml"}));
}

// The service wraps the same batch for the user: it shows one message when records wait or were
// refused, and none when all were accepted.
TEST_F(LoteLroe, TheServiceSaysWhyRecordsAreStillWaiting)
{
    ServicioLroeEmpresa servicio;
    servicio.libreria = libreria;
    servicio.prepararLore(true);
    EXPECT_TRUE(dialogos().textos().isEmpty()) << "an accepted batch says nothing";

    empresa->bd().Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]=?"), {kTbaiPendiente});
    servidor->responder(500, "<error/>");
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 31)));
    // The reply has to be in place before the call, as the message is shown and answered within
    // it.
    dialogos().responder(Respuesta::Aceptar);
    servicio.prepararLore(true);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().contains(QStringLiteral("quedan 3 registros pendientes")))
        << dialogos().textos().front().toStdString();

    // A refusal is told apart from what waits.
    dialogos().reiniciar();
    empresa->bd().Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]=?"), {kTbaiPendiente});
    servidor->responder(200,
                        cuerpoRespuesta({{15, "Correcto", ""}, {16, "Incorrecto", "B4_2000003"}, {17, "Correcto", ""}}),
                        "eus-bizkaia-n3-tipo-respuesta: Parcialmente correcto\r\n");
    // Another minute again, since the batch before left its folder behind although the office
    // answered with an error.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 32)));
    dialogos().responder(Respuesta::Aceptar);
    servicio.prepararLore(true);
    ASSERT_EQ(dialogos().textos().size(), 1);
    const QString aviso = dialogos().textos().front();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Hacienda ha rechazado 1 registros del lote LROE"))) << aviso.toStdString();
    // Each refused ticket is named with the office's code and text; "Error de prueba" is the
    // description cuerpoRespuesta puts beside a code.
    EXPECT_TRUE(aviso.contains(QStringLiteral("ticket nº 10000016: LROE Incorrecto: B4_2000003: Error de prueba")))
        << aviso.toStdString();
    // With two accepted and one refused nothing is left waiting, so the message must not suggest
    // that the refused ticket will be sent again.
    EXPECT_FALSE(aviso.contains(QStringLiteral("pendientes"))) << aviso.toStdString();
}
