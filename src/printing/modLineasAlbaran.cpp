/*
 * Finds and reads the delivery notes that invoices refer to through their line articles.
 * RecorrerReferencias walks from a document to its notes, and DocumentosConAlbaran goes the other
 * way, from a note to the documents that hold it. MotivoAlbaranFacturado builds on the latter to
 * decide whether a note is refused, combining the reference lines with the note's stored mark.
 * LeerAlbaranReferenciado and EncabezadoAlbaran supply what a reference line shows.
 * TipoLineaDocumento decides throughout what counts as a reference.
 */
#include "printing/modLineasAlbaran.h"

#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "printing/modTotales.h"
#include "schema/ClasesDocumento.h"

#include <functional>

namespace brv {

bool EsLineaAlbaran(const QVariant& valor)
{
    // A null article is answered before its conversion to text, so the line rule only sees real
    // values.
    if (valor.isNull())
        return false;
    return TipoLineaDocumento(valor.toString()) == QLatin1String("albaran");
}

namespace {

// Each reference line of the document, in line order, until `cada` answers false.
void RecorrerReferencias(dao::Database& bd, const QString& tabla, qint32 numero,
                         const std::function<bool(const QString&)>& cada)
{
    // The table name is placed between square brackets in the SQL, where a closing bracket would
    // end the name early; such a name is reported as a table that does not exist.
    if (tabla.contains(QLatin1Char(']')))
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se encuentra la tabla o consulta '%1'").arg(tabla));
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Articulo] FROM [%1] WHERE [Numero]=? ORDER BY [Linea]").arg(tabla), {numero},
        dao::dbOpenSnapshot);
    // Ordinary article lines are skipped without calling `cada`, so its answer of false stops the
    // walk at a reference line.
    for (; !rs.Eof(); rs.MoveNext())
        if (EsLineaAlbaran(rs.value(0)) && !cada(rs.value(0).toString()))
            break;
    rs.Close();
}

} // namespace

bool DocumentoTieneAlbaranes(dao::Database& bd, const QString& tabla, qint32 numero)
{
    bool hay = false;
    try {
        // The assignment sets the flag and its negation answers false, which ends the walk at the
        // first reference found.
        RecorrerReferencias(bd, tabla, numero, [&hay](const QString&) { return !(hay = true); });
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return hay;
}

std::vector<qint32> AlbaranesReferenciados(dao::Database& bd, const QString& tabla, qint32 numero)
{
    std::vector<qint32> r;
    RecorrerReferencias(bd, tabla, numero, [&r](const QString& articulo) {
        // A note referenced by two lines appears twice in the result, since duplicates are kept.
        r.push_back(NumeroAlbaranReferenciado(articulo));
        return true;
    });
    return r;
}

QStringList DocumentosConAlbaran(dao::Database& bd, const QString& claseAlbaran, qint32 numero)
{
    QStringList r;
    const ClaseDocumento* albaran = BuscarClaseDocumento(claseAlbaran);
    // An unknown kind has no side to search and gives an empty list; MotivoAlbaranFacturado checks
    // the kind itself first, so there it is an error instead.
    if (!albaran)
        return r;
    for (const ClaseDocumento& c : ClasesDocumento()) {
        // Keeps the kinds on the note's own side that have an instalments table, and passes over
        // those whose lines table is absent from this database, where the query would fail.
        if (c.lado != albaran->lado || c.tablaEfectos.isEmpty() || !bd.existeTabla(LineaDocumento(c.nombre)))
            continue;
        // The text compare of the layer ignores case; the reference's own
        // rule (TipoLineaDocumento) and its number decide.
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Numero], [Articulo] FROM [%1] WHERE [Articulo] "
                                                            "LIKE 'ALBARAN*' ORDER BY [Numero]")
                                                 .arg(LineaDocumento(c.nombre)),
                                             {}, dao::dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString articulo = rs.value(1).toString();
            // The LIKE pattern is only a first filter: when looking for note 12, a line that
            // refers to note 120 passes it and is dropped here by its number.
            if (TipoLineaDocumento(articulo) != QLatin1String("albaran") || NumeroAlbaranReferenciado(articulo) != numero)
                continue;
            const QString texto = c.nombre + QStringLiteral(" nº ") + QString::number(rs.value(0).toLongLong());
            // An invoice with two lines for the same note is named once.
            if (!r.contains(texto))
                r << texto;
        }
        rs.Close();
    }
    return r;
}

