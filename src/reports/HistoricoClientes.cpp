#include "reports/HistoricoClientes.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "printing/ImportesLinea.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "core/modErrores.h"
#include "schema/ClasesDocumento.h"

#include <QHash>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

const QString kSeparador = QStringLiteral(" - ");

// The customer's tickets in the list's order with their line counts, from
// the customer's index and the lines' key alone.
const QString kSqlTickets = QStringLiteral(
    "SELECT C.[Numero], (SELECT Count(*) FROM [Lineas Tickets de Venta] AS L WHERE L.[Numero] = C.[Numero]) "
    "FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente] = ? ORDER BY C.[Fecha] DESC, C.[Numero] DESC");

// Some of the customer's tickets, to tell a customer with many.
const QString kSqlAlgunos = QStringLiteral(
    "SELECT C.[Numero] FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente] = ? LIMIT %1");

// A stretch of the customer's tickets, in number order from the one after
// the last read, with their dates and line counts.
const QString kSqlTramo = QStringLiteral(
    "SELECT C.[Numero], C.[Fecha], (SELECT Count(*) FROM [Lineas Tickets de Venta] AS L WHERE L.[Numero] = C.[Numero]) "
    "FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente] = ? AND C.[Numero] > ? ORDER BY C.[Numero] LIMIT %1");

// The newest tickets of a customer with many: the newest tickets of all are
// walked back by date until the customer's come (the date index's order is
// the list's), rather than every ticket of the customer sorted for a
// screenful.
const QString kSqlUltimosTickets = QStringLiteral(
    "SELECT C.[Numero] FROM [Cabecera Tickets de Venta] AS C WHERE +C.[Cliente] = ? "
    "ORDER BY C.[Fecha] DESC, C.[Numero] DESC LIMIT %1");

// The lines of some tickets with their dates and their article's family: the
// lines are joined to their headers, and to articles and families only where
// these are there, so that no line is left out.
const QString kSqlLineas = QStringLiteral(
    "SELECT L.[Numero], L.[Linea], C.[Fecha], F.[Nombre], L.[Descripcion], L.[Precio] "
    "FROM (([Lineas Tickets de Venta] AS L INNER JOIN [Cabecera Tickets de Venta] AS C ON C.[Numero] = L.[Numero]) "
    "LEFT JOIN [Articulos] AS A ON L.[Articulo] = A.[Referencia]) LEFT JOIN [Familias] AS F ON A.[Familia] = F.[Codigo] "
    "WHERE L.[Numero] IN (%1) ORDER BY L.[Numero], L.[Linea]");

// What the totals engine needs of each line of the customer's tickets: the
// ticket's currency and the line's figures, all in the customer's index and
// the lines' totals index.
const QString kSqlImportes = QStringLiteral(
    "SELECT C.[Moneda], L.[Cantidad], L.[Precio], L.[Descuento] FROM [Cabecera Tickets de Venta] AS C "
    "INNER JOIN [Lineas Tickets de Venta] AS L ON C.[Numero] = L.[Numero] WHERE C.[Cliente] = ? AND C.[Numero] <= ?");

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

// A sum that does not depend on the order of what it adds (compensated):
// the lines come in the index's order, not the list's.
class SumaExacta {
public:
    void anadir(double x)
    {
        const double t = suma_ + x;
        compensacion_ += std::abs(suma_) >= std::abs(x) ? (suma_ - t) + x : (x - t) + suma_;
        suma_ = t;
    }
    double valor() const { return suma_ + compensacion_; }

private:
    double suma_ = 0, compensacion_ = 0;
};

// A line of a read whose ticket number is column `numero` and whose date,
// family, description and price follow from column `fecha` on.
LineaHistorico lineaLeida(const dao::FilaLeida& f, int numero, int fecha)
{
    LineaHistorico l;
    l.numero = qint32(f.doble(numero));
    l.fecha = f.value(fecha).toDate();
    l.familia = f.texto(fecha + 1);
    l.descripcion = f.texto(fecha + 2);
    l.precio = f.doble(fecha + 3);
    return l;
}

