/*
 * Keeps each document's signed TicketBAI record in one row of RegistrosTbai and carries that row
 * from issue to the tax office's answer. EmitirRegistroTbai and RegenerarRegistroTbai share
 * construirYFirmar and leave the row pending with its files unwritten; escribirFicheros and enviar
 * later work from the row, not from the document. The rows form a chain in ID order, so the link
 * must be read before a new row goes in, and only the last row can be rebuilt. Code that needs the
 * certificate or its password runs inside UsarCertificadoTbai. State changes after a send go
 * through AnotarEnvioTbai.
 */
#include "compliance/tbai/AlmacenTbai.h"

#include "compliance/tbai/EnvioTbai.h"
#include "compliance/tbai/QrTbai.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/xml/DocumentoXml.h"
#include "printing/modImportes.h"

#include <QDir>
#include <QFileInfo>

namespace brv {

namespace {

// leerFila reads these columns by position, 0 for [ID] to 17 for [Ficheros]. A column added,
// removed or moved here needs the same change there, or values land in the wrong fields.
const QString kColumnasRegistro = QStringLiteral(
    "[ID], [Clase], [Numero], [SerieE], [NumeroE], [FechaExpedicion], [Emision], [Territorio], [Registro], "
    "[RegistroFirmado], [Identificador], [SignatureValue], [IDAnterior], [Estado], [Motivo], [Intentos], "
    "[UltimoEnvio], [Ficheros]");

// Must be called with the recordset on a row. The two record texts are turned back into UTF-8
// bytes, the form in which they were signed and in which they are written to disk.
RegistroTbaiGuardado leerFila(const dao::Recordset& rs)
{
    RegistroTbaiGuardado r;
    r.id = rs.entero(0);
    r.clase = rs.texto(1);
    r.numero = rs.entero(2);
    r.serie = rs.texto(3);
    r.numeroE = rs.entero(4);
    r.fecha = rs.texto(5);
    r.emision = rs.fecha(6);
    r.territorio = rs.entero(7);
    r.registro = rs.texto(8).toUtf8();
    r.firmado = rs.texto(9).toUtf8();
    r.identificador = rs.texto(10);
    r.firma = rs.texto(11);
    r.idAnterior = rs.entero(12);
    r.estado = rs.texto(13);
    r.motivo = rs.texto(14);
    r.intentos = rs.entero(15);
    r.ultimoEnvio = rs.fecha(16);
    r.ficheros = rs.siNo(17);
    return r;
}

// `donde` is pasted into the SQL text, so callers pass a fixed condition with ? marks and give the
// values in `parametros`. The order by [ID] is what makes the pending records come oldest first.
// All rows are copied and the recordset is closed before returning, so a caller can update the
// same table while it walks through the result.
std::vector<RegistroTbaiGuardado> leerFilas(dao::Database& bd, const QString& donde, const QVariantList& parametros)
{
    std::vector<RegistroTbaiGuardado> filas;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ") + kColumnasRegistro
                                             + QStringLiteral(" FROM [RegistrosTbai] WHERE ") + donde
                                             + QStringLiteral(" ORDER BY [ID]"),
                                         parametros, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back(leerFila(rs));
    rs.Close();
    return filas;
}

std::optional<RegistroTbaiGuardado> leerPorId(dao::Database& bd, qint32 id)
{
    std::vector<RegistroTbaiGuardado> f = leerFilas(bd, QStringLiteral("[ID]=?"), {id});
    if (f.empty())
        return std::nullopt;
    return f.front();
}

EnlaceTbai enlaceDe(const RegistroTbaiGuardado& r)
{
    // The next record carries just the first 100 characters of this signature value, while the row
    // keeps it whole. A value shorter than that is taken complete.
    return {r.id, r.serie, QString::number(r.numeroE), r.fecha, r.firma.left(100)};
}

// The text of the signature value of a record this program signed: the
// content of the first element named SignatureValue, under any prefix.
QString valorFirma(const QByteArray& firmado)
{
    static const QByteArray nombre = QByteArrayLiteral("SignatureValue");
    // Each appearance of the name is tried until one proves to be an opening tag. Stopping at i >
    // 0 covers "not found" (-1) and also guarantees that a character exists before the name for
    // the test below.
    for (qsizetype i = firmado.indexOf(nombre); i > 0; i = firmado.indexOf(nombre, i + 1)) {
        const qsizetype fin = i + nombre.size();
        const char antes = firmado.at(i - 1);
        // The name must stand alone: '<' or a prefix's ':' before it, '>' or a space after it.
        // This skips the word inside an attribute value or as the start of a longer name.
        if ((antes != '<' && antes != ':') || fin >= firmado.size() || (firmado.at(fin) != '>' && firmado.at(fin) != ' '))
            continue;
        // Going back to the nearest '<' tells an opening tag from a closing one, which has '/'
        // right after it.
        const qsizetype abre = firmado.lastIndexOf('<', i);
        if (abre < 0 || firmado.at(abre + 1) == '/')
            continue;
        // When no '>' follows, indexOf gives -1 and `desde` becomes 0, which the test below takes
        // as not found. Example: in <ds:SignatureValue Id="x">AB C=</ds:SignatureValue> the name
        // starts at 4 and ends at 18, the content runs from 26 up to 31, and the result is "ABC=".
        const qsizetype desde = firmado.indexOf('>', fin) + 1;
        const qsizetype hasta = firmado.indexOf('<', desde);
        if (desde <= 0 || hasta < 0)
            break;
        // Base64 text may be broken into lines: simplified() turns every run of white space into
        // one space, and those spaces are then removed.
        return QString::fromUtf8(firmado.mid(desde, hasta - desde)).simplified().remove(QLatin1Char(' '));
    }
    return QString();
}

// The built, signed and identified record of a document (the header's
// identifier columns and chain columns written through `bd`).
struct RegistroFirmado {
    RegistroConstruido construido;
    QByteArray registro, firmado;
    IdentificacionTbai identificacion;
};

// The order matters: the identifier needs the signature value, so it comes after signing, and the
// header is written last. The identifier columns are written through `bd`, so the caller must hold
// a transaction for a later error to undo them. `momento` and `anterior` come from the caller
// because a new record and a rebuilt one take them from different places.
RegistroFirmado construirYFirmar(dao::Database& bd, const QString& clase, qint32 numero, const QDateTime& momento,
                                 const EnlaceTbai& anterior, const ContextoEmisionTbai& c)
{
    if (!c.certificado)
        throw ErrorNumerado(kErrorTbai, QStringLiteral("No hay certificado con el que firmar el registro TicketBAI."));
    RegistroFirmado r{ConstruirRegistroTbai(bd, c.ajustes, c.importes, {clase, numero, momento, anterior}), {}, {}, {}};
    const firma::Territorio territorio = c.ajustes.territorio();
    // The text is produced once, and these same bytes are signed, stored and later written to
    // disk.
    r.registro = r.construido.documento.texto();
    r.firmado = firmarXmlTbai(*c.certificado, r.registro, territorio);
    // The values the identifier is made of are those just written into the
    // record, and its signature value the one just made: nothing is read back.
    const RegistroConstruido& rc = r.construido;
    r.identificacion = IdentificarTbai({rc.nif, rc.fecha, rc.serie, QString::number(rc.numeroE), rc.importe,
                                        valorFirma(r.firmado)},
                                       territorio, urlTbai(c.ajustes, QStringLiteral("QR")));
    GuardarIdentificacionTbai(bd, r.identificacion, numero, clase);
    return r;
}

void escribir(const QString& ruta, const QByteArray& datos)
{
    // The result of mkpath is not looked at: a folder that could not be made shows up as a failed
    // write just below.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    if (!xml::EscribirFicheroEntero(ruta, datos))
        throw ErrorNumerado(kErrorTbai, QStringLiteral("No se ha podido escribir el fichero TicketBAI '%1'.").arg(ruta));
}

// The mark is set after both files are written. If either write throws, the row keeps
// [Ficheros]=False and the next EscribirFicherosTbai tries it again.
void escribirFicheros(dao::Database& bd, const RegistroTbaiGuardado& r)
{
    const QString ruta = RutaRegistroTbai(bd, r.clase, r.numero);
    escribir(ruta, r.registro);
    escribir(ruta + QStringLiteral("_signed.xml"), r.firmado);
    bd.Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Ficheros]=True WHERE [ID]=?"), {r.id});
}

// Sends one record; false when the send failed (no answer to read).
bool enviar(dao::Database& bd, const firma::LibreriaFirma& libreria, const AjustesTbai& ajustes,
            const RegistroTbaiGuardado& r, const QString& url, const QString& clave, ResultadoEnvioTbai* resultado,
            QString* motivo)
{
    QString respuesta;
    try {
        const QString firmado = RutaRegistroTbai(bd, r.clase, r.numero) + QStringLiteral("_signed.xml");
        // The signed file is written again from the row before each send, so a file deleted or
        // changed on disk does not alter what goes out.
        escribir(firmado, r.firmado);
        respuesta = enviarTbai(bd, libreria, ajustes.FicheroFirma, clave, firmado, url, r.numero, r.clase);
    } catch (const ErrorNumerado& e) {
        // A failed send still counts as an attempt. `resultado` is left alone here, because
        // EnviarPendientesTbai counts this record together with those behind it.
        AnotarEnvioTbai(bd, r.id, kTbaiPendiente, e.descripcion());
        if (motivo)
            *motivo = e.descripcion();
        return false;
    }
    // The record's own identifier goes along so that an answer about another record is not taken
    // as this one's.
    const RespuestaTbai leida = LeerRespuestaTbai(respuesta, r.identificador);
    QString porque;
    if (leida.aceptada()) {
        AnotarEnvioTbai(bd, r.id, kTbaiAceptado, QString());
        if (resultado)
            ++resultado->aceptados;
    } else if (leida.rechazada()) {
        porque = QStringLiteral("Estado ") + leida.estado + QStringLiteral(": ") + leida.motivo();
        AnotarEnvioTbai(bd, r.id, kTbaiRechazado, porque);
        if (resultado) {
            ++resultado->rechazados;
            QString documento = TextoDocumentoTbai(r.clase, r.numero);
            // The document text opens a sentence in the list of rejections, hence the capital. It
            // must not be empty, since its first character is accessed directly.
            documento[0] = documento[0].toUpper();
            resultado->rechazos << documento + QStringLiteral(": ") + porque;
        }
    } else {
        // The office answered but gave no usable verdict. The record goes on waiting, yet the
        // function returns true, so the records behind it are still sent.
        porque = leida.motivoEspera();
        AnotarEnvioTbai(bd, r.id, kTbaiPendiente, porque);
        if (resultado)
            ++resultado->pendientes;
    }
    // Empty after an acceptance; otherwise the reason just stored in the row.
    if (motivo)
        *motivo = porque;
    return true;
}

} // namespace

