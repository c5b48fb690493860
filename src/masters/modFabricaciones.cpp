/*
 * Records manufacturings and keeps article stocks in step with them. AnotarFabricacion and
 * BorrarFabricacion open the transaction, and both call DeshacerFabricacion before they touch the
 * record. MoverFabricacion then moves the stock through actualiza_stock_fabricacion and stores the
 * component quantities taken, which a later DeshacerFabricacion reads to reverse the move. Stock
 * is written only by SumarStockArticulo, which throws when it cannot find or update the article,
 * so that the surrounding transaction drops the whole operation.
 */
#include "masters/modFabricaciones.h"

#include "core/modFormatos.h"
#include "masters/modArticulosCompuestos.h"

#include <QDateTime>

namespace brv {

namespace {

// The article as the moves see it: present, composite, and its "reference - description".
struct ArticuloFabricado {
    // Stays false in the empty value returned for a reference without a row; callers test it
    // before the other fields.
    bool existe = false;
    bool compuesto = false;
    QString descripcion;
};

ArticuloFabricado LeerArticuloFabricado(dao::Database& bd, const QString& referencia)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT M.[Referencia], M.[Descripcion], M.[Compuesto] FROM [Articulos] AS M "
                       "WHERE M.[Referencia]=?"),
        {referencia}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return {};
    return {true, rs.value(2).toBool(), rs.value(0).toString() + QStringLiteral(" - ") + rs.value(1).toString()};
}

bool ExisteArticuloFabricado(dao::Database& bd, const QString& referencia)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT M.[Referencia] FROM [Articulos] AS M WHERE M.[Referencia]=?"),
                                         {referencia}, dao::dbOpenSnapshot);
    return !rs.Eof();
}

// The sign a forward quantity takes on the composite for the operation.
double SignoOperacion(OperacionStock o) { return o == OperacionStock::Mas ? 1.0 : -1.0; }

} // namespace

// The match is exact and case-sensitive, so "Mas" gives no operation.
std::optional<OperacionStock> OperacionDeTexto(const QString& texto)
{
    if (texto == QLatin1String("mas"))
        return OperacionStock::Mas;
    if (texto == QLatin1String("menos"))
        return OperacionStock::Menos;
    return std::nullopt;
}

// Reads the stock, adds the change and writes the sum, so repeated calls for one article build on
// each other. An empty stock with a change of -3 becomes -3; nothing stops a stock from going
// below zero.
void SumarStockArticulo(dao::Database& bd, const QString& referencia, double cambio)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT M.[Stock] FROM [Articulos] AS M WHERE M.[Referencia]=?"),
                                         {referencia}, dao::dbOpenSnapshot);
    if (rs.Eof())
        throw dao::ErrorDao(dao::errNoHayRegistroActual,
                            QStringLiteral("No se puede leer el stock del artículo %1").arg(referencia));
    // An empty stock is no stock yet.
    const double stock = rs.value(0).isNull() ? 0.0 : rs.value(0).toDouble();
    rs.Close();
    // Anything but exactly one updated row is an error. Throwing, rather than returning, keeps a
    // caller from going on with half of a move done.
    if (bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=? WHERE [Referencia]=?"), {stock + cambio, referencia})
        != 1)
        throw dao::ErrorDao(dao::errNoHayRegistroActual,
                            QStringLiteral("No se puede escribir el stock del artículo %1").arg(referencia));
}

// Here `operacion` is the direction of the components themselves: Mas adds to their stock and
// Menos takes from it. The answer has the opposite sign, as a quantity taken. With 5 units and a
// line of 2 per unit, Menos changes the component's stock by -10 and reports +10.
std::vector<ComponenteMovido> actualiza_stock_componentes(dao::Database& bd, const QString& referencia,
                                                          double cantidad, OperacionStock operacion)
{
    std::vector<ComponenteMovido> movidos;
    for (const LineaCompuestoGuardada& l : LeerLineasCompuesto(bd, referencia)) {
        const QString& componente = l.datos.referencia;
        // This check comes first because SumarStockArticulo would throw for a missing article. A
        // skipped line is also left out of the answer, so it is never given back later.
        if (componente.isEmpty() || !ExisteArticuloFabricado(bd, componente))
            continue;
        const double tomado = cantidad * l.datos.cantidad;
        // A forward move of the composite takes its components.
        SumarStockArticulo(bd, componente, operacion == OperacionStock::Mas ? tomado : -tomado);
        movidos.push_back({l.linea, componente, operacion == OperacionStock::Mas ? -tomado : tomado});
    }
    return movidos;
}