// The list's order of two tickets: the later date first, then the higher number.
bool antesEnLaLista(const QVariant& fechaA, qint32 numeroA, const QVariant& fechaB, qint32 numeroB)
{
    const QDateTime a = fechaA.toDateTime(), b = fechaB.toDateTime();
    if (a != b)
        return a > b;
    return numeroA > numeroB;
}

} // namespace

std::vector<TicketHistorico> LeerTicketsHistorico(dao::Database& bd, qint32 cliente)
{
    std::vector<TicketHistorico> r;
    bd.CadaFila(kSqlTickets, {cliente}, [&](const dao::FilaLeida& f) {
        const int lineas = int(f.doble(1));
        if (lineas > 0)
            r.push_back({qint32(f.doble(0)), lineas});
    });
    return r;
}

std::vector<LineaHistorico> LeerLineasHistorico(dao::Database& bd, const std::vector<qint32>& numeros)
{
    std::vector<LineaHistorico> r;
    if (numeros.empty())
        return r;
    QString marcas;
    QVariantList parametros;
    for (qint32 n : numeros) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        parametros << n;
    }
    // Read in key order, laid out in the order asked for.
    std::vector<std::vector<LineaHistorico>> deTicket(numeros.size());
    QHash<qint32, size_t> posicion;
    for (size_t i = 0; i < numeros.size(); ++i)
        posicion.insert(numeros[i], i);
    bd.CadaFila(kSqlLineas.arg(marcas), parametros, [&](const dao::FilaLeida& f) {
        LineaHistorico l = lineaLeida(f, 0, 2);
        deTicket[posicion.value(l.numero)].push_back(std::move(l));
    });
    for (std::vector<LineaHistorico>& ls : deTicket)
        std::move(ls.begin(), ls.end(), std::back_inserter(r));
    return r;
}

double SumaHistoricoCliente(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente, qint32 hastaNumero)
{
    SumaExacta suma;
    bd.CadaFila(kSqlImportes, {cliente, hastaNumero}, [&](const dao::FilaLeida& f) {
        const int moneda = int(f.doble(0));
        const ImportesLinea importes = CalcularImportesLinea(lineaTotales(f.doble(1), f.doble(2), f.doble(3)),
                                                             ajustes.decimalesMoneda(moneda), ajustes);
        suma.anadir(ImporteAMonedaPrincipal(ajustes, importes.neto, moneda));
    });
    return suma.valor();
}

QString FilaLineaHistorico(const LineaHistorico& linea)
{
    return fila(FormatearValor(linea.fecha), linea.familia, linea.descripcion,
                FormatearValor(linea.precio, MonedaPrincipal));
}

QString FilaResumenHistorico(const QDate& hoy, std::optional<double> suma)
{
    return fila(FormatearValor(hoy), QStringLiteral("Historico"), QStringLiteral("Resumen"),
                suma ? FormatearValor(*suma, MonedaPrincipal) : QString());
}

// ------------------------------------------------------------------ list

void ModeloHistoricoClientes::Cargar(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente,
                                     const QDate& hoy)
{
    Vaciar();
    int algunos = 0;
    bd.CadaFila(kSqlAlgunos.arg(muchos_), {cliente}, [&](const dao::FilaLeida&) { ++algunos; });
    const bool pocos = algunos < muchos_;
    std::vector<TicketHistorico> tickets;
    std::vector<LineaHistorico> primeras;
    if (pocos) {
        tickets = LeerTicketsHistorico(bd, cliente);
    } else {
        // Many: the first block now, the count of the tickets a stretch at a time.
        std::vector<qint32> ultimos;
        bd.CadaFila(kSqlUltimosTickets.arg(kFilasBloqueHistorico), {cliente},
                    [&](const dao::FilaLeida& f) { ultimos.push_back(qint32(f.doble(0))); });
        primeras = LeerLineasHistorico(bd, ultimos);
        if (primeras.size() > size_t(kFilasBloqueHistorico))
            primeras.resize(size_t(kFilasBloqueHistorico));
    }
    beginResetModel();
    bd_ = bd;
    ajustes_ = ajustes;
    cliente_ = cliente;
    hoy_ = hoy;
    if (pocos)
        ponerTickets(std::move(tickets));
    else
        primeras_ = std::move(primeras);
    endResetModel();
    if (!pocos)
        programarTramo();
}