std::optional<RegistroTbaiGuardado> LeerRegistroTbai(dao::Database& bd, const QString& clase, qint32 numero)
{
    std::vector<RegistroTbaiGuardado> f = leerFilas(bd, QStringLiteral("[Clase]=? AND [Numero]=?"), {clase, numero});
    if (f.empty())
        return std::nullopt;
    return f.front();
}

void AnotarEnvioTbai(dao::Database& bd, qint32 id, const QString& estado, const QString& motivo)
{
    // Nz counts a null [Intentos] as 0, so the first send leaves 1. Accepted, rejected and failed
    // sends all add one.
    bd.Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]=?, [Motivo]=?, [Intentos]=Nz([Intentos],0)+1, "
                              "[UltimoEnvio]=? WHERE [ID]=?"),
               {estado, motivo, Ahora(), id});
}

std::vector<RegistroTbaiGuardado> RegistrosTbaiPendientes(dao::Database& bd)
{
    return leerFilas(bd, QStringLiteral("[Estado]=?"), {kTbaiPendiente});
}

// The last row counts whatever its state: a pending or rejected record is also a link of the
// chain. With rows 1, 2 and 3 stored, the link is to row 3.
EnlaceTbai EnlaceAnteriorTbai(dao::Database& bd)
{
    qint32 id = 0;
    bd.PrimeraFila(QStringLiteral("SELECT TOP 1 [ID] FROM [RegistrosTbai] ORDER BY [ID] DESC"), {},
                   [&](const dao::FilaLeida& f) { id = qint32(f.doble(0)); });
    // No row changed `id`, so the table is empty and the next record opens the chain.
    if (id == 0)
        return {};
    return enlaceDe(*leerPorId(bd, id));
}

