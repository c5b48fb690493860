#include "printing/modTotalesDocumento.h"

#include "core/modErrores.h"
#include "schema/ClasesDocumento.h"

#include <QRegularExpression>

#include <array>

namespace brv {
namespace {

// " IN '<file>' " → the file; empty when the clause is empty; nothing when
// the text is not such a clause.
std::optional<QString> FicheroDeClausula(const QString& fichero_mdb)
{
    if (fichero_mdb.trimmed().isEmpty())
        return QString();
    // The name runs from the first quote to the last, so an apostrophe inside
    // it (a folder "O'Donnell") is part of the name, whether it comes alone
    // or doubled as SQL writes it.
    static const QRegularExpression re(QStringLiteral(R"re(^\s*IN\s+(?:'(.*)'|"(.*)")\s*$)re"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(fichero_mdb);
    if (!m.hasMatch())
        return std::nullopt;
    QString f = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    const QString comilla = m.captured(1).isEmpty() ? QStringLiteral("\"") : QStringLiteral("'");
    f.replace(comilla + comilla, comilla);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

} // namespace

std::optional<QString> ClausulaFicheroExterno(dao::Database& bd, const QString& fichero_mdb)
{
    const std::optional<QString> fichero = FicheroDeClausula(fichero_mdb);
    if (!fichero)
        return std::nullopt;
    if (fichero->isEmpty())
        return QString();
    try {
        bd.Attach(*fichero);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return QStringLiteral(" IN ") + dao::Database::Quote(*fichero);
}

namespace {

bool NombreTablaValido(const QString& nombre) { return !nombre.isEmpty() && !nombre.contains(QLatin1Char(']')); }

// The header columns that the totals read, as the kind has them, each
// written "<prefijo>[name]" and joined by commas ("" for a kind the program
// does not know). Worked out once per kind.
const QString& ColumnasCabecera(const QString& cadena, const QString& prefijo)
{
    thread_local QHash<QString, QString> hechas;
    const QString clave = prefijo + QLatin1Char('|') + cadena;
    auto it = hechas.constFind(clave);
    if (it == hechas.cend()) {
        QStringList columnas;
        for (int c = 0; c < int(std::size(kColumnasCabecera)); ++c)
            if (TieneColumnaCabecera(cadena, c))
                columnas << prefijo + QLatin1Char('[') + QLatin1String(kColumnasCabecera[c]) + QLatin1Char(']');
        it = hechas.insert(clave, columnas.join(QLatin1Char(',')));
    }
    return *it;
}

// The header of document `numero`: the columns the totals read (the whole
// row of a kind the program does not know, or of an older file that lacks
// one of them). A window totals its document on every change, so the header
// is not read whole.
dao::Recordset AbrirCabecera(dao::Database& bd, qint32 numero, const QString& cadena, const QString& clausula)
{
    const QString sql = QStringLiteral("SELECT %1 FROM [%2]%3 WHERE [Numero]=?");
    const QString& columnas = ColumnasCabecera(cadena, QString());
    if (!columnas.isEmpty()) {
        try {
            return bd.OpenRecordset(sql.arg(columnas, CabeceraDocumento(cadena), clausula), {numero},
                                    dao::dbOpenSnapshot);
        } catch (const dao::ErrorDao&) {
            // Read the whole row below.
        }
    }
    return bd.OpenRecordset(sql.arg(QStringLiteral("*"), CabeceraDocumento(cadena), clausula), {numero},
                            dao::dbOpenSnapshot);
}

double Numero(const dao::Recordset& rs, const QString& campo)
{
    if (!rs.hasField(campo))
        return 0;
    const QVariant v = rs(campo);
    return v.isNull() ? 0 : v.toDouble();
}

void LeerCabecera(const dao::Recordset& rs, CabeceraTotales& c)
{
    c.Moneda = static_cast<int>(Numero(rs, QStringLiteral("Moneda")));
    c.DescuentoPP = Numero(rs, QStringLiteral("Descuento PP"));
    c.Gastos = Numero(rs, QStringLiteral("Gastos"));
    c.Portes = Numero(rs, QStringLiteral("Portes"));
    c.Comision = Numero(rs, QStringLiteral("Comision"));
    if (rs.hasField(QStringLiteral("Aplicar Comision")))
        c.AplicarComision = rs(QStringLiteral("Aplicar Comision")).toString();
}

// The columns of a line that a walk reads: the reference (a ticket line is
// priced without it), quantity, price and discount, then VAT and surcharge
// (a ticket's total is made without them).
struct ColumnasLinea {
    bool articulo = true;
    bool tipos = true;
};

// Those columns of the lines alias L, in the order LineaDe reads them.
QString SelectLinea(ColumnasLinea c)
{
    return QString(c.articulo ? QStringLiteral("L.[Articulo], ") : QString()) +
           QStringLiteral("L.[Cantidad], L.[Precio], L.[Descuento]") +
           (c.tipos ? QStringLiteral(", L.[IVA], L.[RE]") : QString());
}

// The line whose columns start at column `i` of `rs` (an empty number reads
// as 0); a column not read is left empty.
LineaTotales LineaDe(const dao::Recordset& rs, int i, ColumnasLinea c = {})
{
    LineaTotales l;
    if (c.articulo)
        l.Articulo = rs.value(i++);
    l.Cantidad = rs.doble(i);
    l.Precio = rs.doble(i + 1);
    l.Descuento = rs.doble(i + 2);
    if (c.tipos) {
        l.IVA = rs.doble(i + 3);
        l.RE = rs.doble(i + 4);
    }
    return l;
}

// Where each of kColumnasCabecera stands in a row, -1 for one it lacks.
using PosicionesCabecera = std::array<int, std::size(kColumnasCabecera)>;

// The header from the columns at `posicion` (an empty or missing number reads as 0).
void LeerCabeceraEn(const dao::Recordset& rs, const PosicionesCabecera& posicion, CabeceraTotales& h)
{
    const auto numero = [&rs, &posicion](int c) { return posicion[size_t(c)] < 0 ? 0.0 : rs.doble(posicion[size_t(c)]); };
    // The currency is a code: read as the whole number the column holds.
    h.Moneda = posicion[cMoneda] < 0 ? 0 : rs.entero(posicion[cMoneda]);
    h.DescuentoPP = numero(cDescuentoPP);
    h.Gastos = numero(cGastos);
    h.Portes = numero(cPortes);
    h.Comision = numero(cComision);
    h.AplicarComision = posicion[cAplicarComision] >= 0 ? rs.texto(posicion[cAplicarComision]) : QString();
}

// The header and the lines of a document of a kind the program knows, in
// this company's file, read in one statement: nothing when the document does
// not exist. Raises when the statement cannot run (an older file without one
// of the columns, a missing lines table); the caller then reads the header
// and the lines one after the other.
std::optional<DocumentoTotales> LeerJuntos(dao::Database& bd, qint32 numero, const QString& cadena)
{
    // The statement is the same for every document of the kind: written once.
    thread_local QHash<QString, QString> consultas;
    auto consulta = consultas.constFind(cadena);
    if (consulta == consultas.cend())
        consulta = consultas.insert(
            cadena, QStringLiteral("SELECT %1, L.[Linea], L.[Articulo], L.[Cantidad], L.[Precio], L.[Descuento], "
                                   "L.[IVA], L.[RE] FROM [%2] AS C LEFT JOIN [%3] AS L ON L.[Numero]=C.[Numero] "
                                   "WHERE C.[Numero]=? ORDER BY L.[Linea]")
                        .arg(ColumnasCabecera(cadena, QStringLiteral("C.")), CabeceraDocumento(cadena),
                             LineaDocumento(cadena)));
    // The header's columns come first, in the order ColumnasCabecera lists them.
    PosicionesCabecera posicion{};
    int n = 0;
    for (int c = 0; c < int(std::size(kColumnasCabecera)); ++c)
        posicion[size_t(c)] = TieneColumnaCabecera(cadena, c) ? n++ : -1;
    dao::Recordset rs = bd.OpenRecordset(*consulta, {numero}, dao::dbOpenForwardOnly);
    if (rs.Eof())
        return std::nullopt;
    DocumentoTotales doc;
    doc.Numero = numero;
    LeerCabeceraEn(rs, posicion, doc.cabecera);
    doc.lineas.reserve(16);
    for (; !rs.Eof(); rs.MoveNext())
        if (!rs.esNulo(n)) // a header without lines gives one row without a line
            doc.lineas.push_back(LineaDe(rs, n + 1));
    return doc;
}

std::optional<DocumentoTotales> Leer(dao::Database& bd, qint32 numero, const QString& cadena,
                                     const QString& clausula)
{
    if (!NombreTablaValido(cadena))
        return std::nullopt;
    DocumentoTotales doc;
    try {
        // The kind names its tables exactly: "facturas de venta" names none,
        // although the engine would find the table whatever the case.
        if (!BuscarClaseDocumento(cadena) && !bd.existeTabla(CabeceraDocumento(cadena), Qt::CaseSensitive))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    doc.Numero = numero;
    if (clausula.isEmpty() && BuscarClaseDocumento(cadena)) {
        try {
            return LeerJuntos(bd, numero, cadena);
        } catch (const std::exception&) {
            // Read the header and the lines one after the other below, where
            // a failure is raised.
        }
    }
    // A document that is there but cannot be read is an error, never a
    // document without lines (whose total would be its expenses alone).
    {
        dao::Recordset rs = AbrirCabecera(bd, numero, cadena, clausula);
        if (rs.Eof())
            return std::nullopt;
        LeerCabecera(rs, doc.cabecera);
    }
    {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Articulo],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [%1]%2 "
                           "WHERE [Numero]=? ORDER BY [Linea]")
                .arg(LineaDocumento(cadena), clausula),
            {numero}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            doc.lineas.push_back(LineaDe(rs, 0));
    }
    return doc;
}

} // namespace

bool TieneColumnaCabecera(const QString& clase, int columna)
{
    const ClaseDocumento* k = BuscarClaseDocumento(clase);
    if (!k)
        return false;
    if (columna == cMoneda || columna == cDescuentoPP)
        return true;
    if (clase == kTicketsVenta)
        return columna == cEntrega || columna == cCuenta;
    if (columna == cEntrega || columna == cCuenta)
        return false;
    return columna == cGastos || columna == cPortes || k->lado == LadoDocumento::Ventas;
}

std::optional<DocumentoTotales> LeerDocumentoTotales(dao::Database& bd, qint32 numero, const QString& cadena,
                                                     const QString& fichero_mdb)
{
    const std::optional<QString> clausula = ClausulaFicheroExterno(bd, fichero_mdb);
    if (!clausula)
        return std::nullopt;
    return Leer(bd, numero, cadena, *clausula);
}

TotalesDocumento CalcularTotalesDocumento(dao::Database& bd, qint32 numero, const QString& cadena,
                                          const AjustesImportes& ajustes, const QString& fichero_mdb,
                                          bool ticket_destacado)
{
    OpcionesTotales opciones;
    opciones.ticket_destacado = ticket_destacado;
    return CalcularTotalesDocumento(bd, numero, cadena, ajustes, opciones, fichero_mdb);
}

TotalesDocumento CalcularTotalesDocumento(dao::Database& bd, qint32 numero, const QString& cadena,
                                          const AjustesImportes& ajustes, const OpcionesTotales& opciones,
                                          const QString& fichero_mdb)
{
    const std::optional<QString> clausula = ClausulaFicheroExterno(bd, fichero_mdb);
    if (!clausula)
        return {};
    const std::optional<DocumentoTotales> doc = Leer(bd, numero, cadena, *clausula);
    if (!doc)
        return {};
    const QString enFichero = *clausula;
    return CalcularTotales(*doc, cadena, ajustes, opciones, [&bd, enFichero](const QString& clase, qint32 n) {
        return Leer(bd, n, clase, enFichero);
    });
}

void CalcularTotalesDocumentos(dao::Database& bd, const QString& cadena, const AjustesImportes& ajustes,
                               const SeleccionDocumentos& seleccion,
                               const std::function<void(const TotalesSeleccionado&)>& cada,
                               const OpcionesTotales& opciones)
{
    if (!BuscarClaseDocumento(cadena))
        return;
    const FuenteAlbaranes notas = [&bd](const QString& clase, qint32 n) { return Leer(bd, n, clase, QString()); };
    try {
        // The header's number, the columns the totals read that this file's
        // table has (an older file may lack one: it reads as empty), then the
        // caller's. Each is found by its position in every row.
        const std::shared_ptr<const dao::TableDef> definicion = bd.Definicion(CabeceraDocumento(cadena));
        const dao::TableDef& tabla = *definicion;
        QString columnas = QStringLiteral("M.[Numero]");
        PosicionesCabecera posicion{};
        int n = 1;
        for (int c = 0; c < int(std::size(kColumnasCabecera)); ++c) {
            const QString nombre = QLatin1String(kColumnasCabecera[c]);
            // What was handed over and whether it counts are no part of the
            // totals: read only when the caller asks for them (below).
            const bool deTotales = c != cEntrega && c != cCuenta;
            posicion[size_t(c)] = deTotales && TieneColumnaCabecera(cadena, c) && tabla.campo(nombre) ? n++ : -1;
            if (posicion[size_t(c)] >= 0)
                columnas += QStringLiteral(", M.[%1]").arg(nombre);
        }
        // The caller's columns: one the totals already read (the number too)
        // is taken from where it stands, the rest are added.
        std::vector<int> pedidas;
        for (const QString& c : seleccion.columnas) {
            if (c.contains(QLatin1Char(']')))
                throw dao::ErrorDao(dao::errElementoNoEncontrado, QStringLiteral("Columna no válida: %1").arg(c));
            int ya = c.compare(QLatin1String("Numero"), Qt::CaseInsensitive) == 0 ? 0 : -1;
            for (int k = 0; k < int(std::size(kColumnasCabecera)); ++k)
                if (posicion[size_t(k)] >= 0 && c.compare(QLatin1String(kColumnasCabecera[k]), Qt::CaseInsensitive) == 0)
                    ya = posicion[size_t(k)];
            if (ya >= 0) {
                pedidas.push_back(ya);
                continue;
            }
            columnas += QStringLiteral(", M.[%1]").arg(c);
            pedidas.push_back(n++);
        }
        for (const QString& e : seleccion.expresiones) {
            columnas += QStringLiteral(", (%1)").arg(e);
            pedidas.push_back(n++);
        }
        const QString donde = seleccion.donde.trimmed().isEmpty() ? QString()
                                                                    : QStringLiteral(" WHERE ") + seleccion.donde;
        DocumentoTotales doc;
        TotalesSeleccionado t;
        // A ticket's totals never look at a line's reference: the lines of
        // thousands of tickets are read without one text each (a caller
        // that wants the documents themselves gets them whole). A caller of
        // a ticket's total alone has each ticket's lines summed as they are
        // read, without their rates.
        const bool ticket = cadena == kTicketsVenta;
        const bool soloTotal = ticket && seleccion.soloTotal && !seleccion.sinTotales;
        const ColumnasLinea deLinea{!ticket || seleccion.sinTotales, !soloTotal};
        const QString selectLinea = SelectLinea(deLinea);
        const bool alPedirlas = seleccion.columnasAlPedirlas && !seleccion.enUnaLectura;
        if (!alPedirlas)
            t.columnas.resize(qsizetype(pedidas.size()));
        // The sums of the lines of the header begun, as they are read (a ticket's total alone).
        std::optional<SumaLineasTotales> suma;
        // The header the row `cab` stands on, with its lines once they are in `doc`.
        const auto empezar = [&](const dao::Recordset& cab) {
            doc.Numero = cab.entero(0);
            LeerCabeceraEn(cab, posicion, doc.cabecera);
            t.numero = doc.Numero;
            if (!alPedirlas)
                for (size_t c = 0; c < pedidas.size(); ++c)
                    t.columnas[qsizetype(c)] = cab.value(pedidas[c]);
            doc.lineas.clear();
            if (soloTotal)
                suma.emplace(cadena, doc.cabecera.Moneda, ajustes, opciones);
        };
        const auto anadir = [&](const dao::Recordset& rs, int i) {
            if (soloTotal)
                suma->SumarImportes(LineaDe(rs, i, deLinea), ajustes);
            else
                doc.lineas.push_back(LineaDe(rs, i, deLinea));
        };
        const auto terminar = [&] {
            if (soloTotal) {
                t.totales = std::move(*suma).Cerrar(doc.cabecera, ajustes);
                t.documento = nullptr;
            } else {
                if (!seleccion.sinTotales)
                    t.totales = CalcularTotales(doc, cadena, ajustes, opciones, notas);
                t.documento = &doc;
            }
            cada(t);
        };
        const auto sinTotales = [&](const ErrorNumerado& e) {
            return dao::ErrorDao(e.numero(), QStringLiteral("No se pudieron calcular los totales de %1 nº %2: %3")
                                                 .arg(cadena)
                                                 .arg(doc.Numero)
                                                 .arg(e.descripcion()));
        };
        if (seleccion.enUnaLectura) {
            // One walk: each selected header joined to its lines (a header
            // without lines gives one row without a line), the headers in the
            // order they were stored (the order an index on a column of the
            // selection walks them, so nothing is sorted), each one's lines
            // in order.
            const int primeraDeLinea = n;
            dao::Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT %1, L.[Numero], %2 FROM [%3] AS M LEFT JOIN [%4] AS L ON L.[Numero]=M.[Numero]%5 "
                               "ORDER BY M.rowid, L.[Linea]")
                    .arg(columnas, selectLinea, CabeceraDocumento(cadena), LineaDocumento(cadena), donde),
                seleccion.parametros, dao::dbOpenForwardOnly);
            while (!rs.Eof()) {
                try {
                    empezar(rs);
                    const qint32 numero = doc.Numero;
                    for (; !rs.Eof() && rs.entero(0) == numero; rs.MoveNext())
                        if (!rs.esNulo(primeraDeLinea))
                            anadir(rs, primeraDeLinea + 1);
                    terminar();
                } catch (const ErrorNumerado& e) {
                    throw sinTotales(e);
                }
            }
            return;
        }
        // Two walks in ascending number, each over one table (so the layer
        // reads them as they come, without holding every row): the selected
        // headers, and the lines of the selected documents (below).
        dao::Recordset cab = bd.OpenRecordset(QStringLiteral("SELECT %1 FROM [%2] AS M%3 ORDER BY M.[Numero]")
                                                  .arg(columnas, CabeceraDocumento(cadena), donde),
                                              seleccion.parametros, dao::dbOpenForwardOnly);
        // The lines, opened at the first selected header. With no condition
        // every document is selected: its lines need no look-up of their
        // header (lines of no header are passed over below). Otherwise every
        // line from that header's number on is read, as long as most of the
        // numbers it passes are selected (a scan in the key's order costs
        // less than a look-up per number); once it passes over more lines
        // than it takes, the lines from there on are those of the selected
        // numbers alone, each found through the key by the numbers the
        // selection gives.
        const QString deLineas = QStringLiteral("SELECT L.[Numero], %1 FROM [%2] AS L").arg(selectLinea, LineaDocumento(cadena));
        const QString ordenLineas = QStringLiteral(" ORDER BY L.[Numero], L.[Linea]");
        dao::Recordset lin;
        bool soloSeleccionadas = donde.isEmpty();
        qint64 tomadas = 0, pasadas = 0;
        const auto abrirLineas = [&](qint32 desde) {
            if (donde.isEmpty()) {
                lin = bd.OpenRecordset(deLineas + ordenLineas, {}, dao::dbOpenForwardOnly);
            } else if (!soloSeleccionadas) {
                lin = bd.OpenRecordset(deLineas + QStringLiteral(" WHERE L.[Numero]>=?") + ordenLineas, {desde},
                                       dao::dbOpenForwardOnly);
            } else {
                lin = bd.OpenRecordset(deLineas +
                                           QStringLiteral(" WHERE L.[Numero]>=? AND L.[Numero] IN (SELECT M.[Numero] "
                                                          "FROM [%1] AS M%2)")
                                               .arg(CabeceraDocumento(cadena), donde) +
                                           ordenLineas,
                                       QVariantList{desde} + seleccion.parametros, dao::dbOpenForwardOnly);
            }
        };
        // Past this many lines passed over, and more than taken, the scan gives way.
        constexpr qint64 kPasadasAntesDeBuscar = 256;
        if (alPedirlas) {
            t.origen = &cab;
            t.posiciones = pedidas;
        }
        for (; !cab.Eof(); cab.MoveNext()) {
            // A failure to read the lines is the walk's, not this document's.
            if (!lin.isOpen()) {
                abrirLineas(cab.entero(0));
            } else if (!soloSeleccionadas && pasadas > kPasadasAntesDeBuscar && pasadas > tomadas) {
                soloSeleccionadas = true;
                lin.Close();
                abrirLineas(cab.entero(0));
            }
            try {
                empezar(cab);
                // Both walks go in ascending number: skip lines of no selected
                // header, take this one's (each line's number read once).
                for (; !lin.Eof(); lin.MoveNext()) {
                    const qint32 deLinea = lin.entero(0);
                    if (deLinea > doc.Numero)
                        break;
                    if (deLinea < doc.Numero) {
                        ++pasadas;
                        continue;
                    }
                    anadir(lin, 1);
                    ++tomadas;
                }
                terminar();
            } catch (const ErrorNumerado& e) {
                throw sinTotales(e);
            }
        }
    } catch (const ErrorNumerado&) {
        throw;
    } catch (const std::exception& e) {
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se pudieron leer los documentos de %1: %2")
                                                           .arg(cadena, DescripcionError(e)));
    }
}

std::vector<std::pair<qint32, TotalesDocumento>> CalcularTotalesDocumentos(dao::Database& bd, const QString& cadena,
                                                                         const AjustesImportes& ajustes,
                                                                         qint32 desde, qint32 hasta)
{
    std::vector<std::pair<qint32, TotalesDocumento>> r;
    CalcularTotalesDocumentos(bd, cadena, ajustes, {QStringLiteral("M.[Numero] BETWEEN ? AND ?"), {desde, hasta}, {}},
                              [&r](const TotalesSeleccionado& t) { r.emplace_back(t.numero, t.totales); });
    return r;
}

ImporteMostrado ImporteEfectoEnMonedaPrincipal(const AjustesImportes& aj, const QVariant& importe, int moneda)
{
    const double v = importe.isNull() ? 0.0 : importe.toDouble();
    return EnMonedaPrincipal(aj, Redondear(v, aj.decimalesMoneda(moneda)), moneda);
}

namespace {

// Importe (or Precio × Horas) of one record, rounded to its own currency.
ImporteMostrado ImporteDeRegistro(dao::Database& bd, const AjustesImportes& aj, qint32 numero,
                                  const QString& tabla, const QString& fichero_mdb, bool precioPorHoras)
{
    double importe = 0;
    int moneda = 0;
    try {
        const std::optional<QString> clausula = ClausulaFicheroExterno(bd, fichero_mdb);
        if (clausula && !tabla.contains(QLatin1Char(']'))) {
            const QString clave = bd.TableDefinition(tabla).Fields.at(0).Name;
            dao::Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT * FROM [%1]%2 WHERE [%3]=?").arg(tabla, *clausula, clave), {numero},
                dao::dbOpenSnapshot);
            if (!rs.Eof()) {
                moneda = rs(QStringLiteral("Moneda")).toInt();
                if (!precioPorHoras)
                    return ImporteEfectoEnMonedaPrincipal(aj, rs(QStringLiteral("Importe")), moneda);
                importe = Redondear(rs(QStringLiteral("Precio")).toDouble(), aj.decimalesMoneda(moneda)) *
                          rs(QStringLiteral("Horas")).toDouble();
            }
        }
    } catch (const std::exception&) {
        importe = 0;
        moneda = 0;
    }
    return EnMonedaPrincipal(aj, importe, moneda);
}

} // namespace