void ModeloHistoricoClientes::ponerTickets(std::vector<TicketHistorico> tickets)
{
    tickets_ = std::move(tickets);
    primeraFila_.resize(tickets_.size());
    lineas_ = 0;
    ultimoNumero_ = 0;
    for (size_t t = 0; t < tickets_.size(); ++t) {
        primeraFila_[t] = lineas_;
        lineas_ += tickets_[t].lineas;
        ultimoNumero_ = std::max(ultimoNumero_, tickets_[t].numero);
    }
    bloques_.assign(size_t((lineas_ + kFilasBloqueHistorico - 1) / kFilasBloqueHistorico), {});
    primeras_.clear();
    leidos_.clear();
    completo_ = true;
}

void ModeloHistoricoClientes::FijarTramos(int muchos, int tramo)
{
    muchos_ = std::max(1, muchos);
    tramo_ = std::max(1, tramo);
}

void ModeloHistoricoClientes::programarTramo()
{
    // Each stretch waits for what the window has to do first (a paint, a click).
    QTimer::singleShot(0, this, [this, g = generacion_] {
        if (g != generacion_ || completo_ || !bd_.isOpen())
            return;
        try {
            if (!leerTramo())
                programarTramo();
        } catch (const std::exception& e) {
            abandonarCarga(e);
        }
    });
}

bool ModeloHistoricoClientes::leerTramo()
{
    const qint32 desde = leidos_.empty() ? std::numeric_limits<qint32>::min() : leidos_.back().numero;
    int n = 0;
    dao::Database bd = bd_;
    bd.CadaFila(kSqlTramo.arg(tramo_), {cliente_, desde}, [&](const dao::FilaLeida& f) {
        ++n;
        leidos_.push_back({qint32(f.doble(0)), f.value(1), int(f.doble(2))});
    });
    if (n == tramo_)
        return false;
    // The last stretch: the tickets in the list's order, and every row joins.
    std::vector<TicketLeido> leidos = std::move(leidos_);
    std::sort(leidos.begin(), leidos.end(), [](const TicketLeido& a, const TicketLeido& b) {
        return antesEnLaLista(a.fecha, a.numero, b.fecha, b.numero);
    });
    std::vector<TicketHistorico> tickets;
    tickets.reserve(leidos.size());
    for (const TicketLeido& t : leidos)
        if (t.lineas > 0)
            tickets.push_back({t.numero, t.lineas});
    const int antes = rowCount();
    ponerTickets(std::move(tickets));
    const int despues = rowCount();
    // The rows shown are the same lines (unless a sale came in meanwhile):
    // their texts are read again with the rest.
    if (despues >= antes) {
        if (despues > antes) {
            beginInsertRows(QModelIndex(), antes, despues - 1);
            endInsertRows();
        }
        if (antes > 0)
            emit dataChanged(index(0), index(antes - 1));
    } else {
        beginResetModel();
        endResetModel();
    }
    emit cargaTerminada();
    return true;
}

bool ModeloHistoricoClientes::TerminarCarga()
{
    ++generacion_;
    try {
        while (!completo_ && bd_.isOpen() && !leerTramo()) {
        }
    } catch (const std::exception& e) {
        abandonarCarga(e);
        return false;
    }
    return completo_;
}

void ModeloHistoricoClientes::abandonarCarga(const std::exception& e)
{
    // Never a short list: a stretch that cannot be read empties it.
    Vaciar();
    MostrarError(e);
    emit cargaTerminada();
}

void ModeloHistoricoClientes::Vaciar()
{
    beginResetModel();
    ++generacion_;
    bd_ = dao::Database();
    completo_ = false;
    primeras_.clear();
    leidos_.clear();
    tickets_.clear();
    primeraFila_.clear();
    lineas_ = 0;
    ultimoNumero_ = 0;
    bloques_.clear();
    suma_.reset();
    falloPendiente_ = false;
    endResetModel();
}

int ModeloHistoricoClientes::rowCount(const QModelIndex& padre) const
{
    if (padre.isValid())
        return 0;
    if (!completo_)
        return int(primeras_.size());
    return lineas_ == 0 ? 0 : lineas_ + 1;
}