RegistroTbaiGuardado EmitirRegistroTbai(dao::Database& bd, const QString& clase, qint32 numero,
                                        const ContextoEmisionTbai& contexto)
{
    // Makes a repeated call harmless: no second row, no new signature and no change to the chain.
    if (std::optional<RegistroTbaiGuardado> previo = LeerRegistroTbai(bd, clase, numero))
        return *previo;
    // Read before the INSERT; afterwards the newest row would be this record itself and it would
    // chain to its own signature.
    const EnlaceTbai anterior = EnlaceAnteriorTbai(bd);
    const RegistroFirmado f = construirYFirmar(bd, clase, numero, contexto.momento, anterior, contexto);
    // [Ficheros] starts False so that EscribirFicherosTbai finds the row after the commit.
    // [UltimoEnvio] is not set, as nothing has been sent yet.
    bd.Execute(QStringLiteral("INSERT INTO [RegistrosTbai] ([Clase], [Numero], [SerieE], [NumeroE], [FechaExpedicion], "
                              "[Emision], [Territorio], [Registro], [RegistroFirmado], [Identificador], "
                              "[SignatureValue], [IDAnterior], [Estado], [Motivo], [Intentos], [Ficheros]) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, False)"),
               {clase, numero, f.construido.serie, f.construido.numeroE, f.construido.fecha, contexto.momento,
                int(contexto.ajustes.territorio()), dao::ParametroUtf8(f.registro), dao::ParametroUtf8(f.firmado),
                f.identificacion.identificador, f.identificacion.firma, anterior.id, kTbaiPendiente, QString()});
    RegistroTbaiGuardado r;
    // The database assigns [ID], so it is read back by document; the other fields are filled from
    // the values just inserted.
    bd.PrimeraFila(QStringLiteral("SELECT [ID] FROM [RegistrosTbai] WHERE [Clase]=? AND [Numero]=?"), {clase, numero},
                   [&](const dao::FilaLeida& fila) { r.id = qint32(fila.doble(0)); });
    r.clase = clase;
    r.numero = numero;
    r.serie = f.construido.serie;
    r.numeroE = f.construido.numeroE;
    r.fecha = f.construido.fecha;
    r.emision = contexto.momento;
    r.territorio = int(contexto.ajustes.territorio());
    r.registro = f.registro;
    r.firmado = f.firmado;
    r.identificador = f.identificacion.identificador;
    r.firma = f.identificacion.firma;
    r.idAnterior = anterior.id;
    r.estado = kTbaiPendiente;
    return r;
}