QString TotalDocumento(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero, const QString& cadena,
                       const QString& fichero_mdb, const QString& nombre)
{
    const TotalesDocumento t =
        CalcularTotalesDocumento(bd, numero, cadena, ajustes, fichero_mdb, nombre == QLatin1String("Total Destacado"));
    return FormatearImporte(TotalNombrado(t, nombre, ajustes));
}

double ValorTotalDocumento(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                           const QString& cadena, const QString& fichero_mdb, const QString& nombre)
{
    const TotalesDocumento t =
        CalcularTotalesDocumento(bd, numero, cadena, ajustes, fichero_mdb, nombre == QLatin1String("Total Destacado"));
    return TotalNombrado(t, nombre, ajustes).valor;
}

ImporteMostrado ComisionEnMonedaPrincipal(const AjustesImportes& ajustes, const TotalesDocumento& totales)
{
    return EnMonedaPrincipal(ajustes, totales.imp_comision, totales.moneda_documento);
}

QString ComisionDocumentoMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                         const QString& cadena, const QString& fichero_mdb)
{
    const TotalesDocumento t = CalcularTotalesDocumento(bd, numero, cadena, ajustes, fichero_mdb);
    return FormatearImporte(ComisionEnMonedaPrincipal(ajustes, t));
}

QString ImporteEnMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                 const QString& tabla, const QString& fichero_mdb)
{
    return FormatearImporte(ImporteDeRegistro(bd, ajustes, numero, tabla, fichero_mdb, false));
}

QString PrecioEnMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                const QString& tabla, const QString& fichero_mdb)
{
    return FormatearImporte(ImporteDeRegistro(bd, ajustes, numero, tabla, fichero_mdb, true));
}

} // namespace brv