QString MotivoAlbaranFacturado(dao::Database& bd, const QString& clase, qint32 numero,
                               std::optional<bool> casillaMarcada, const QString& mensaje)
{
    // The kind names the table read: only a known kind reaches the SQL text.
    if (!BuscarClaseDocumento(clase))
        throw dao::ErrorDao(dao::errTablaNoEncontrada,
                            QStringLiteral("No se reconoce la clase de documento '%1'").arg(clase));
    // Reference lines are checked before the box, so a note held by an invoice is refused even
    // when its box is unticked or not given.
    const QStringList facturas = DocumentosConAlbaran(bd, clase, numero);
    if (!facturas.isEmpty())
        return mensaje + QStringLiteral("\nEstá en ") + facturas.join(QStringLiteral(", ")) + QLatin1Char('.');
    // With no reference line, the stored mark counts only if the caller passes a ticked box.
    // Passing nothing therefore limits the check to the reference lines.
    if (!casillaMarcada || !*casillaMarcada)
        return QString();
    // Stays false when no header has this number, so a note that is not stored is not refused.
    bool facturado = false;
    bd.PrimeraFila(QStringLiteral("SELECT [Facturado] FROM [") + CabeceraDocumento(clase)
                       + QStringLiteral("] WHERE [Numero]=?"),
                   {numero}, [&facturado](const dao::FilaLeida& f) { facturado = f.siNo(0); });
    return facturado ? mensaje : QString();
}

QString TextoAlbaranFacturado(const QString& clase, RechazoAlbaran rechazo)
{
    const ClaseDocumento* c = BuscarClaseDocumento(clase);
    // An unknown kind gets the sales wording.
    const bool compras = c && c->lado == LadoDocumento::Compras;
    // Changing and deleting use the same verb on both sides; the side matters only for the
    // remaining case, invoicing again.
    const QString verbo = rechazo == RechazoAlbaran::Modificar  ? QStringLiteral("modificar")
                          : rechazo == RechazoAlbaran::Eliminar ? QStringLiteral("eliminar")
                          : compras                             ? QStringLiteral("registrar")
                                                                : QStringLiteral("facturar");
    return QStringLiteral("Imposible ") + verbo
           + (compras ? QStringLiteral(" un albarán de compra ya registrado.") : QStringLiteral(" un albarán ya facturado."));
}


std::optional<AlbaranReferenciado> LeerAlbaranReferenciado(dao::Database& bd, const QString& claseAlbaran,
                                                           qint32 numero)
{
    AlbaranReferenciado a;
    a.numero = numero;
    const bool existe = bd.PrimeraFila(QStringLiteral("SELECT [Fecha], [Moneda] FROM [") + CabeceraDocumento(claseAlbaran)
                                           + QStringLiteral("] WHERE [Numero]=?"),
                                       {numero}, [&a](const dao::FilaLeida& f) {
                                           a.fecha = f.value(0);
                                           a.moneda = f.value(1).toInt();
                                       });
    // A missing header means no note. A note that exists without lines is still returned, with an
    // empty `lineas`.
    if (!existe)
        return std::nullopt;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [") + LineaDocumento(claseAlbaran)
                                             + QStringLiteral("] WHERE [Numero]=? ORDER BY [Linea]"),
                                         {numero}, dao::dbOpenForwardOnly);
    // The query selects every column, so the names are taken once from the recordset and paired
    // with the values by position. Callers look columns up by name, because the map sorts its keys
    // and loses the table's order.
    const QStringList nombres = rs.FieldNames();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantMap linea;
        for (int i = 0; i < nombres.size(); ++i)
            linea.insert(nombres.at(i), rs.value(i));
        a.lineas.push_back(std::move(linea));
    }
    rs.Close();
    return a;
}

QString EncabezadoAlbaran(const AlbaranReferenciado& albaran)
{
    // Number and date both go through FormatearValor, so the heading follows the program's own
    // value format.
    return QStringLiteral("Albarán nº ") + FormatearValor(QVariant(albaran.numero)) + QStringLiteral(" del ")
           + FormatearValor(albaran.fecha);
}

} // namespace brv