RegistroTbaiGuardado RegenerarRegistroTbai(dao::Database& bd, const QString& clase, qint32 numero,
                                           const ContextoEmisionTbai& contexto)
{
    // The checks and the rewrite share one transaction, so a refusal or a signing error leaves the
    // row and the document's header as they were.
    return bd.Transaccion([&]() {
        const std::optional<RegistroTbaiGuardado> r = LeerRegistroTbai(bd, clase, numero);
        const QString documento = TextoDocumentoTbai(clase, numero);
        if (!r)
            throw ErrorNumerado(kErrorTbai, QStringLiteral("No hay registro TicketBAI de ") + documento
                                                + QStringLiteral(" que rehacer."));
        if (r->estado == kTbaiAceptado)
            throw ErrorNumerado(kErrorTbai, QStringLiteral("Hacienda ya aceptó el registro TicketBAI de ") + documento
                                                + QStringLiteral(": no se puede rehacer."));
        // A later record holds the start of this one's signature, and signing again would break
        // that link. With rows 7 and 8 stored, 8 can be rebuilt and 7 cannot.
        if (EnlaceAnteriorTbai(bd).id != r->id)
            throw ErrorNumerado(kErrorTbai, QStringLiteral("El registro TicketBAI de ") + documento
                                                + QStringLiteral(" ya está encadenado con otro posterior: no se puede "
                                                                 "rehacer."));
        // The link comes from the stored [IDAnterior], not from EnlaceAnteriorTbai, which would
        // now give this very row. It stays empty for the first record of the chain.
        EnlaceTbai anterior;
        if (r->idAnterior != 0)
            if (const std::optional<RegistroTbaiGuardado> a = leerPorId(bd, r->idAnterior))
                anterior = enlaceDe(*a);
        // The stored moment of issue is used and contexto.momento is ignored, so rebuilding does
        // not move the document in time.
        const RegistroFirmado f = construirYFirmar(bd, clase, numero, r->emision, anterior, contexto);
        // [Emision], [IDAnterior], [Intentos] and [UltimoEnvio] keep their values. The state
        // returns to pending, so a rejected record is sent again, and the files are marked for
        // rewriting.
        bd.Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [SerieE]=?, [NumeroE]=?, [FechaExpedicion]=?, "
                                  "[Territorio]=?, [Registro]=?, [RegistroFirmado]=?, [Identificador]=?, "
                                  "[SignatureValue]=?, [Estado]=?, [Motivo]=?, [Ficheros]=False WHERE [ID]=?"),
                   {f.construido.serie, f.construido.numeroE, f.construido.fecha, int(contexto.ajustes.territorio()),
                    dao::ParametroUtf8(f.registro), dao::ParametroUtf8(f.firmado), f.identificacion.identificador,
                    f.identificacion.firma, kTbaiPendiente, QString(), r->id});
        return *LeerRegistroTbai(bd, clase, numero);
    });
}