QVariant ModeloHistoricoClientes::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    return Texto(indice.row());
}

size_t ModeloHistoricoClientes::ticketDeFila(int fila) const
{
    return size_t(std::upper_bound(primeraFila_.begin(), primeraFila_.end(), fila) - primeraFila_.begin()) - 1;
}

void ModeloHistoricoClientes::tratarFalloLectura(const std::exception& e) const
{
    // A view asks for its rows while it paints: the reason is told once the
    // paint is over, and once until a read succeeds again (the rows stay
    // blank, and are asked for again at the next paint).
    if (falloPendiente_)
        return;
    falloPendiente_ = true;
    MostrarErrorDespues(const_cast<ModeloHistoricoClientes*>(this), e);
}

void ModeloHistoricoClientes::leerBloque(int bloque) const
{
    const int desde = bloque * kFilasBloqueHistorico;
    const int hasta = std::min(lineas_, desde + kFilasBloqueHistorico);
    const size_t primero = ticketDeFila(desde), ultimo = ticketDeFila(hasta - 1);
    std::vector<qint32> numeros;
    for (size_t t = primero; t <= ultimo; ++t)
        numeros.push_back(tickets_[t].numero);
    std::vector<LineaHistorico> lineas;
    try {
        dao::Database bd = bd_;
        lineas = LeerLineasHistorico(bd, numeros);
    } catch (const std::exception& e) {
        tratarFalloLectura(e);
        return;
    }
    falloPendiente_ = false;
    // The lines come ticket by ticket, as the rows go: the first ticket's
    // first line is the row where that ticket starts. A ticket whose lines
    // changed since the list was opened keeps the rows it was counted with.
    std::vector<QString> textos(size_t(hasta - desde));
    size_t i = 0;
    for (size_t t = primero; t <= ultimo; ++t) {
        int f = primeraFila_[t];
        const int fin = f + tickets_[t].lineas;
        for (; i < lineas.size() && lineas[i].numero == tickets_[t].numero; ++i, ++f)
            if (f >= desde && f < hasta && f < fin)
                textos[size_t(f - desde)] = FilaLineaHistorico(lineas[i]);
    }
    bloques_[size_t(bloque)] = std::move(textos);
}

QString ModeloHistoricoClientes::Texto(int fila) const
{
    if (!completo_)
        return fila >= 0 && fila < int(primeras_.size()) ? FilaLineaHistorico(primeras_[size_t(fila)]) : QString();
    if (fila < 0 || fila > lineas_ || lineas_ == 0)
        return QString();
    if (fila == lineas_)
        return FilaResumenHistorico(hoy_, Suma());
    const int bloque = fila / kFilasBloqueHistorico;
    if (bloques_[size_t(bloque)].empty())
        leerBloque(bloque);
    const std::vector<QString>& b = bloques_[size_t(bloque)];
    return b.empty() ? QString() : b[size_t(fila % kFilasBloqueHistorico)];
}

std::optional<double> ModeloHistoricoClientes::Suma() const
{
    if (!completo_ || lineas_ == 0)
        return std::nullopt;
    if (!suma_) {
        try {
            dao::Database bd = bd_;
            suma_ = SumaHistoricoCliente(bd, ajustes_, cliente_, ultimoNumero_);
            falloPendiente_ = false;
        } catch (const std::exception& e) {
            tratarFalloLectura(e);
        }
    }
    return suma_;
}

std::optional<qint32> ModeloHistoricoClientes::NumeroTicket(int fila) const
{
    if (!completo_)
        return fila >= 0 && fila < int(primeras_.size()) ? std::optional<qint32>(primeras_[size_t(fila)].numero)
                                                         : std::nullopt;
    if (fila < 0 || fila >= lineas_)
        return std::nullopt;
    return tickets_[ticketDeFila(fila)].numero;
}

int ModeloHistoricoClientes::FilasLeidas() const
{
    if (!completo_)
        return int(primeras_.size());
    int n = 0;
    for (size_t b = 0; b < bloques_.size(); ++b)
        if (!bloques_[b].empty())
            n += std::min(kFilasBloqueHistorico, lineas_ - int(b) * kFilasBloqueHistorico);
    return n;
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