MovimientoFabricacion actualiza_stock_fabricacion(dao::Database& bd, OperacionStock operacion,
                                                  const QString& referencia, double cantidad)
{
    MovimientoFabricacion m;
    m.referencia = referencia;
    const ArticuloFabricado a = LeerArticuloFabricado(bd, referencia);
    // The result is still SinArticulo, its default, and only the reference is filled in.
    if (!a.existe)
        return m;
    m.descripcion = a.descripcion;
    // The description is already set at this point because MensajeMovimiento names the article in
    // this case.
    if (!a.compuesto) {
        m.resultado = MovimientoFabricacion::Resultado::NoCompuesto;
        return m;
    }
    // The sign applies to the composite, while the components get the reverse operation. Mas with
    // 5 units and a line of 2 puts +5 on the composite and -10 on the component; Menos gives -5
    // and +10.
    const double signo = SignoOperacion(operacion);
    // The components move the other way of the composite.
    m.componentes = actualiza_stock_componentes(
        bd, referencia, cantidad, operacion == OperacionStock::Mas ? OperacionStock::Menos : OperacionStock::Mas);
    SumarStockArticulo(bd, referencia, signo * cantidad);
    m.resultado = MovimientoFabricacion::Resultado::Movido;
    m.cantidad = signo * cantidad;
    return m;
}

QString MensajeMovimiento(const MovimientoFabricacion& m)
{
    switch (m.resultado) {
    case MovimientoFabricacion::Resultado::Movido: return QStringLiteral("Proceso realizado correctamente.");
    case MovimientoFabricacion::Resultado::NoCompuesto:
        return QStringLiteral("El artículo ") + m.descripcion + QStringLiteral("\nno es compuesto.");
    case MovimientoFabricacion::Resultado::SinArticulo: break;
    }
    return QString();
}

// The row of `numero` must already exist, as the mark is written with an UPDATE. That check comes
// after the stocks have changed, so the caller's transaction is what takes them back if it throws.
MovimientoFabricacion MoverFabricacion(dao::Database& bd, qint32 numero, const QString& referencia, double cantidad)
{
    const MovimientoFabricacion m = actualiza_stock_fabricacion(bd, OperacionStock::Mas, referencia, cantidad);
    // For a missing or non-composite article the mark is stored as false, not null, which tells
    // DeshacerFabricacion that there is nothing to give back.
    const bool movido = m.resultado == MovimientoFabricacion::Resultado::Movido;
    // The quantity kept is the one moved, to the last digit.
    if (bd.Execute(QStringLiteral("UPDATE [%1] SET [Stock Movido]=?, [Cantidad]=? WHERE [Numero Fabricacion]=?")
                       .arg(kTablaFabricaciones),
                   {movido, cantidad, numero})
        != 1)
        throw dao::ErrorDao(dao::errNoHayRegistroActual,
                            QStringLiteral("No se encuentra la fabricación nº %1").arg(numero));
    // The component lines as taken, to give back exactly that later.
    for (const ComponenteMovido& c : m.componentes)
        bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero Fabricacion], [Linea], [Referencia], [Cantidad]) "
                                  "VALUES (?, ?, ?, ?)")
                       .arg(kTablaComponentesFabricaciones),
                   {numero, c.linea, c.referencia, c.cantidad});
    return m;
}

