/*
 * Prints batches of labels: the typed figures are checked against the sheet's grid, a query
 * supplies the records, and each label is drawn at the next free place. Each run passes through
 * ComprobarCifras, then feeds a TiradaEtiquetas by calling colocar() once per label, and ends in
 * TerminarTirada, or in FalloTirada when an exception escapes. TiradaEtiquetas holds what lasts
 * between labels: the grid position, the page turn still owed and the tallies that become the
 * ResultadoTirada. Once a run is ended or cancelled, its destructor leaves the document alone.
 */
#include "reports/labels/TiradaEtiquetas.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/print/Superficie.h"
#include "reports/labels/OpcionesEtiquetas.h"

#include <cmath>
#include <optional>

namespace brv {

namespace {

const QString kTablaArticulosTirada = QStringLiteral("Articulos");

// Lets names with spaces, such as those beginning "Lineas ", stand in a query. Nothing is escaped,
// so a name passed here must be a constant or one that DefinicionConClave accepted.
QString EntreCorchetes(const QString& nombre)
{
    return QLatin1Char('[') + nombre + QLatin1Char(']');
}

// The table's name as its definition keeps it and its key column, the first
// of the definition. A name that cannot stand between brackets is refused.
struct TablaClave {
    QString tabla;
    QString clave;
};
TablaClave DefinicionConClave(dao::Database& bd, const QString& tabla)
{
    const dao::TableDef def = bd.TableDefinition(tabla);
    // The empty test comes first because front() on a definition without fields would be
    // undefined. A "]" in either name would close the bracket early and change the query.
    if (def.Fields.empty() || def.Name.contains(QLatin1Char(']')) || def.Fields.front().Name.contains(QLatin1Char(']')))
        throw ErrorNumerado(3265, QStringLiteral("La tabla %1 no tiene una columna de clave").arg(tabla));
    return {def.Name, def.Fields.front().Name};
}

// The figures of a run, once they have been checked.
struct CifrasTirada {
    int copias;
    qint16 columnas, filas, fila, columna;
};
// Nothing is returned when the figures are refused, and by then the user has seen the reason, so
// callers just return an empty result.
std::optional<CifrasTirada> ComprobarCifras(const EntradaTirada& e)
{
    // The grid is worked out from the settings once here, and the whole run keeps these counts.
    // The row and column are narrowed to 16 bits for storage, but the check below converts the
    // text again and judges the value before narrowing.
    CifrasTirada c{ConvertirTextoAInteger(e.copias), calcula_columnas_hoja(), calcula_filas_hoja(),
             qint16(ConvertirTextoAInteger(e.fila)), qint16(ConvertirTextoAInteger(e.columna))};
    const QString motivo = MotivoTiradaRechazada(c.copias, c.columnas, c.filas, ConvertirTextoAInteger(e.fila),
                                                 ConvertirTextoAInteger(e.columna));
    if (!motivo.isEmpty()) {
        RestablecerPuntero();
        Mensaje(motivo, Botones::Aceptar, Icono::Informacion, e.titulo);
        return std::nullopt;
    }
    return c;
}

// Ends the run: the document completed (or told when it could not be),
// then what the labels left out.
ResultadoTirada TerminarTirada(TiradaEtiquetas& t, const EntradaTirada& e)
{
    // The document is closed before the tallies are copied and before any box opens, so the
    // messages describe the final outcome.
    const bool completa = t.terminar();
    ResultadoTirada r = t.resultado();
    // A range without records draws 0 labels, so it does not count as printed even if terminar()
    // answers true.
    r.impresa = completa && r.etiquetas > 0;
    RestablecerPuntero();
    if (!completa)
        Mensaje(QStringLiteral("La impresora no ha podido completar el documento de las etiquetas: "
                               "revise la impresora y vuelva a imprimirlas."),
                Botones::Aceptar, Icono::Critico, e.titulo);
    if (t.fallidas() > 0)
        Mensaje(QStringLiteral("%1 etiqueta(s) no se han podido imprimir enteras: %2.")
                    .arg(t.fallidas())
                    .arg(t.primerFallo()),
                Botones::Aceptar, Icono::Exclamacion, e.titulo);
    if (!r.sinCodigo.isEmpty())
        Mensaje(QStringLiteral("Estas referencias tienen caracteres que el código de barras 39 no admite "
                               "y se han impreso sin código de barras:\n")
                    + r.sinCodigo.join(QStringLiteral(", ")),
                Botones::Aceptar, Icono::Informacion, e.titulo);
    return r;
}

// A query that cannot be read: the standard error box, the document given
// up. A printer that would not start the document says so in its own
// sentence, which names it.
ResultadoTirada FalloTirada(TiradaEtiquetas* t, const std::exception& error, const QString& titulo)
{
    ResultadoTirada r;
    if (t) {
        // The tallies up to the failure are kept for the caller, and only impresa is forced to
        // false. The pointer is null when the query failed before a run object existed.
        r = t->resultado();
        t->cancelar();
    }
    r.impresa = false;
    const auto* numerado = dynamic_cast<const ErrorNumerado*>(&error);
    if (numerado && numerado->numero() == kErrorImpresoraNoEmpieza) {
        RestablecerPuntero();
        Mensaje(numerado->descripcion(), Botones::Aceptar, Icono::Exclamacion, titulo);
    } else {
        MostrarError(error);
    }
    return r;
}

} // namespace

QString MotivoTiradaRechazada(int copias, qint16 columnasHoja, qint16 filasHoja, int fila, int columna)
{
    if (copias < 1 || copias > kMaximoCopiasEtiquetas)
        return QStringLiteral("El número de copias ha de estar entre 1 y %1.").arg(kMaximoCopiasEtiquetas);
    // The grid is tested before the start place; with 0 rows the next test would otherwise ask for
    // a row "entre 1 y 0".
    if (columnasHoja < 1 || filasHoja < 1)
        return QStringLiteral("La etiqueta no cabe en la hoja: revise en las opciones el tamaño de la hoja, "
                              "sus márgenes y el tamaño de la etiqueta.");
    if (fila < 1 || fila > filasHoja)
        return QStringLiteral("La fila de inicio ha de estar entre 1 y %1.").arg(filasHoja);
    if (columna < 1 || columna > columnasHoja)
        return QStringLiteral("La columna de inicio ha de estar entre 1 y %1.").arg(columnasHoja);
    return {};
}

// On a sheet of 3 columns by 8 rows, (2, 3) moves to (3, 1) and gives false. From (8, 3) the
// column becomes 4, which wraps to row 9; that exceeds 8, so the place returns to (1, 1) and the
// result is true.
bool AvanzarEtiqueta(qint16& fila, qint16& columna, qint16 columnasHoja, qint16 filasHoja)
{
    ++columna;
    if (columna > columnasHoja) {
        ++fila;
        columna = 1;
    }
    if (fila > filasHoja) {
        fila = 1;
        columna = 1;
        return true;
    }
    return false;
}

// ---- The sheet being filled ---------------------------------------------------------

TiradaEtiquetas::TiradaEtiquetas(SuperficieImpresion& superficie, const EstadoEtiquetas& estado, qint16 fila,
                                 qint16 columna, qint16 columnasHoja, qint16 filasHoja)
    : s_(superficie), e_(estado), fila_(fila), columna_(columna), columnas_(columnasHoja), filas_(filasHoja)
{
}

TiradaEtiquetas::~TiradaEtiquetas()
{
    // A run left by an exception leaves no job half open.
    if (!terminada_)
        cancelar();
}

void TiradaEtiquetas::colocar(const QString& codigo, const CamposEtiqueta& campos)
{
    // The turn owed by the previous label is made now that another one follows. It stands outside
    // the try below, so a failure to turn the page ends the run instead of counting as one bad
    // label.
    if (paginaPendiente_) {
        s_.nuevaPagina();
        ++r_.paginas;
        paginaPendiente_ = false;
    }
    // Remembered so that the first page can be counted below: the document is opened while the
    // first label is drawn, not beforehand. On a 3 by 8 sheet started at (1, 1), label 1 counts
    // page 1, label 24 leaves a turn pending and label 25 counts page 2.
    const bool empezada = s_.documentoAbierto();
    try {
        // The drawing call must stay first in the condition so that it runs for each label. The
        // contains() test then lists a reference once, however many copies of it lack bars.
        if (!imprime_etiquetas(s_, contexto_, e_, codigo, fila_, columna_, campos) && !r_.sinCodigo.contains(codigo))
            r_.sinCodigo << codigo;
    } catch (const std::exception& error) {
        if (!s_.documentoAbierto())
            throw; // the printer refused the document: nothing more can print
        // Only the first failure's text is kept, since later ones often repeat it; the count
        // covers them all.
        if (++fallidas_ == 1)
            primerFallo_ = DescripcionError(error);
    }
    if (!empezada && s_.documentoAbierto())
        ++r_.paginas;
    // A label that failed partway is counted too and uses up its place, because part of it may
    // already be on the paper.
    ++r_.etiquetas;
    paginaPendiente_ = AvanzarEtiqueta(fila_, columna_, columnas_, filas_);
}

bool TiradaEtiquetas::terminar()
{
    // Raised before the surface is asked, so the destructor does not cancel afterwards, whatever
    // the answer.
    terminada_ = true;
    return s_.terminarDocumento();
}

void TiradaEtiquetas::cancelar()
{
    terminada_ = true;
    s_.cancelarDocumento();
}

// ---- The runs -----------------------------------------------------------------------

ResultadoTirada imprime_etiqueta_sola(SuperficieImpresion& s, const EntradaTirada& e)
{
    const std::optional<CifrasTirada> c = ComprobarCifras(e);
    if (!c)
        return {};
    // The run keeps a reference to e.etiquetas, so the caller's EntradaTirada must outlive it.
    TiradaEtiquetas t(s, e.etiquetas, c->fila, c->columna, c->columnas, c->filas);
    try {
        // There is no record behind a free label, hence the empty code and no fields; its text
        // travels in e.etiquetas.
        for (int i = 0; i < c->copias; ++i)
            t.colocar(QString());
    } catch (const std::exception& error) {
        return FalloTirada(&t, error, e.titulo);
    }
    return TerminarTirada(t, e);
}

ResultadoTirada imprime_registros(dao::Database& bd, SuperficieImpresion& s, const EntradaTirada& e)
{
    const std::optional<CifrasTirada> c = ComprobarCifras(e);
    if (!c)
        return {};
    const CursorEspera espera;
    const bool articulos = e.etiquetas.tabla == kTablaArticulosTirada;
    dao::Recordset rs;
    QString clave;
    try {
        const TablaClave tc = DefinicionConClave(bd, e.etiquetas.tabla);
        clave = tc.clave;
        // The two typed values are bound: as text for references, as numbers for codes.
        const QVariant desde = articulos ? QVariant(e.desde) : QVariant(ConvertirTextoALong(e.desde));
        const QVariant hasta = articulos ? QVariant(e.hasta) : QVariant(ConvertirTextoALong(e.hasta));
        // The names go into the text of the query and the range is bound to the two placeholders.
        // Both ends are included, and labels come out in key order.
        rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 >= ? AND %2 <= ? ORDER BY %2")
                                  .arg(EntreCorchetes(tc.tabla), EntreCorchetes(tc.clave)),
                              {desde, hasta});
    } catch (const std::exception& error) {
        return FalloTirada(nullptr, error, e.titulo);
    }
    TiradaEtiquetas t(s, e.etiquetas, c->fila, c->columna, c->columnas, c->filas);
    try {
        // Made once for the whole loop: it refers to rs itself, so after each MoveNext it reads
        // the new row.
        const CamposEtiqueta campos = CamposDeFila(rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codigo = FormatearValor(rs(clave));
            for (int i = 0; i < c->copias; ++i)
                t.colocar(codigo, campos);
        }
        rs.Close();
    } catch (const std::exception& error) {
        return FalloTirada(&t, error, e.titulo);
    }
    return TerminarTirada(t, e);
}

