/*
 * Stores and deletes whole documents, with the stock and the kind's hooks moving along with them.
 * A save checks kind, figures and texts first; then, in one transaction, it writes the header,
 * gives back the stock of the stored lines, replaces them, takes the stock of the new ones and
 * runs the remaining hooks. A deletion takes its snapshot and gives the stock back while the rows
 * are still there. In both, the stored lines have to be read before they go, because the stock to
 * return is worked out from them.
 */
#include "ui/EscrituraDocumento.h"

#include "core/ModNumeracion.h"
#include "core/ModStock.h"
#include "core/LimitesValores.h"
#include "core/modFormatos.h"
#include "printing/CifrasDocumento.h"
#include "printing/modConversion.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

#include <QStringList>

namespace brv {
namespace {

using MovimientoLinea = LineaEscrita;

// Anything other than "menos" turns into "menos", the empty text included, so callers ask whether
// the kind moves stock before calling.
QString Contraria(const QString& direccion)
{
    return direccion == QLatin1String("menos") ? QStringLiteral("mas") : QStringLiteral("menos");
}

// A column the row lacks gives an invalid QVariant, which reads as an empty text or as 0: a line
// without Cantidad moves nothing.
QVariant ValorDe(const ValoresFila& fila, const QString& columna)
{
    for (const auto& [c, v] : fila)
        if (c == columna)
            return v;
    return {};
}

// The stored lines of the document, read whole before anything is written.
std::vector<MovimientoLinea> LineasGuardadas(dao::Database& bd, const QString& tabla, qint32 numero, int decimales)
{
    std::vector<MovimientoLinea> r;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Articulo], [Cantidad], [Talla], [Color], [Precio], [Descuento] FROM [")
                                             + tabla + QStringLiteral("] WHERE [Numero]=? ORDER BY [Linea]"),
                                         {numero}, dao::dbOpenForwardOnly);
    // The indexes follow the order of the SELECT list, so the two change together. The quantity is
    // rounded as it is for new lines, so what goes back equals what was taken: with two decimals,
    // 2.346 moves 2.35 both ways.
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.value(0).toString(), Redondear(rs.value(1).toDouble(), decimales), rs.value(2).toString(),
                     rs.value(3).toString(), rs.value(4).toDouble(), rs.value(5).toDouble()});
    rs.Close();
    return r;
}

// Two lines of one article make two movements. The quantity keeps its sign; the direction travels
// apart from it.
void Mover(StockLineasDocumento& stock, const std::vector<MovimientoLinea>& lineas, const QString& direccion)
{
    for (const MovimientoLinea& l : lineas)
        stock.Mover(l.articulo, l.cantidad, l.talla, l.color, direccion);
}

bool ExisteDocumento(dao::Database& bd, const QString& tabla, qint32 numero)
{
    // The answer is PrimeraFila's own result, so the row callback has nothing to do.
    return bd.PrimeraFila(QStringLiteral("SELECT [Numero] FROM [") + tabla + QStringLiteral("] WHERE [Numero]=?"),
                          {numero}, [](const dao::FilaLeida&) {});
}

// The public functions call this before they ask for a table name, since a table name cannot be
// bound as a parameter and is joined into the statement as text.
void ComprobarClase(const QString& clase)
{
    // The kind names the tables written: only a known kind reaches the SQL text.
    if (!BuscarClaseDocumento(clase))
        throw dao::ErrorDao(dao::errTablaNoEncontrada,
                            QStringLiteral("No se reconoce la clase de documento '%1'").arg(clase));
}

// The value a row gives a column; nothing when the row does not hold it.
ValorColumnaCifras ValoresFilaCifras(const ValoresFila& fila)
{
    // The row is held by reference, so the returned function must not outlive it. A column that is
    // absent gives nullopt, which differs from a column present with a null value.
    return [&fila](const QString& columna) -> std::optional<QVariant> {
        for (const auto& [c, v] : fila)
            if (c == columna)
                return v;
        return std::nullopt;
    };
}

// Every figure of the header and of each line within the program's bounds,
// before anything is written.
void ComprobarCifrasDocumento(const DocumentoAEscribir& d)
{
    if (const std::optional<QString> m = MotivoCifrasCabecera(ValoresFilaCifras(d.cabecera)))
        throw DatoNoValido(*m);
    for (size_t i = 0; i < d.lineas.size(); ++i)
        if (const std::optional<QString> m = MotivoCifrasLinea(ValoresFilaCifras(d.lineas[i]), int(i + 1)))
            throw DatoNoValido(*m);
}