void UsarCertificadoTbai(const AjustesTbai& ajustes,
                         const std::function<void(const firma::Certificado& certificado, const QString& clave)>& uso)
{
    if (!ajustes.hayCertificado())
        throw ErrorNumerado(kErrorTbai, QStringLiteral("TicketBAI está activado y no hay ningún certificado de firma.\n")
                                            + LugarCertificadoTbai());
    UsarClaveCertificado([&](const QString& clave) {
        // Held in an optional so that only the opening lies inside the try. Errors thrown by `uso`
        // pass through as they are, without the text about where the certificate is set.
        std::optional<firma::Certificado> certificado;
        try {
            certificado.emplace(firma::AbrirCertificado(ajustes.FicheroFirma, clave));
        } catch (const ErrorNumerado& e) {
            // Missing, wrong password, out of date: the reason, and where to change it.
            throw ErrorNumerado(e.numero(), e.descripcion() + QLatin1Char('\n') + LugarCertificadoTbai());
        }
        uso(*certificado, clave);
    });
}

ContextoEmisionTbai ContextoEmisionActual(const AjustesTbai& ajustes, const firma::Certificado& certificado)
{
    // The context holds a pointer to the certificate, not a copy. It must be used while the
    // certificate is open, that is, inside the UsarCertificadoTbai call that provided it.
    return {ajustes, AjustesImportesEmpresa(), &certificado, Ahora()};
}

QString CarpetaTbai(const dao::Database& bd) { return CarpetaEmpresa(bd.Name()) + QStringLiteral("/Tbai"); }

QString RutaRegistroTbai(const dao::Database& bd, const QString& clase, qint32 numero)
{
    // A rectifying invoice may share its number with a sales invoice: its
    // files, beside the invoices' for their batch, carry an "R" in front.
    const QString carpeta = clase == kClaseTicketsTbai ? QStringLiteral("/Tickets/") : QStringLiteral("/Facturas/");
    const QString marca = clase == kClaseRectificativasTbai ? QStringLiteral("R") : QString();
    // Sales invoice 12 gives /Facturas/12.xml and rectifying invoice 12 gives /Facturas/R12.xml.
    // Any class other than tickets falls in the invoices' folder.
    return CarpetaTbai(bd) + carpeta + marca + QString::number(numero) + QStringLiteral(".xml");
}

void EscribirFicherosTbai(dao::Database& bd)
{
    // Every row is written with its mark False: the index finds the few to write.
    for (const RegistroTbaiGuardado& r : leerFilas(bd, QStringLiteral("[Ficheros]=False"), {}))
        escribirFicheros(bd, r);
}

QString generarXmlTbai(dao::Database& bd, const QString& clase, qint32 numero, bool regenerar)
{
    const QString ruta = RutaRegistroTbai(bd, clase, numero);
    std::optional<RegistroTbaiGuardado> r = LeerRegistroTbai(bd, clase, numero);
    // A record already stored and not to be rebuilt skips this block, so its file can be recovered
    // without a certificate or password.
    if (!r || regenerar) {
        const AjustesTbai ajustes = AjustesTbai::Leer();
        UsarCertificadoTbai(ajustes, [&](const firma::Certificado& certificado, const QString&) {
            const ContextoEmisionTbai c = ContextoEmisionActual(ajustes, certificado);
            // RegenerarRegistroTbai opens its own transaction, while EmitirRegistroTbai relies on
            // its caller's and gets one here. Asking to rebuild a document that has no record
            // simply issues it.
            r = r ? RegenerarRegistroTbai(bd, clase, numero, c)
                  : bd.Transaccion([&] { return EmitirRegistroTbai(bd, clase, numero, c); });
        });
    }
    // A rebuilt record replaces the old files; otherwise an existing file is left as it is. `r`
    // holds a record by now, because a failure above would have thrown.
    if (regenerar || !QFileInfo::exists(ruta))
        escribirFicheros(bd, *r);
    return ruta;
}

