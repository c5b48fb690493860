#include "reports/HistoricoClientes.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "printing/ImportesLinea.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

namespace brv {

namespace {

const QString kSeparador = QStringLiteral(" - ");

// The customer's ticket lines with their article's family: the lines are
// joined to their headers, and to articles and families only where these
// are there, so that no line is left out.
const QString kSqlHistorico = QStringLiteral(
    "SELECT C.[Numero], C.[Fecha], F.[Nombre], L.[Descripcion], L.[Precio], L.[Cantidad], L.[Descuento], "
    "C.[Moneda] FROM (([Cabecera Tickets de Venta] AS C INNER JOIN [Lineas Tickets de Venta] AS L "
    "ON C.[Numero] = L.[Numero]) LEFT JOIN [Articulos] AS A ON L.[Articulo] = A.[Referencia]) "
    "LEFT JOIN [Familias] AS F ON A.[Familia] = F.[Codigo] WHERE C.[Cliente] = ? "
    "ORDER BY C.[Fecha] DESC, C.[Numero] DESC, L.[Linea]");

QString fila(const QString& fecha, const QString& familia, const QString& descripcion, const QString& precio)
{
    QString t;
    t.reserve(80);
    t += fecha.leftJustified(10, QLatin1Char(' '), true);
    t += kSeparador;
    t += familia.left(kAnchoFamiliaHistorico).leftJustified(kAnchoFamiliaHistorico);
    t += kSeparador;
    t += descripcion.right(kAnchoDescripcionHistorico).leftJustified(kAnchoDescripcionHistorico);
    t += kSeparador;
    t += precio.rightJustified(kAnchoPrecioHistorico);
    return t;
}

LineaTotales lineaTotales(double cantidad, double precio, double descuento)
{
    LineaTotales l;
    l.Cantidad = cantidad;
    l.Precio = precio;
    l.Descuento = descuento;
    return l;
}

} // namespace

HistoricoCliente LeerHistoricoCliente(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente)
{
    HistoricoCliente h;
    dao::Recordset rs = bd.OpenRecordset(kSqlHistorico, {cliente}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaHistorico l;
        l.numero = rs.entero(0);
        l.fecha = rs.fecha(1).date();
        l.familia = rs.texto(2);
        l.descripcion = rs.texto(3);
        l.precio = rs.doble(4);
        const int moneda = rs.entero(7);
        const ImportesLinea importes =
            CalcularImportesLinea(lineaTotales(rs.doble(5), l.precio, rs.doble(6)), ajustes.decimalesMoneda(moneda), ajustes);
        l.importe = ImporteAMonedaPrincipal(ajustes, importes.neto, moneda);
        h.suma += l.importe;
        h.lineas.push_back(std::move(l));
    }
    return h;
}

QString FilaHistorico(const LineaHistorico& linea)
{
    return fila(FormatearValor(linea.fecha), linea.familia, linea.descripcion,
                FormatearValor(linea.precio, MonedaPrincipal));
}

QString FilaResumenHistorico(const QDate& hoy, double suma)
{
    return fila(FormatearValor(hoy), QStringLiteral("Historico"), QStringLiteral("Resumen"),
                FormatearValor(suma, MonedaPrincipal));
}

// ------------------------------------------------------------------ list

void ModeloHistoricoClientes::Poner(HistoricoCliente historico, const QDate& hoy)
{
    beginResetModel();
    historico_ = std::move(historico);
    resumen_ = historico_.lineas.empty() ? QString() : FilaResumenHistorico(hoy, historico_.suma);
    endResetModel();
}

void ModeloHistoricoClientes::Vaciar() { Poner({}, QDate()); }

int ModeloHistoricoClientes::rowCount(const QModelIndex& padre) const
{
    if (padre.isValid() || historico_.lineas.empty())
        return 0;
    return int(historico_.lineas.size()) + 1;
}

QVariant ModeloHistoricoClientes::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    return Texto(indice.row());
}

QString ModeloHistoricoClientes::Texto(int fila) const
{
    const int n = int(historico_.lineas.size());
    if (fila < 0 || fila > n || n == 0)
        return QString();
    return fila == n ? resumen_ : FilaHistorico(historico_.lineas[size_t(fila)]);
}

std::optional<qint32> ModeloHistoricoClientes::NumeroTicket(int fila) const
{
    if (fila < 0 || fila >= int(historico_.lineas.size()))
        return std::nullopt;
    return historico_.lineas[size_t(fila)].numero;
}

// ------------------------------------------------------------------ detail

DetalleTicket LeerDetalleTicket(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero)
{
    DetalleTicket d;
    d.numero = QString::number(numero);
    const int tipoPrincipal = MonedaPrincipal;
    double entrega1 = 0, entrega2 = 0;
    {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Fecha], [FormaPago1], [Entrega1], [FormaPago2], [Entrega2] "
                           "FROM [Cabecera Tickets de Venta] WHERE [Numero] = ?"),
            {numero}, dao::dbOpenForwardOnly);
        if (rs.Eof()) {
            d.fecha = d.formaPago1 = d.formaPago2 = kNoExiste;
        } else {
            d.fecha = FormatearValor(rs.fecha(0).date());
            d.formaPago1 = rs.texto(1);
            entrega1 = rs.doble(2);
            d.formaPago2 = rs.texto(3);
            entrega2 = rs.doble(4);
        }
    }
    // The payments and the total as their labels show them; the change is
    // worked from those shown figures.
    const double mostrada1 = Redondear(entrega1, DecimalesDeTipo(tipoPrincipal));
    const double mostrada2 = entrega2 == 0 ? 0.0 : Redondear(entrega2, DecimalesDeTipo(2));
    d.entrega1 = FormatearValor(mostrada1, tipoPrincipal);
    d.entrega2 = entrega2 == 0 ? QString() : FormatearValor(mostrada2, 2);
    const double total = Redondear(ValorTotalDocumento(bd, ajustes, numero, kTicketsVenta, QString(),
                                                       QStringLiteral("Total")),
                                   DecimalesDeTipo(tipoPrincipal));
    d.total = FormatearValor(total, tipoPrincipal);
    const double cambio = Redondear(mostrada1 + mostrada2 - total, DecimalesDeTipo(2));
    if (cambio != 0)
        d.cambio = FormatearValor(cambio, 2);

    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Articulo], [Descripcion], [Cantidad], [Precio], "
                                                        "[Descuento] FROM [Lineas Tickets de Venta] "
                                                        "WHERE [Numero] = ? ORDER BY [Linea]"),
                                         {numero}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const double cantidad = rs.doble(2);
        const double precio = rs.doble(3);
        const ImportesLinea importes =
            CalcularImportesLinea(lineaTotales(cantidad, precio, rs.doble(4)), DecimalesDeTipo(2), ajustes);
        d.lineas.push_back({rs.texto(0), rs.texto(1), FormatearValor(cantidad, 2), FormatearValor(precio, 2),
                            FormatearValor(importes.bruto, 2)});
    }
    return d;
}

} // namespace brv