// The mark of moved stock has three states: null for a record without a kept move, false for
// nothing to give back, and true for a move whose component lines are stored.
void DeshacerFabricacion(dao::Database& bd, qint32 numero)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT M.[Articulo], M.[Cantidad], M.[Stock Movido] FROM [%1] AS M WHERE M.[Numero Fabricacion]=?")
            .arg(kTablaFabricaciones),
        {numero}, dao::dbOpenSnapshot);
    // A number not stored yet ends here, so AnotarFabricacion can call this for new and existing
    // records alike.
    if (rs.Eof())
        return;
    const QString articulo = rs.value(0).toString();
    const double cantidad = rs.value(1).isNull() ? 0.0 : rs.value(1).toDouble();
    const QVariant movido = rs.value(2);
    rs.Close();
    // The mark stays null on this path; afterwards AnotarFabricacion sets it through
    // MoverFabricacion, and BorrarFabricacion deletes the row.
    if (movido.isNull()) {
        // Stored before its move was kept: the composite's lines of today.
        actualiza_stock_fabricacion(bd, OperacionStock::Menos, articulo, cantidad);
        return;
    }
    if (!movido.toBool())
        return;
    // The lines are copied and the recordset closed before any stock is written, so no read stays
    // open during the updates.
    std::vector<ComponenteMovido> tomados;
    dao::Recordset lineas = bd.OpenRecordset(
        QStringLiteral("SELECT M.[Linea], M.[Referencia], M.[Cantidad] FROM [%1] AS M WHERE M.[Numero Fabricacion]=? "
                       "ORDER BY M.[Linea]")
            .arg(kTablaComponentesFabricaciones),
        {numero}, dao::dbOpenSnapshot);
    for (; !lineas.Eof(); lineas.MoveNext())
        tomados.push_back({lineas.value(0).toInt(), lineas.value(1).toString(), lineas.value(2).toDouble()});
    lineas.Close();
    // The stored quantities are positive for stock taken, so adding them returns it: a line of 10
    // gives +10 to the component, and the composite then loses the 5 made. A component whose
    // article no longer exists throws and stops the whole operation.
    for (const ComponenteMovido& c : tomados)
        SumarStockArticulo(bd, c.referencia, c.cantidad);
    SumarStockArticulo(bd, articulo, -cantidad);
    // Without this the next MoverFabricacion would add its lines beside the old ones, and a later
    // undo would give back both sets.
    bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Numero Fabricacion]=?").arg(kTablaComponentesFabricaciones),
               {numero});
    // With the mark at false, a second call for the same number changes nothing.
    bd.Execute(QStringLiteral("UPDATE [%1] SET [Stock Movido]=? WHERE [Numero Fabricacion]=?").arg(kTablaFabricaciones),
               {false, numero});
}

MovimientoFabricacion AnotarFabricacion(dao::Database& bd, const Fabricacion& f)
{
    return bd.Transaccion([&] {
        // The undo must run before the UPDATE, which overwrites the article and quantity it needs.
        // Changing 5 units to 3, with a line of 2 per unit, first moves the composite by -5 and
        // the component by +10, then by +3 and -6: in all -2 and +4.
        DeshacerFabricacion(bd, f.numero);
        // One list serves both statements, so the INSERT names its columns in the UPDATE's order,
        // with the number last.
        const QVariantList valores{QDateTime(f.fecha, QTime(0, 0)), f.articulo, f.cantidad, f.observaciones, f.numero};
        // No row updated means the number is new, and only then is the record inserted.
        if (bd.Execute(QStringLiteral("UPDATE [%1] SET [Fecha]=?, [Articulo]=?, [Cantidad]=?, [Observaciones]=? "
                                      "WHERE [Numero Fabricacion]=?")
                           .arg(kTablaFabricaciones),
                       valores)
            == 0)
            bd.Execute(QStringLiteral("INSERT INTO [%1] ([Fecha], [Articulo], [Cantidad], [Observaciones], "
                                      "[Numero Fabricacion]) VALUES (?, ?, ?, ?, ?)")
                           .arg(kTablaFabricaciones),
                       valores);
        // The move comes last because it needs the row just written. Its result passes through the
        // transaction to the caller.
        return MoverFabricacion(bd, f.numero, f.articulo, f.cantidad);
    });
}

void BorrarFabricacion(dao::Database& bd, qint32 numero)
{
    bd.Transaccion([&] {
        // DeshacerFabricacion reads the record and its mark; with the row deleted first it would
        // find nothing and the stocks would keep the move.
        DeshacerFabricacion(bd, numero);
        bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Numero Fabricacion]=?").arg(kTablaFabricaciones), {numero});
    });
}

} // namespace brv