// Every text of a row that may be stored in its column (a memo keeps its
// tabs and line breaks), named by its column; a line's description as such.
void ComprobarTextosFila(const dao::TableDef& tabla, const ValoresFila& fila, int linea)
{
    for (const auto& [columna, valor] : fila) {
        if (valor.typeId() != QMetaType::QString)
            continue;
        // The column's kind is looked up only for a text that holds a tab,
        // a line break or worse.
        const QString texto = valor.toString();
        if (TextoValido(texto))
            continue;
        // A column the table definition does not know is held to the strict rule, as if it were
        // not a memo.
        const dao::Field* f = tabla.campo(columna);
        const bool memo = f && f->Type == dao::dbMemo;
        if (TextoValido(texto, memo))
            continue;
        // `linea` is 0 for the header, where a column named Descripcion is reported like any other
        // field.
        const QString campo = linea != 0 && columna == QLatin1String("Descripcion")
                                  ? QStringLiteral("La descripción")
                                  : QStringLiteral("El campo «%1»").arg(columna);
        throw DatoNoValido(TextoConCaracterNoValido(campo, linea));
    }
}

void ComprobarTextosDocumento(dao::Database& bd, const DocumentoAEscribir& d)
{
    ComprobarTextosFila(*bd.Definicion(CabeceraDocumento(d.clase)), d.cabecera, 0);
    // Kept in a variable because it serves every line; the header's definition above need only
    // last for its one call.
    const std::shared_ptr<const dao::TableDef> lineas = bd.Definicion(LineaDocumento(d.clase));
    for (size_t i = 0; i < d.lineas.size(); ++i)
        ComprobarTextosFila(*lineas, d.lineas[i], int(i + 1));
}

// An invoiced delivery note is refused, with the message of the action.
void ComprobarAlbaranFacturado(dao::Database& bd, const QString& clase, qint32 numero, AccionEscritura accion,
                               const OpcionesEscrituraDocumento& op)
{
    if (!op.albaranFacturable || accion == AccionEscritura::Creada)
        return;
    // An empty reason means the note may be written. A box not given counts as ticked, so the
    // stored mark then has its say.
    const QString motivo = MotivoAlbaranFacturado(
        bd, clase, numero, op.casillaFacturado.value_or(true),
        accion == AccionEscritura::Eliminada ? op.rechazoEliminar : op.rechazoModificar);
    if (!motivo.isEmpty())
        throw EscrituraRechazada(motivo);
}

// Carries 3021 instead of the class's default 3022, so a caller can tell a vanished document from
// a number already taken.
EscrituraRechazada DocumentoDesaparecido()
{
    return EscrituraRechazada(QStringLiteral("El documento ya no existe: otro puesto lo ha eliminado."), 3021);
}

} // namespace

// Looks at texts alone; the figures of the header are not checked here.
void ComprobarTextosCabecera(dao::Database& bd, const QString& clase, const ValoresFila& cabecera)
{
    ComprobarClase(clase);
    ComprobarTextosFila(*bd.Definicion(CabeceraDocumento(clase)), cabecera, 0);
}

