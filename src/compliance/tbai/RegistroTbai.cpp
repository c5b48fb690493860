/*
 * Builds the TicketBAI XML of one ticket, invoice or rectifying invoice from its stored rows, and
 * refuses the document with a message for the user when something it needs is missing or wrong.
 * ConstruirRegistroTbai wraps construirRegistroTbai, which first reads and checks header, totals,
 * company, correction and customer, and then writes the tree from top to bottom. The header
 * recordset is shared by the checks and the first half of the writing, so it stays open until the
 * recipient is written. The last block, the link to the record before, is also saved in the
 * document's own header row. The signature is not added here.
 */
#include "compliance/tbai/RegistroTbai.h"

#include "compliance/facturae/moduloFace.h"
#include "compliance/v10.h"
#include "compliance/tbai/DetallesTbai.h"
#include "core/LimitesValores.h"
#include "platform/CaracteresTexto.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "printing/CifrasDocumento.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

namespace brv {

namespace {

const QString kEspacioTbai = QStringLiteral("urn:ticketbai:emision");
// The mark the header keeps when there is no record before (so spelt).
const QString kSinFirmaAnterior = QStringLiteral("Singnature");

// The 31 characters a tax number loses: brackets, quotes, symbols,
// punctuation, blanks and hyphens.
const QString kSignosIdentificador = QStringLiteral("{}\"[]!#$%&/()=?\u00A1'\u00BF|*+\u00A8\u00B4:.;,<> -");

// Being noreturn, it lets callers test a condition, refuse, and go on using the value below
// without an else branch.
[[noreturn]] void rechazar(const QString& motivo) { throw ErrorNumerado(kErrorTbai, motivo); }

// A column the table does not have reads as empty text instead of failing, so the checks on empty
// values decide what happens then.
QString textoDe(const dao::Recordset& rs, const QString& columna)
{
    return rs.hasField(columna) ? rs(columna).toString() : QString();
}

// The one row of the company record, as the record reads it.
struct EmpresaTbai {
    // After leerEmpresa the nif is trimmed and never empty; the other texts are as stored and may
    // be blank.
    QString nif, razonSocial, nombre, apellido1, apellido2, actividad;
};

EmpresaTbai leerEmpresa(dao::Database& bd)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM [Datos Empresa]"), dao::dbOpenSnapshot);
    if (rs.Eof())
        rechazar(QStringLiteral("No hay datos de la empresa: no se puede emitir el registro TicketBAI."));
    // The values are given by position, so their order must follow the order of the fields in
    // EmpresaTbai.
    EmpresaTbai e{textoDe(rs, QStringLiteral("NIF")).trimmed(), textoDe(rs, QStringLiteral("Razon Social")),
                  textoDe(rs, QStringLiteral("NombreF")),       textoDe(rs, QStringLiteral("1apellido")),
                  textoDe(rs, QStringLiteral("2apellido")),     textoDe(rs, QStringLiteral("Actividad"))};
    rs.Close();
    if (e.nif.isEmpty())
        rechazar(QStringLiteral("La empresa no tiene NIF: indíquelo en los datos de la empresa antes de emitir "
                                "documentos con TicketBAI."));
    return e;
}

// The issuer's name: for a natural person the holder's given name and
// surnames (those filled in, one blank between them), for a legal entity
// its legal name. A name that would be blank is refused: the office would
// refuse the record, and the salon would learn it only from the office.
QString nombreEmisorTbai(const AjustesTbai& ajustes, const EmpresaTbai& e, const QString& documento)
{
    // With given name "Ana", a blank first surname and " Ruiz " as second, the result is "Ana
    // Ruiz": each part is trimmed and blank ones leave no double space.
    if (ajustes.personaFisica(e.nif)) {
        QStringList partes;
        for (const QString& p : {e.nombre, e.apellido1, e.apellido2})
            if (!p.trimmed().isEmpty())
                partes << p.trimmed();
        if (partes.isEmpty())
            rechazar(documento + QStringLiteral(" no se puede emitir: la empresa figura como persona física y no tiene el "
                                                "nombre ni los apellidos de su titular. Escríbalos en la ventana «Datos "
                                                "de Empresa» (menú Empresa), o elija «Juridica» en la pestaña «Face» de "
                                                "la ventana «Configuración Factura Electronica»."));
        return partes.join(QLatin1Char(' '));
    }
    if (e.razonSocial.trimmed().isEmpty())
        rechazar(documento + QStringLiteral(" no se puede emitir: la empresa no tiene razón social. Escríbala en la "
                                            "ventana «Datos de Empresa» (menú Empresa)."));
    // The trim above serves the test alone; the legal name goes on as it is stored.
    return e.razonSocial;
}

// The customer's tax number for the recipient of an invoice.
QString nifCliente(dao::Database& bd, const QVariant& cliente, const QString& documento)
{
    // A null customer and customer 0 both mean that none was chosen.
    if (cliente.isNull() || cliente.toLongLong() == 0)
        rechazar(documento + QStringLiteral(" no tiene cliente: una factura con TicketBAI necesita el NIF del cliente."));
    QString nif;
    // The result of PrimeraFila tells a customer that does not exist from one whose NIF is blank,
    // and each gets its own message.
    const bool existe = bd.PrimeraFila(QStringLiteral("SELECT [NIF] FROM [Clientes] WHERE [Codigo]=?"), {cliente},
                                       [&](const dao::FilaLeida& f) { nif = f.texto(0).trimmed(); });
    if (!existe)
        rechazar(documento + QStringLiteral(": el cliente nº %1 no existe.").arg(cliente.toString()));
    if (nif.isEmpty())
        rechazar(documento + QStringLiteral(": el cliente nº %1 no tiene NIF; indíquelo en su ficha.")
                                 .arg(cliente.toString()));
    return nif;
}

// IdentificarTbai cuts day, month and year out of this text by position, so the two-digit day and
// month and the four-digit year must stay.
QString fechaTbai(const QDateTime& f) { return f.date().toString(QStringLiteral("dd-MM-yyyy")); }
QString horaTbai(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// The same rule as in IdentificarTbai: a series "0" is no series, so the record and its QR link
// agree.
bool haySerie(const QString& serie) { return !serie.isEmpty() && serie != QLatin1String("0"); }

// The breakdown as the printed document shows it: one detail a VAT row,
// with the surcharge beside it, in the amounts the totals closed (on a
// ticket each row's base, VAT and surcharge make its share of the total).
void escribirDesglose(xml::NodoXml factura, const DesgloseImpuestos& d)
{
    // Each anadir returns the node it made, so the chain nests five levels and desglose is the
    // innermost, DetalleNoExenta. A NodoXml passed by value still writes into the same document.
    xml::NodoXml desglose = factura.anadir(QStringLiteral("TipoDesglose"))
                                .anadir(QStringLiteral("DesgloseFactura"))
                                .anadir(QStringLiteral("Sujeta"))
                                .anadir(QStringLiteral("NoExenta"))
                                .anadir(QStringLiteral("DetalleNoExenta"));
    desglose.anadir(QStringLiteral("TipoNoExenta"), QStringLiteral("S1"));
    xml::NodoXml iva = desglose.anadir(QStringLiteral("DesgloseIVA"));
    for (const FilaDesglose& fila : FilasDesglose(d, false)) {
        // A row can come without a VAT part; it is passed over, because the surcharge elements
        // have their place inside a DetalleIVA.
        if (!fila.iva)
            continue;
        xml::NodoXml detalle = iva.anadir(QStringLiteral("DetalleIVA"));
        detalle.anadir(QStringLiteral("BaseImponible"), formatearDecimalXml(fila.iva->base));
        // The VAT rate loses its trailing zeros, while the amounts and the surcharge rate go
        // through formatearDecimalXml.
        detalle.anadir(QStringLiteral("TipoImpositivo"), TextoTipoTbai(fila.iva->tipo));
        detalle.anadir(QStringLiteral("CuotaImpuesto"), formatearDecimalXml(fila.iva->cuota));
        // Rate and amount of the surcharge go in together or not at all; a surcharge row at rate 0
        // counts as no surcharge.
        if (fila.recargo && fila.recargo->tipo != 0) {
            detalle.anadir(QStringLiteral("TipoRecargoEquivalencia"), formatearDecimalXml(fila.recargo->tipo));
            detalle.anadir(QStringLiteral("CuotaRecargoEquivalencia"), formatearDecimalXml(fila.recargo->cuota));
        }
    }
}

// An invoice a record rectifies or replaces, by its legal name.
struct IdFacturaTbai {
    QString serie;
    qint32 numero = 0;
    QString fecha; // "dd-mm-yyyy"
};

// What a record declares it corrects.
struct CorreccionTbai {
    bool sustituyeSimplificadas = false; // FacturaEmitidaSustitucionSimplificada "S"
    QString codigo;                      // FacturaRectificativa/Codigo; "" for none
    std::vector<IdFacturaTbai> facturas; // FacturasRectificadasSustituidas
};

// The issued tickets invoice `factura` took (turned into it): each ticket
// linked to it that carries its legal number, in ticket order.
std::vector<IdFacturaTbai> ticketsSustituidos(dao::Database& bd, qint32 factura)
{
    // The helper gives the link table, the condition and its parameters; the condition is written
    // for the alias E, which the query below must therefore give to that table.
    const FilasDeDocumento enlaces = TicketsDeFactura(kClaseFacturasTbai, factura, QStringLiteral("E"));
    std::vector<IdFacturaTbai> r;
    bd.CadaFila(QStringLiteral("SELECT T.[SerieE], T.[NumeroE], T.[Fecha] FROM [") + enlaces.tabla
                    + QStringLiteral("] AS E INNER JOIN [Cabecera Tickets de Venta] AS T ON T.[Numero]=E.[Numero Ticket] "
                                     "WHERE ")
                    + enlaces.donde + QStringLiteral(" ORDER BY T.[Numero]"),
                enlaces.parametros, [&r](const dao::FilaLeida& f) {
                    const QString serie = f.texto(0).trimmed();
                    const qint32 numero = f.esNulo(1) ? 0 : qint32(f.doble(1));
                    // A linked ticket without series or legal number cannot be named in the
                    // record, so it is left out of the list and does not count towards the limit.
                    // A null number was read as 0 just above.
                    if (!serie.isEmpty() && numero != 0)
                        r.push_back({serie, numero, fechaTbai(f.value(2).toDateTime())});
                });
    return r;
}

// What the record of the document corrects, from its kind, its header
// (`cab`, still open) and its total.
CorreccionTbai correccionDe(dao::Database& bd, const EmisionTbai& emision, const dao::Recordset& cab, double total,
                            const QString& documento)
{
    // Starts as "corrects nothing", and an ordinary invoice that took no tickets or a ticket with
    // a total of zero or more leaves it so. A ticket of -15.00 gets the code R5 and an empty list.
    CorreccionTbai c;
    if (emision.clase == kClaseTicketsTbai) {
        // A refund ticket corrects a simplified invoice by differences; the
        // refund turns the lines of the ticket on screen and knows no ticket
        // it refunds, so none is named.
        if (total < 0)
            c.codigo = QStringLiteral("R5");
    } else if (emision.clase == kClaseRectificativasTbai) {
        // The rectified invoice is looked up from the number kept in this header, and its own
        // series, number and date are what the record names; f.motivo explains to the user why one
        // cannot be used.
        const FacturaRectificada f = LeerFacturaRectificada(bd, cab(kColFacturaRectificada).toInt());
        if (!f.valida())
            rechazar(documento + QStringLiteral(" no se puede emitir. ") + f.motivo);
        c.codigo = textoDe(cab, kColMotivoRectificacion).trimmed();
        // The code is compared after trimming, and an empty one is not in the list of reasons
        // either, so a header without a reason is refused here.
        if (!MotivosRectificacion().contains(c.codigo))
            rechazar(documento + QStringLiteral(" no se puede emitir. Elija el motivo de la rectificación (R1 a R4)."));
        c.facturas.push_back({f.emision.serie, f.emision.numero, fechaTbai(f.emision.fecha)});
    } else {
        // Reached by every kind that is neither ticket nor rectifying invoice. An empty list means
        // a plain invoice, and then the substitution mark stays off.
        c.facturas = ticketsSustituidos(bd, emision.numero);
        c.sustituyeSimplificadas = !c.facturas.empty();
        // Exactly the maximum still passes. One more refuses the whole invoice, since a shortened
        // list would leave some of the replaced tickets undeclared.
        if (c.facturas.size() > size_t(kMaximoFacturasSustituidasTbai))
            rechazar(documento + QStringLiteral(" sustituye a %1 tickets y un registro TicketBAI nombra como mucho %2: "
                                                "haga varias facturas con menos tickets cada una.")
                                     .arg(c.facturas.size())
                                     .arg(kMaximoFacturasSustituidasTbai));
    }
    return c;
}

// The three parts are independent and keep the order of the schema. An invoice made from tickets
// writes the "S" mark and the list; a rectifying invoice, the code block and the list; a refund
// ticket, the code block alone; a plain invoice, nothing.
void escribirCorreccion(xml::NodoXml cabecera, const CorreccionTbai& c)
{
    if (c.sustituyeSimplificadas)
        cabecera.anadir(QStringLiteral("FacturaEmitidaSustitucionSimplificada"), QStringLiteral("S"));
    if (!c.codigo.isEmpty()) {
        xml::NodoXml rectificativa = cabecera.anadir(QStringLiteral("FacturaRectificativa"));
        rectificativa.anadir(QStringLiteral("Codigo"), c.codigo);
        // By differences: the record's amounts are what changes.
        rectificativa.anadir(QStringLiteral("Tipo"), QStringLiteral("I"));
    }
    // An empty list element is not written: a refund ticket ends here.
    if (c.facturas.empty())
        return;
    xml::NodoXml lista = cabecera.anadir(QStringLiteral("FacturasRectificadasSustituidas"));
    for (const IdFacturaTbai& f : c.facturas) {
        xml::NodoXml id = lista.anadir(QStringLiteral("IDFacturaRectificadaSustituida"));
        if (haySerie(f.serie))
            id.anadir(QStringLiteral("SerieFactura"), f.serie);
        id.anadir(QStringLiteral("NumFactura"), QString::number(f.numero));
        id.anadir(QStringLiteral("FechaExpedicionFactura"), f.fecha);
    }
}

} // namespace

// The text starts with a lower-case article so that it can stand in the middle of a sentence;
// NombreDocumentoTbai gives the form that opens one.
QString TextoDocumentoTbai(const QString& clase, qint32 numero)
{
    const QString nombre = clase == kClaseTicketsTbai          ? QStringLiteral("el ticket nº ")
                           : clase == kClaseRectificativasTbai ? QStringLiteral("la factura rectificativa nº ")
                                                               : QStringLiteral("la factura nº ");
    return nombre + QString::number(numero);
}

// Recognises such a ticket by how its Documento text begins, so whatever follows the mark does not
// matter. A ticket that does not exist gives false.
bool EsTicketAnulacionTbai(dao::Database& bd, qint32 numero)
{
    bool anula = false;
    bd.PrimeraFila(QStringLiteral("SELECT [Documento] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"), {numero},
                   [&anula](const dao::FilaLeida& f) { anula = f.texto(0).startsWith(kDocumentoAnulaTicket); });
    return anula;
}

// Pads on the left after trimming and never cuts: " 123 " to width 5 gives "00123", and a text
// already as wide or wider comes back trimmed but whole.
QString rellenarCeros(const QString& texto, int ancho)
{
    const QString t = texto.trimmed();
    return t.size() < ancho ? QString(ancho - t.size(), QLatin1Char('0')) + t : t;
}

// The order of the steps matters. "es-b12345678" becomes "ES-B12345678", loses its hyphen to give
// the 11 characters "ESB12345678", and then the prefix, leaving "B12345678". Cutting the prefix
// before the signs are gone would miss it, as the length would be 12.
QString normalizarIdentificador(const QString& texto)
{
    QString t = texto.toUpper();
    t.removeIf([](QChar c) { return kSignosIdentificador.contains(c); });
    // The country prefix goes only at a length of exactly 11, so a nine-character number that
    // happens to begin with ES keeps its letters.
    if (t.size() == 11 && t.startsWith(QLatin1String("ES")))
        t.remove(0, 2);
    // An eight-character "1234567L" becomes "01234567L". Empty text would come out as nine zeros,
    // so a blank NIF has to be refused before the call, as leerEmpresa and nifCliente do.
    t = rellenarCeros(t, 9);
    if (t.size() > 9)
        rechazar(QStringLiteral("El NIF «%1» tiene más de nueve caracteres: corríjalo antes de emitir el registro "
                                "TicketBAI.")
                     .arg(texto));
    return t;
}

// Two decimals at most, without trailing zeros: 21 goes "21.00", "21.", "21", and 5.2 gives "5.2".
// The loop stops at the point, so the zero of 10 is kept.
QString TextoTipoTbai(double tipo)
{
    QString t = QString::number(tipo, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A tiny negative rate that rounds to nothing ends as "-0" and is written as plain "0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Goes from the legal series and number back to the internal number. It gives 0 when no document
// has them, and the lowest internal number when several do.
qint32 numeroInternoPorSerie(dao::Database& bd, const QString& serie, qint32 numero, bool esTicket)
{
    const QString tabla = esTicket ? QStringLiteral("Cabecera Tickets de Venta") : QStringLiteral("Cabecera Facturas de Venta");
    qint32 interno = 0;
    bd.PrimeraFila(QStringLiteral("SELECT [Numero] FROM [") + tabla
                       + QStringLiteral("] WHERE [SerieE]=? AND [NumeroE]=? ORDER BY [Numero]"),
                   {serie, numero}, [&](const dao::FilaLeida& f) { interno = f.esNulo(0) ? 0 : qint32(f.doble(0)); });
    return interno;
}

// Does two things that must tell the same story: it keeps the link to the record before in this
// document's header row, and writes that link and the software's data into the record.
void escribirHuellaTbai(dao::Database& bd, xml::NodoXml huella, const QString& clase, qint32 numero,
                        const EnlaceTbai& anterior, const AjustesTbai& ajustes)
{
    // The header row keeps the whole signature of the record before, while the record itself
    // carries only its first 100 characters. The kind forms part of the table name, so it must be
    // a known one.
    bd.Execute(QStringLiteral("UPDATE [Cabecera ") + clase
                   + QStringLiteral("] SET [SerieFacturaAnterior]=?, [NumFacturaAnterior]=?, "
                                    "[FechaExpedicionFacturaAnterior]=?, [SignatureValueFirmaFacturaAnterior]=? "
                                    "WHERE [Numero]=?"),
               {anterior.serie.left(10), anterior.numero.left(10), anterior.fecha.left(10),
                anterior.hay() ? anterior.firma : kSinFirmaAnterior, numero});

    // The first record of a chain has nothing before it, so the whole link element is left out and
    // only the header row shows the mark.
    if (anterior.hay()) {
        xml::NodoXml enlace = huella.anadir(QStringLiteral("EncadenamientoFacturaAnterior"));
        if (haySerie(anterior.serie))
            enlace.anadir(QStringLiteral("SerieFacturaAnterior"), anterior.serie);
        enlace.anadir(QStringLiteral("NumFacturaAnterior"), anterior.numero);
        enlace.anadir(QStringLiteral("FechaExpedicionFacturaAnterior"), anterior.fecha);
        enlace.anadir(QStringLiteral("SignatureValueFirmaFacturaAnterior"), anterior.firma.left(100));
    }

    // This one switch picks licence, developer's tax number, program name and version together, so
    // that a record never mixes test and production data.
    const bool pruebas = ajustes.pruebas();
    const firma::Territorio territorio = ajustes.territorio();
    xml::NodoXml software = huella.anadir(QStringLiteral("Software"));
    // The territory matters for the test licence only: Gipuzkoa has its own and the others share
    // one. In production a single licence serves them all.
    if (pruebas)
        software.anadir(QStringLiteral("LicenciaTBAI"), territorio == firma::Territorio::Gipuzkoa
                                                            ? ajustes.LicenciaTbaiPruebasGipuzkoa
                                                            : ajustes.LicenciaTbaiPruebas);
    else
        software.anadir(QStringLiteral("LicenciaTBAI"), LicenciaTbaiProduccion);
    software.anadir(QStringLiteral("EntidadDesarrolladora"))
        .anadir(QStringLiteral("NIF"), pruebas ? ajustes.NifDesarrolladoraPruebas : ajustes.NifDesarrolladora);
    software.anadir(QStringLiteral("Nombre"), pruebas ? ajustes.NombreSoftwarePruebas : ajustes.NombreSoftware);
    software.anadir(QStringLiteral("Version"), pruebas ? ajustes.VersionSoftwarePruebas : ajustes.versionSoftware());

    // The device number is optional: with none set, the element is not written at all.
    if (!ajustes.NumSerieDispositivo.isEmpty())
        huella.anadir(QStringLiteral("NumSerieDispositivo"), ajustes.NumSerieDispositivo.left(30));
}

namespace {

QString NombreDocumentoTbai(const EmisionTbai& emision)
{
    // "el ticket nº 12" becomes "El ticket nº 12". The text always begins with an article, so
    // there is a first letter to raise.
    QString nombre = TextoDocumentoTbai(emision.clase, emision.numero);
    nombre[0] = nombre[0].toUpper();
    return nombre;
}

// A text the record would carry, refused whole when it cannot be written
// whole, named as the user knows it.
void ComprobarTextoTbai(const QString& documento, const QString& campo, const QString& texto)
{
    // A result of zero or more means that an invalid character was found; zero is the very first
    // position, so it counts as well.
    if (CaracterNoValido(texto, true) >= 0)
        rechazar(documento + QStringLiteral(" no se puede emitir: ") + campo
                 + QStringLiteral(" tiene un carácter que no se puede escribir en el registro TicketBAI."));
}

// The link columns are written by the last step, escribirHuellaTbai, so a refusal in any step
// before it leaves them as they were. Keep new checks above that call.
RegistroConstruido construirRegistroTbai(dao::Database& bd, const AjustesTbai& ajustes, const AjustesImportes& importes,
                                         const EmisionTbai& emision)
{
    const bool esTicket = emision.clase == kClaseTicketsTbai;
    const QString documento = NombreDocumentoTbai(emision);
    // Read before anything is written: the territory (its setting may be
    // wrong), the header and the company.
    ajustes.territorio();
    dao::Recordset cab = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Cabecera ") + emision.clase
                                              + QStringLiteral("] WHERE [Numero]=?"),
                                          {emision.numero}, dao::dbOpenSnapshot);
    if (cab.Eof())
        rechazar(documento + QStringLiteral(" no existe."));
    // The test needs the header row alone, so it comes before the totals are worked out.
    if (esTicket && textoDe(cab, QStringLiteral("Documento")).startsWith(kDocumentoAnulaTicket))
        rechazar(documento + QStringLiteral(" anula un ticket que se ha facturado: no lleva registro TicketBAI, porque "
                                            "la factura declara que sustituye a ese ticket."));
    // A figure no sale can have is signed into no record; the totals are
    // those of the figures checked.
    TotalesDocumento totales;
    try {
        // The totals returned here are used three times below: their sign decides whether a ticket
        // is a refund, and their total and breakdown go into the record.
        totales = ExigirCifrasDocumentoGuardado(bd, emision.numero, emision.clase, importes);
    } catch (const DatoNoValido& e) {
        // The error about the figures is turned into the TicketBAI error with the document's name
        // in front, so the caller gets one kind of refusal.
        rechazar(documento + QStringLiteral(" no se puede emitir. ") + e.descripcion());
    }
    RegistroConstruido r;
    r.serie = cab(QStringLiteral("SerieE")).toString();
    r.numeroE = cab(QStringLiteral("NumeroE")).toInt();
    // Null and 0 both mean that the document has not been given its legal number, which must
    // happen before its record is built.
    if (cab(QStringLiteral("NumeroE")).isNull() || r.numeroE == 0)
        rechazar(documento + QStringLiteral(" no tiene número de serie: no se puede emitir su registro TicketBAI."));
    r.fecha = fechaTbai(cab(QStringLiteral("Fecha")).toDateTime());
    // A ticket keeps its own time of sale; for the invoices the time is that of the emission,
    // though the date comes from the header for both.
    const QTime hora = esTicket ? cab(QStringLiteral("Hora")).toDateTime().time() : emision.momento.time();
    // Read now because the header is closed before the lines are written, where this discount is
    // needed.
    const double descuentoPP = cab(QStringLiteral("Descuento PP")).toDouble();
    const EmpresaTbai empresa = leerEmpresa(bd);
    // The given name and surnames are checked as one text because they share one message. All are
    // checked whether the company is a natural person or a legal entity.
    const std::pair<const char*, QString> textosEmpresa[] = {
        {"el NIF de la empresa", empresa.nif},
        {"la razón social de la empresa", empresa.razonSocial},
        {"el nombre de la empresa", empresa.nombre + empresa.apellido1 + empresa.apellido2},
        {"la actividad de la empresa", empresa.actividad},
        {"la serie", r.serie},
    };
    for (const auto& [campo, texto] : textosEmpresa)
        ComprobarTextoTbai(documento, QString::fromUtf8(campo), texto);
    // A ticket names no recipient, so a bad character in its customer columns is no reason to
    // refuse it.
    if (!esTicket)
        for (const auto& [campo, columna] : {std::pair{"la razón social del cliente", "Razon Social"},
                                             std::pair{"el código postal del cliente", "Codigo Postal"},
                                             std::pair{"el domicilio del cliente", "Domicilio"}})
            ComprobarTextoTbai(documento, QString::fromUtf8(campo), textoDe(cab, QString::fromLatin1(columna)));
    // Has to run while the header is open and after the totals are known, as it reads both.
    const CorreccionTbai correccion = correccionDe(bd, emision, cab, totales.imp_total, documento);
    const QString nifEmisor = normalizarIdentificador(empresa.nif);
    // The caller gets the tax number in the same normalised form that the XML carries, not as the
    // company typed it.
    r.nif = nifEmisor;
    // Stays empty for a ticket, which never uses it. For an invoice the customer is looked up and
    // checked before the document tree is begun.
    QString nifDestinatario;
    if (!esTicket) {
        const QString nif = nifCliente(bd, cab(QStringLiteral("Cliente")), documento);
        ComprobarTextoTbai(documento, QStringLiteral("el NIF del cliente"), nif);
        nifDestinatario = normalizarIdentificador(nif);
    }

    // The blocks below are added in the order Cabecera, Sujetos, Factura, HuellaTBAI, which the
    // TicketBAI schema fixes; moving one gives a record that does not validate.
    r.documento = xml::DocumentoXml::Nuevo(QStringLiteral("TicketBai"), kEspacioTbai, QStringLiteral("T"));
    xml::NodoXml raiz = r.documento.raiz();
    raiz.anadir(QStringLiteral("Cabecera")).anadir(QStringLiteral("IDVersionTBAI"), QStringLiteral("1.2"));

    xml::NodoXml sujetos = raiz.anadir(QStringLiteral("Sujetos"));
    xml::NodoXml emisor = sujetos.anadir(QStringLiteral("Emisor"));
    emisor.anadir(QStringLiteral("NIF"), nifEmisor);
    // This can still refuse the document, when the issuer's name is blank. The cut to 120
    // characters comes after that test.
    emisor.anadir(QStringLiteral("ApellidosNombreRazonSocial"), nombreEmisorTbai(ajustes, empresa, documento).left(120));
    if (esTicket) {
        sujetos.anadir(QStringLiteral("EmitidaPorTercerosODestinatario"), QStringLiteral("N"));
    } else {
        xml::NodoXml id = sujetos.anadir(QStringLiteral("Destinatarios")).anadir(QStringLiteral("IDDestinatario"));
        id.anadir(QStringLiteral("NIF"), nifDestinatario);
        id.anadir(QStringLiteral("ApellidosNombreRazonSocial"), textoDe(cab, QStringLiteral("Razon Social")).left(120));
        id.anadir(QStringLiteral("CodigoPostal"), textoDe(cab, QStringLiteral("Codigo Postal")).left(20));
        id.anadir(QStringLiteral("Direccion"), textoDe(cab, QStringLiteral("Domicilio")).left(250));
    }
    // Nothing below may read cab: what the rest needs was copied into r, hora, descuentoPP and
    // correccion.
    cab.Close();

    xml::NodoXml factura = raiz.anadir(QStringLiteral("Factura"));
    xml::NodoXml cabecera = factura.anadir(QStringLiteral("CabeceraFactura"));
    // Without this element the reading in IdentificarRegistroTbai finds no series and the QR link
    // follows the rule for records that have none.
    if (haySerie(r.serie))
        cabecera.anadir(QStringLiteral("SerieFactura"), r.serie);
    cabecera.anadir(QStringLiteral("NumFactura"), QString::number(r.numeroE));
    cabecera.anadir(QStringLiteral("FechaExpedicionFactura"), r.fecha);
    cabecera.anadir(QStringLiteral("HoraExpedicionFactura"), horaTbai(hora));
    cabecera.anadir(QStringLiteral("FacturaSimplificada"), esTicket ? QStringLiteral("S") : QStringLiteral("N"));
    escribirCorreccion(cabecera, correccion);

    xml::NodoXml datos = factura.anadir(QStringLiteral("DatosFactura"));
    // The description cannot be left empty, so a company with a blank activity gets a fixed text;
    // a longer activity is cut to 250 characters.
    datos.anadir(QStringLiteral("DescripcionFactura"),
                 empresa.actividad.trimmed().isEmpty() ? QStringLiteral("Listado de registro") : empresa.actividad.left(250));
    // The schema wants at least one detail in the element: a document
    // without lines leaves it out.
    xml::NodoXml detalles = datos.anadir(QStringLiteral("DetallesFactura"));
    // Fills the element from the document's lines; it has to come before the test for children
    // below.
    generarDetallesFactura(bd, LeerLineasTbai(bd, QStringLiteral("Lineas ") + emision.clase, emision.numero), detalles,
                           {descuentoPP, esTicket, importes.NumDecimalesEuros});
    if (detalles.hijos().isEmpty())
        detalles.quitar();
    // The same text goes to the caller and into the XML, so the amount is formatted once and
    // cannot differ between them.
    r.importe = formatearDecimalXml(totales.imp_total);
    datos.anadir(QStringLiteral("ImporteTotalFactura"), r.importe);
    datos.anadir(QStringLiteral("Claves"))
        .anadir(QStringLiteral("IDClave"))
        .anadir(QStringLiteral("ClaveRegimenIvaOpTrascendencia"), QStringLiteral("01"));
    escribirDesglose(factura, totales.desglose);

    // The arguments name both places the link goes to: the new node for the XML, and kind and
    // number for the header row.
    escribirHuellaTbai(bd, raiz.anadir(QStringLiteral("HuellaTBAI")), emision.clase, emision.numero, emision.anterior,
                       ajustes);
    return r;
}

} // namespace

// Turns one kind of error, a text the XML layer will not write, into the TicketBAI refusal with
// the document's name. Refusals and database errors from inside pass through unchanged.
RegistroConstruido ConstruirRegistroTbai(dao::Database& bd, const AjustesTbai& ajustes, const AjustesImportes& importes,
                                         const EmisionTbai& emision)
{
    try {
        return construirRegistroTbai(bd, ajustes, importes, emision);
    } catch (const xml::TextoXmlNoValido& e) {
        // A text of the settings or the records that no check above names.
        rechazar(NombreDocumentoTbai(emision) + QStringLiteral(" no se puede emitir. ") + e.descripcion());
    }
}

} // namespace brv