// The returned function holds a reference to the recordset, which must stay alive and in place
// while labels are drawn. A field the query lacks gives empty text instead of an error.
CamposEtiqueta CamposDeFila(const dao::Recordset& fila)
{
    // As LeerCampoTabla shows a field: FormatearValor without a kind.
    return [&fila](const QString& campo) { return fila.hasField(campo) ? FormatearValor(fila(campo)) : QString(); };
}

qint32 UnidadesLineaEtiquetas(const QVariant& cantidad)
{
    if (cantidad.isNull() || !cantidad.isValid())
        return 0;
    // Rounding before flooring keeps a tiny shortfall from costing a label: with 2 decimals 2.9999
    // becomes 3.00 and gives 3, while 2.75 gives 2.
    const double redondeada = Redondear(cantidad.toDouble(), NumDecimalesCantidades);
    const double entera = std::floor(redondeada);
    // The bounds are applied before the cast because converting a double outside the 32-bit range
    // is undefined. A quantity of -1.5 floors to -2 and gives 0.
    return entera < 0 ? 0 : entera > 2147483647.0 ? 2147483647 : qint32(entera);
}

ResultadoTirada etiquetas_documento(dao::Database& bd, SuperficieImpresion& s, const EntradaTirada& e,
                                    const std::function<bool()>& ceder)
{
    const std::optional<CifrasTirada> c = ComprobarCifras(e);
    if (!c)
        return {};
    const CursorEspera espera;
    dao::Recordset lineas;
    QString clave;
    try {
        clave = DefinicionConClave(bd, kTablaArticulosTirada).clave;
        // Just the table's name is used from this definition; the lines are selected and sorted by
        // the fixed columns Numero and Linea.
        const TablaClave tl = DefinicionConClave(bd, QStringLiteral("Lineas ") + e.NombreDocumento);
        lineas = bd.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE [Numero] = ? ORDER BY [Linea]").arg(EntreCorchetes(tl.tabla)),
                                  {QVariant(ConvertirTextoALong(e.NumeroDocumento))});
    } catch (const std::exception& error) {
        return FalloTirada(nullptr, error, e.titulo);
    }
    const QString consultaArticulo =
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %2").arg(EntreCorchetes(kTablaArticulosTirada), EntreCorchetes(clave));
    TiradaEtiquetas t(s, e.etiquetas, c->fila, c->columna, c->columnas, c->filas);
    try {
        for (; !lineas.Eof(); lineas.MoveNext()) {
            const qint32 unidades = UnidadesLineaEtiquetas(lineas(QStringLiteral("Cantidad")));
            // Looked up afresh for each line. A line whose article is not found yields no rows
            // here and so prints nothing, without stopping the run.
            dao::Recordset articulo = bd.OpenRecordset(consultaArticulo, {lineas(QStringLiteral("Articulo"))});
            const CamposEtiqueta campos = CamposDeFila(articulo);
            for (; !articulo.Eof(); articulo.MoveNext()) {
                const QString codigo = FormatearValor(articulo(clave));
                // A quantity of 3 with 2 copies gives 6 labels, the two copies of each unit side
                // by side.
                for (qint32 u = 0; u < unidades; ++u)
                    for (int i = 0; i < c->copias; ++i) {
                        t.colocar(codigo, campos);
                        // Asked after the label is placed, so a stop never cuts one in half. The
                        // empty result returned tells the caller that nothing was printed.
                        if (ceder && !ceder()) {
                            t.cancelar();
                            RestablecerPuntero();
                            return {};
                        }
                    }
            }
            articulo.Close();
            // Asked once more per line, so that lines giving no labels also let the window
            // respond.
            if (ceder && !ceder()) {
                t.cancelar();
                RestablecerPuntero();
                return {};
            }
        }
        lineas.Close();
    } catch (const std::exception& error) {
        return FalloTirada(&t, error, e.titulo);
    }
    return TerminarTirada(t, e);
}

} // namespace brv