qint32 EscribirDocumentoEnBase(dao::Database& bd, const DocumentoAEscribir& d, const OpcionesEscrituraDocumento& op)
{
    ComprobarClase(d.clase);
    // These checks look at the values handed in and at table definitions, not at stored rows, so
    // they can run before the transaction opens.
    ComprobarCifrasDocumento(d);
    ComprobarTextosDocumento(bd, d);
    const QString cabecera = CabeceraDocumento(d.clase);
    const QString lineas = LineaDocumento(d.clase);
    const AccionEscritura accion = d.nuevo ? AccionEscritura::Creada : AccionEscritura::Modificacion;
    return bd.Transaccion([&]() -> qint32 {
        if (!d.nuevo)
            ComprobarAlbaranFacturado(bd, d.clase, d.numero, accion, op);
        // For a new document this is the number as handed in, which may differ from the one it
        // ends up with; the hooks further down receive the final `numero`.
        if (op.comprobar)
            op.comprobar(bd, d.numero, accion);

        // The number and the header.
        qint32 numero = d.numero;
        if (d.nuevo) {
            const auto rellenar = [&d](dao::Recordset& rs) {
                for (const auto& [columna, valor] : d.cabecera)
                    rs.setValue(columna, valor);
            };
            // Three ways to number a new document, the free number winning if both flags are set.
            // For a proposed number the division leaves the series: 300045 / 100000 is 3, and the
            // counter is chosen anew within it. A typed number is kept as it is.
            const QString guardado =
                d.numeroLibre       ? TomarNumeroDocumento(bd, cabecera, rellenar)
                : d.numeroPropuesto ? TomarNumeroSerie(bd, cabecera, d.numero / 100000, rellenar)
                                    : TomarNumeroYGuardar(
                          bd, cabecera,
                          [&] {
                              // Asked inside the callback that supplies the number, so a typed
                              // number already in use ends the save instead of being swapped for
                              // another.
                              if (ExisteDocumento(bd, cabecera, d.numero))
                                  throw NumeroDocumentoOcupado();
                              return QString::number(d.numero);
                          },
                          rellenar);
            numero = guardado.toInt();
        } else {
            QStringList columnas;
            QVariantList valores;
            for (const auto& [columna, valor] : d.cabecera) {
                columnas << QLatin1Char('[') + columna + QStringLiteral("]=?");
                valores << valor;
            }
            // The number goes last because its placeholder is in the WHERE, after those of the
            // SET; the values must keep the order of the question marks.
            valores << numero;
            // No row updated means the header is gone. Going on would write lines and move stock
            // for a document without a header.
            if (!columnas.isEmpty()
                && bd.Execute(QStringLiteral("UPDATE [") + cabecera + QStringLiteral("] SET ")
                                  + columnas.join(QStringLiteral(", ")) + QStringLiteral(" WHERE [Numero]=?"),
                              valores)
                       == 0)
                throw DocumentoDesaparecido();
            // With no columns there is no UPDATE whose count could tell, so the header is looked
            // for directly.
            if (columnas.isEmpty() && !ExisteDocumento(bd, cabecera, numero))
                throw DocumentoDesaparecido();
        }

        // The stock the stored lines took goes back before they are replaced
        // (lines left under a new number without their header too).
        std::optional<StockLineasDocumento> stock;
        if (!op.stock.isEmpty()) {
            stock.emplace(bd);
            const std::vector<MovimientoLinea> guardadas = LineasGuardadas(bd, lineas, numero, op.decimalesCantidad);
            // Giving back everything and taking it anew avoids comparing old and new lines: a
            // sales line changed from 5 to 3 returns 5, then takes 3, a net return of 2.
            Mover(*stock, guardadas, Contraria(op.stock));
            if (op.precios && !guardadas.empty())
                op.precios(bd, numero, guardadas, true);
        }

        std::vector<ValoresFila> filas;
        filas.reserve(d.lineas.size());
        std::vector<MovimientoLinea> nuevas;
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            ValoresFila f = d.lineas[i];
            // Added to a copy, so the caller's document is left unchanged. Numbering follows the
            // position in the list, without gaps.
            f.prepend({QStringLiteral("Linea"), qint32(i + 1)});
            filas.push_back(std::move(f));
            if (!op.stock.isEmpty())
                nuevas.push_back({ValorDe(d.lineas[i], QStringLiteral("Articulo")).toString(),
                                  Redondear(ValorDe(d.lineas[i], QStringLiteral("Cantidad")).toDouble(),
                                            op.decimalesCantidad),
                                  ValorDe(d.lineas[i], QStringLiteral("Talla")).toString(),
                                  ValorDe(d.lineas[i], QStringLiteral("Color")).toString(),
                                  ValorDe(d.lineas[i], QStringLiteral("Precio")).toDouble(),
                                  ValorDe(d.lineas[i], QStringLiteral("Descuento")).toDouble()});
        }
        // From here on the old lines can no longer be read; `guardadas` had to be filled before.
        ReemplazarFilasHijas(bd, lineas, {{QStringLiteral("Numero"), numero}}, filas);
        if (stock) {
            Mover(*stock, nuevas, op.stock);
            // Runs even when no new lines remain, unlike the call for the withdrawn lines, which
            // needs at least one.
            if (op.precios)
                op.precios(bd, numero, nuevas, false);
        }

        if (op.ademas)
            op.ademas(bd, numero, accion);
        // Comes after `ademas`, so the snapshot can find the further rows already written as well
        // as the header and lines.
        if (op.instantanea)
            op.instantanea(bd, numero, accion);
        return numero;
    });
}

void EliminarDocumentoDeBase(dao::Database& bd, const QString& clase, qint32 numero,
                             const OpcionesEscrituraDocumento& op)
{
    ComprobarClase(clase);
    const QString cabecera = CabeceraDocumento(clase);
    const QString lineas = LineaDocumento(clase);
    bd.Transaccion([&] {
        ComprobarAlbaranFacturado(bd, clase, numero, AccionEscritura::Eliminada, op);
        if (op.comprobar)
            op.comprobar(bd, numero, AccionEscritura::Eliminada);
        // Without this test the DELETE statements would match nothing and the deletion would seem
        // to have worked.
        if (!ExisteDocumento(bd, cabecera, numero))
            throw DocumentoDesaparecido();
        // The snapshot copies the document before any of it goes.
        if (op.instantanea)
            op.instantanea(bd, numero, AccionEscritura::Eliminada);
        if (!op.stock.isEmpty()) {
            StockLineasDocumento stock(bd);
            const std::vector<MovimientoLinea> guardadas = LineasGuardadas(bd, lineas, numero, op.decimalesCantidad);
            Mover(stock, guardadas, Contraria(op.stock));
            if (op.precios && !guardadas.empty())
                op.precios(bd, numero, guardadas, true);
        }
        // Unlike on a save, the lines are handled after this hook, so it can still read both them
        // and the header.
        if (op.ademas)
            op.ademas(bd, numero, AccionEscritura::Eliminada);
        // Lines go before the header, so at no step is a line left without its document.
        bd.Execute(QStringLiteral("DELETE * FROM [") + lineas + QStringLiteral("] WHERE [Numero]=?"), {numero});
        OlvidarConversion(bd, clase, numero);
        bd.Execute(QStringLiteral("DELETE * FROM [") + cabecera + QStringLiteral("] WHERE [Numero]=?"), {numero});
    });
}

} // namespace brv