bool EnviarRegistroTbai(dao::Database& bd, const firma::LibreriaFirma& libreria, const QString& clase, qint32 numero,
                        QString* motivo)
{
    const std::optional<RegistroTbaiGuardado> r = LeerRegistroTbai(bd, clase, numero);
    if (!r)
        throw ErrorNumerado(kErrorTbai, QStringLiteral("No hay registro TicketBAI de ")
                                            + TextoDocumentoTbai(clase, numero) + QLatin1Char('.'));
    // Pending and rejected records may both be sent from here; an accepted one is refused before
    // any contact with the office.
    if (r->estado == kTbaiAceptado)
        throw ErrorNumerado(kErrorTbai, QStringLiteral("Hacienda ya aceptó el registro TicketBAI de ")
                                            + TextoDocumentoTbai(clase, numero) + QLatin1Char('.'));
    const AjustesTbai ajustes = AjustesTbai::Leer();
    const QString url = urlTbai(QStringLiteral("Alta"));
    bool respondido = false;
    UsarCertificadoTbai(ajustes, [&](const firma::Certificado&, const QString& clave) {
        // The null `resultado` means no totals are kept; the outcome reaches the caller through
        // `motivo` and the returned value.
        respondido = enviar(bd, libreria, ajustes, *r, url, clave, nullptr, motivo);
    });
    return respondido;
}

ResultadoEnvioTbai EnviarPendientesTbai(dao::Database& bd, const firma::LibreriaFirma& libreria)
{
    ResultadoEnvioTbai resultado;
    try {
        // Done before any send: if a file cannot be written, control goes to the catch below and
        // nothing is sent in this call.
        EscribirFicherosTbai(bd);
        const std::vector<RegistroTbaiGuardado> pendientes = RegistrosTbaiPendientes(bd);
        // Set to the full number first, so that the early return for Bizkaia reports every record
        // as waiting.
        resultado.pendientes = int(pendientes.size());
        if (pendientes.empty())
            return resultado;
        const AjustesTbai ajustes = AjustesTbai::Leer();
        if (ajustes.porLotesLroe()) {
            resultado.motivoPendientes = QStringLiteral("En Bizkaia los registros se envían en los lotes LROE.");
            return resultado;
        }
        const QString url = urlTbai(QStringLiteral("Alta"));
        // From here the count is built up send by send, so it starts again from zero.
        resultado.pendientes = 0;
        UsarCertificadoTbai(ajustes, [&](const firma::Certificado&, const QString& clave) {
            for (size_t i = 0; i < pendientes.size(); ++i) {
                QString motivo;
                if (!enviar(bd, libreria, ajustes, pendientes[i], url, clave, &resultado, &motivo)) {
                    // The office cannot be reached: the rest waits too, in order.
                    resultado.pendientes += int(pendientes.size() - i);
                    resultado.motivoPendientes = motivo;
                    return;
                }
            }
        });
    } catch (const std::exception& e) {
        resultado.motivoPendientes = DescripcionError(e);
        try {
            // The running count may be incomplete at this point, for instance zero when the
            // certificate did not open, so it is taken again from the table. If that also fails,
            // the count stays as it was and the first reason is kept.
            resultado.pendientes = int(RegistrosTbaiPendientes(bd).size());
        } catch (const std::exception&) {
        }
    }
    return resultado;
}

ServicioTicketBaiEmpresa::ServicioTicketBaiEmpresa()
{
    // A sale waits for the office at most this long before it goes on.
    libreria.SegundosConexion = 10;
    libreria.SegundosSinAvance = 30;
    libreria.SegundosTotal = 60;
}

// Makes the record but does not send it; that is left to EnviarPendientes. With TicketBAI active,
// a missing certificate or a signing error throws to the issuer, so the document is not issued
// without its record.
void ServicioTicketBaiEmpresa::FacturaEmitida(dao::Database& bd, qint32 numero, const QString& clase)
{
    const AjustesTbai ajustes = AjustesTbai::Leer();
    if (!ajustes.activo())
        return;
    UsarCertificadoTbai(ajustes, [&](const firma::Certificado& certificado, const QString&) {
        EmitirRegistroTbai(bd, clase, numero, ContextoEmisionActual(ajustes, certificado));
    });
}

ResultadoEnvioTbai ServicioTicketBaiEmpresa::EnviarPendientes(dao::Database& bd)
{
    return EnviarPendientesTbai(bd, libreria);
}

void RegistrarTicketBai()
{
    // Static because only its address is registered: the object must last as long as the program.
    // A second call registers the same object again.
    static ServicioTicketBaiEmpresa servicio;
    RegistrarServicioTicketBai(&servicio);
}

} // namespace brv
