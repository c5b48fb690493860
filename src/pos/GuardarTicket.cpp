// The save of the touch screen's ticket. Order inside the one transaction:
// the checks, the path (ticket or invoice), then on the ticket path the
// header, the stored lines rewritten (or, for a parked ticket printed line
// by line, updated in place), the stock they move (what the stored lines
// give back less what the lines on screen take, written once per article),
// and last the legal series number, the snapshot and the TicketBAI hand-off. On the invoice path the invoice
// header, its lines at prices without VAT, its issue, its receipt and the
// link of a ticket stored before.

#include "pos/GuardarTicket.h"

#include "compliance/historicoLey.h"
#include "compliance/v10.h"
#include "core/ModNumeracion.h"
#include "core/ModStock.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "compliance/ServicioTicketBai.h"
#include "pos/ComprobarTicket.h"
#include "pos/modFacturarTicket.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <QSet>
#include <QVariantMap>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace brv {

namespace {

const QString kCabTicketsGuardar = QStringLiteral("Cabecera Tickets de Venta");
const QString kLinTicketsGuardar = QStringLiteral("Lineas Tickets de Venta");
const QString kCabFacturasGuardar = QStringLiteral("Cabecera Facturas de Venta");
const QString kLinFacturasGuardar = QStringLiteral("Lineas Facturas de Venta");

struct CabeceraGuardada {
    bool existe = false;
    bool emitido = false;
    bool facturado = false;
};

CabeceraGuardada leerCabeceraGuardar(dao::Database& bd, qint64 numero)
{
    CabeceraGuardada c;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [SerieE], [Facturado] FROM [") + kCabTicketsGuardar
                                             + QStringLiteral("] WHERE [Numero]=?"),
                                         {numero}, dao::dbOpenSnapshot);
    if (!rs.Eof()) {
        c.existe = true;
        c.emitido = !rs.value(0).toString().isEmpty();
        c.facturado = rs.value(1).toBool();
    }
    rs.Close();
    return c;
}

RechazoTicket comprobarGuardar(const TicketAGuardar& t, const ReglasGuardarTicket& reglas, const CabeceraGuardada& c)
{
    if (t.Nuevo && t.Numero == 0)
        return RechazoTicket::SinNumero;
    // A new ticket whose number another workstation stored (and issued)
    // meanwhile is not that ticket: it is stored under the next free number.
    if (t.Nuevo)
        return RechazoTicket::Ninguno;
    if (c.emitido)
        return RechazoTicket::Emitido;
    if (!t.Modificado)
        return RechazoTicket::NadaQueGuardar;
    if (!reglas.PermisoModificar)
        return RechazoTicket::SinPermiso;
    if (c.facturado)
        return RechazoTicket::Facturado;
    return RechazoTicket::Ninguno;
}

// The header columns the save writes, in the order it writes them.
constexpr const char* kColumnasCabeceraTicket[] = {
    "Numero",     "Personas",      "Fecha",      "Hora",          "Moneda",    "Cliente",
    "Caja",       "Puesto",        "Cuenta",     "Forma de Pago", "Entrega",   "FormaPago1",
    "Entrega1",   "FormaPago2",    "Entrega2",   "FormaPago3",    "Entrega3",  "Observaciones",
    "Notas",      "Descuento PP",  "Porcentaje Propina", "Importe Propina", "Aplazado"};

// The values of those columns, in the same order.
QVariantList valoresCabeceraTicket(const TicketAGuardar& t, qint64 numero)
{
    const QTime hora = t.Momento.time();
    QVariantList v{numero,
                   1,
                   dao::FechaHora(t.Momento.date()),
                   dao::FechaHora(FechaCero(), QTime(hora.hour(), hora.minute(), hora.second())),
                   t.Moneda,
                   t.Cliente,
                   t.Caja,
                   t.Puesto,
                   t.Cuenta,
                   t.FormaPago.left(10),
                   t.Entrega};
    for (size_t i = 0; i < 3; ++i)
        v << t.FormasPago[i].left(10) << t.Entregas[i];
    v << QString() << t.Notas.left(25) << t.DescuentoPP << t.PorcentajePropina << t.ImportePropina << t.Aplazado;
    return v;
}

// The statements that add and rewrite a header, built once: their columns never change.
struct SqlCabeceraTicket {
    QString insertar, actualizar;
    SqlCabeceraTicket()
    {
        QStringList nombres, marcas, asignaciones;
        for (const char* c : kColumnasCabeceraTicket) {
            const QString campo = QLatin1Char('[') + QLatin1String(c) + QLatin1Char(']');
            nombres << campo;
            marcas << QStringLiteral("?");
            asignaciones << campo + QStringLiteral("=?");
        }
        // A new ticket is not invoiced: Facturado is written as No, never left
        // empty, so every list and closing that selects [Facturado]=0 counts it.
        insertar = QStringLiteral("INSERT INTO [") + kCabTicketsGuardar + QStringLiteral("] (")
                   + nombres.join(QLatin1Char(',')) + QStringLiteral(",[Facturado]) VALUES (")
                   + marcas.join(QLatin1Char(',')) + QStringLiteral(",0)");
        // The key is not rewritten: setting it, even to its own value,
        // would rewrite its index entry too.
        asignaciones.removeFirst();
        actualizar = QStringLiteral("UPDATE [") + kCabTicketsGuardar + QStringLiteral("] SET ")
                     + asignaciones.join(QLatin1Char(',')) + QStringLiteral(" WHERE [Numero]=?");
    }
};

// Adds the header of a new ticket or rewrites the stored one; a stored
// ticket gone meanwhile is an error.
void escribirCabeceraTicket(dao::Database& bd, const TicketAGuardar& t, qint64 numero)
{
    static const SqlCabeceraTicket sql;
    QVariantList valores = valoresCabeceraTicket(t, numero);
    if (t.Nuevo) {
        bd.Execute(sql.insertar, valores);
        return;
    }
    valores.removeFirst();
    valores << numero;
    if (bd.Execute(sql.actualizar, valores) == 0)
        throw ErrorNumerado(dao::errNoHayRegistroActual, QStringLiteral("El ticket nº %1 ya no existe.").arg(numero));
}

// The columns of a stored line in the order the writer binds them; the
// ticket path adds the employee, the commission and (where the lines carry
// it) the employee's name.
QStringList columnasLineaGuardar(bool factura, bool conNombre)
{
    QStringList c{QStringLiteral("Numero"), QStringLiteral("Linea"), QStringLiteral("Articulo"),
                  QStringLiteral("Descripcion"), QStringLiteral("Coste"), QStringLiteral("Cantidad"),
                  QStringLiteral("Precio"), QStringLiteral("Descuento"), QStringLiteral("IVA"), QStringLiteral("RE")};
    if (!factura) {
        c << QStringLiteral("Empleado") << QStringLiteral("Comision");
        if (conNombre)
            c << QStringLiteral("Nombre");
    }
    return c;
}

// The statements that write lines: the columns bound, the start of the
// insert (its rows follow), one row's markers, and the rewrite in place.
struct SqlLineasGuardar {
    QStringList columnas;
    QString insertar, fila, actualizar;
};

// Built once for each table and set of columns: their text never changes.
const SqlLineasGuardar& sqlLineasGuardar(const QString& tabla, bool factura, bool conNombre)
{
    static std::mutex mutex;
    static std::map<std::tuple<QString, bool, bool>, SqlLineasGuardar> hechos;
    const std::lock_guard<std::mutex> cierre(mutex);
    auto [it, nuevo] = hechos.try_emplace({tabla, factura, conNombre});
    if (!nuevo)
        return it->second;
    SqlLineasGuardar& sql = it->second;
    sql.columnas = columnasLineaGuardar(factura, conNombre);
    QStringList nombres, marcas, asignaciones;
    for (const QString& c : sql.columnas) {
        nombres << QLatin1Char('[') + c + QLatin1Char(']');
        marcas << QStringLiteral("?");
        if (c != QLatin1String("Numero") && c != QLatin1String("Linea"))
            asignaciones << QLatin1Char('[') + c + QStringLiteral("]=?");
    }
    sql.insertar = QStringLiteral("INSERT INTO [") + tabla + QStringLiteral("] (") + nombres.join(QLatin1Char(','))
                   + QStringLiteral(") VALUES ");
    sql.fila = QLatin1Char('(') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    sql.actualizar = QStringLiteral("UPDATE [") + tabla + QStringLiteral("] SET ") + asignaciones.join(QLatin1Char(','))
                     + QStringLiteral(" WHERE [Numero]=? AND [Linea]=?");
    return sql;
}

// Writes lines by typed parameters. New lines are gathered and added a batch
// at a time, several rows to one statement (its text depends only on how
// many rows, so the connection keeps it prepared from one save to the next);
// terminar() adds what is left and must run before the lines are read.
class EscritorLineasGuardar {
public:
    EscritorLineasGuardar(dao::Database& bd, const QString& tabla, bool factura, int decimalesPrecio)
        : bd_(bd), factura_(factura), decimales_(decimalesPrecio),
          sql_(sqlLineasGuardar(tabla, factura,
                                !factura && bd.TableDefinition(tabla).campo(QStringLiteral("Nombre"))))
    {
    }

    // Adds the line, or rewrites the stored line of that number in place.
    void escribir(const LineaTicketAGuardar& l, qint64 numero, qint32 linea, bool enSuSitio)
    {
        QVariantList valores{numero,
                             linea,
                             l.Articulo,
                             l.Descripcion,
                             l.Coste,
                             l.Cantidad,
                             factura_ ? PrecioSinIvaFactura(l.Precio, l.IVA, decimales_) : l.Precio,
                             l.Descuento,
                             l.IVA,
                             0};
        if (!factura_) {
            valores << l.Empleado << comision(l.Empleado);
            if (sql_.columnas.size() > valores.size())
                valores << l.Nombre;
        }
        if (!enSuSitio) {
            pendientes_ << valores;
            if (++filasPendientes_ == kFilasPorLote)
                terminar();
            return;
        }
        valores.removeFirst();
        valores.removeFirst();
        valores << numero << linea;
        bd_.Execute(sql_.actualizar, valores);
    }

    // Adds the new lines gathered so far.
    void terminar()
    {
        if (filasPendientes_ == 0)
            return;
        QString texto = sql_.insertar;
        for (int i = 0; i < filasPendientes_; ++i) {
            if (i > 0)
                texto += QLatin1Char(',');
            texto += sql_.fila;
        }
        bd_.Execute(texto, pendientes_);
        pendientes_.clear();
        filasPendientes_ = 0;
    }

private:
    // Rows added by one statement at most: well inside SQLite's limit of
    // bound parameters.
    static constexpr int kFilasPorLote = 50;

    // The employee's commission, read once per employee; 0 for a line
    // without one or an employee gone.
    double comision(qint32 empleado)
    {
        const auto it = comisiones_.find(empleado);
        if (it != comisiones_.end())
            return it->second;
        dao::Recordset rs = bd_.OpenRecordset(QStringLiteral("SELECT [Comision] FROM [Empleados] WHERE [Codigo]=?"),
                                              {empleado}, dao::dbOpenSnapshot);
        const double c = rs.Eof() ? 0.0 : rs.value(0).toDouble();
        rs.Close();
        comisiones_[empleado] = c;
        return c;
    }

    dao::Database& bd_;
    bool factura_;
    int decimales_;
    const SqlLineasGuardar& sql_;
    QVariantList pendientes_;
    int filasPendientes_ = 0;
    std::map<qint32, double> comisiones_;
};

// The legal series and number the document now carries.
void leerEmisionGuardar(dao::Database& bd, const QString& cabecera, qint64 numero, ResultadoGuardarTicket& r)
{
    dao::Recordset e = bd.OpenRecordset(QStringLiteral("SELECT [SerieE], [NumeroE] FROM [") + cabecera
                                            + QStringLiteral("] WHERE [Numero]=?"),
                                        {numero}, dao::dbOpenSnapshot);
    r.SerieE = e.Eof() ? QString() : e.value(0).toString();
    r.NumeroE = e.Eof() ? 0 : e.value(1).toInt();
    e.Close();
}

// The series number, the snapshot and the TicketBAI record of a stored
// document. A parked ticket gets none of the three but its snapshot.
void emitirGuardar(dao::Database& bd, const QString& clase, qint64 numero, bool aplazado,
                   const ReglasGuardarTicket& reglas, AccionHistorico accion, ServicioTicketBai& ticketBai,
                   ResultadoGuardarTicket& r)
{
    if (!aplazado) {
        // A kind that never issued and has no default series stores the sale
        // unnumbered; one that issued before refuses it rather than break
        // its numbering.
        if (!asignarNumeroSerie(bd, qint32(numero), clase, QString()) && !serieDocumento(bd, qint32(numero), clase))
            throw ErrorNumerado(dao::errGeneral,
                                seriePredeterminada(bd, clase).isEmpty()
                                    ? TextoSinSeriePredeterminada(clase)
                                    : QStringLiteral("No se ha podido asignar el número de serie a ")
                                          + QStringLiteral("%1 nº %2.").arg(clase).arg(numero));
        leerEmisionGuardar(bd, QStringLiteral("Cabecera ") + clase, numero, r);
    }
    guardarHistoricoLey(bd, qint32(numero), clase, accion, reglas.Importes);
    if (!aplazado && reglas.TbaiActivo)
        ticketBai.FacturaEmitida(bd, qint32(numero), clase);
}

void guardarComoTicket(dao::Database& bd, const TicketAGuardar& t, const ReglasGuardarTicket& reglas,
                       ServicioTicketBai& ticketBai, ResultadoGuardarTicket& r)
{
    // A new ticket whose number another workstation took meanwhile gets the
    // next free number of its own till; the immediate transaction keeps
    // anyone else from taking it before this one commits. A read that fails
    // stops the save: it never becomes the till's first number.
    qint64 numero = t.Numero;
    if (t.Nuevo && leerCabeceraGuardar(bd, numero).existe) {
        numero = SiguienteNumeroTicketComprobado(bd, QString::number(t.Caja)).toLongLong();
        r.NumeroCambiado = true;
    }
    r.Numero = numero;

    escribirCabeceraTicket(bd, t, numero);

    // Stock of the stored lines given back; then the lines gone from the
    // screen (all of them, unless the parked ticket keeps its lines) deleted.
    StockLineasTicket stock(bd);
    const std::map<qint32, StockLineasTicket::LineaGuardada> guardadas = stock.LineasGuardadas(numero);
    for (const auto& [linea, l] : guardadas)
        stock.Mover(l.Articulo, CantidadTicketMostrada(l.Cantidad, reglas.DecimalesCantidadTicket), l.Talla, l.Color,
                    true);
    const bool conservar = t.Modificado && t.Aplazado && reglas.SoloArticulosNuevos;
    QSet<qint32> conservadas;
    if (conservar)
        for (const LineaTicketAGuardar& l : t.Lineas)
            if (l.LineaGuardada != 0 && guardadas.count(l.LineaGuardada))
                conservadas.insert(l.LineaGuardada);
    if (conservadas.isEmpty() && !guardadas.empty())
        bd.Execute(QStringLiteral("DELETE FROM [") + kLinTicketsGuardar + QStringLiteral("] WHERE [Numero]=?"), {numero});
    else
        for (const auto& [linea, l] : guardadas)
            if (!conservadas.contains(linea))
                bd.Execute(QStringLiteral("DELETE FROM [") + kLinTicketsGuardar
                               + QStringLiteral("] WHERE [Numero]=? AND [Linea]=?"),
                           {numero, linea});

    // Lines: a new one takes its grid row as its number unless a kept line
    // holds it; a kept line is updated in place, so its print marks stay.
    QSet<qint32> usadas = conservadas;
    qint32 mayor = conservadas.isEmpty() ? 0 : *std::max_element(conservadas.begin(), conservadas.end());
    EscritorLineasGuardar escritor(bd, kLinTicketsGuardar, false, 0);
    for (const LineaTicketAGuardar& l : t.Lineas) {
        const bool enSuSitio = conservadas.contains(l.LineaGuardada);
        qint32 linea = enSuSitio ? l.LineaGuardada : l.Fila;
        if (!enSuSitio && usadas.contains(linea))
            linea = mayor + 1;
        usadas.insert(linea);
        mayor = std::max(mayor, linea);
        escritor.escribir(l, numero, linea, enSuSitio);
        stock.Mover(l.Articulo, l.Cantidad, QString(), QString(), false);
        r.UltimoEmpleado = l.Empleado;
    }
    escritor.terminar();
    stock.Aplicar();

    emitirGuardar(bd, kTicketsDeVenta, numero, t.Aplazado, reglas,
                  t.Nuevo ? AccionHistorico::Creada : AccionHistorico::Modificacion, ticketBai, r);
}

void guardarComoFactura(dao::Database& bd, const TicketAGuardar& t, const ReglasGuardarTicket& reglas,
                        ServicioTicketBai& ticketBai, ResultadoGuardarTicket& r)
{
    // The invoice's number: the till followed by the next counter of its
    // series, taken inside this transaction; a number already stored is refused.
    const qint64 factura =
        (QString::number(t.Caja) + SiguienteNumeroSerie(bd, kCabFacturasGuardar, 0, t.Caja)).toLongLong();
    {
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Numero] FROM [") + kCabFacturasGuardar
                                                 + QStringLiteral("] WHERE [Numero]=?"),
                                             {factura}, dao::dbOpenSnapshot);
        const bool ocupado = !rs.Eof();
        rs.Close();
        if (ocupado)
            throw ErrorNumerado(dao::errClaveDuplicada,
                                QStringLiteral("La factura nº %1 ya existe: no se ha guardado la venta.").arg(factura));
    }
    r.Factura = qint32(factura);
    const QDateTime hoy = dao::FechaHora(t.Momento.date());

    const ClienteFactura cliente = LeerClienteFactura(bd, t.Cliente);
    dao::Recordset cab = bd.OpenRecordset(kCabFacturasGuardar, dao::dbOpenTable);
    cab.AddNew();
    for (auto it = cliente.cabecera.cbegin(); it != cliente.cabecera.cend(); ++it)
        cab.setValue(it.key(), it.value());
    const QVariantMap campos{{QStringLiteral("Numero"), factura},
                             {QStringLiteral("Fecha"), hoy},
                             {QStringLiteral("Cliente"), t.Cliente},
                             {QStringLiteral("Observaciones"), QString()},
                             {QStringLiteral("Representante"), 0},
                             {QStringLiteral("Comision"), 0},
                             {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")},
                             {QStringLiteral("Fecha Caducidad"), dao::FechaHora(FechaCero())},
                             {QStringLiteral("Realizado por"), QString()},
                             {QStringLiteral("Facturado"), false},
                             {QStringLiteral("Documento"), QString()},
                             {QStringLiteral("Notas"), QString()},
                             {QStringLiteral("Transportista"), QString()},
                             {QStringLiteral("Tipo Portes"), QStringLiteral("D")},
                             {QStringLiteral("Descuento PP"), 0},
                             {QStringLiteral("Gastos"), 0},
                             {QStringLiteral("Portes"), 0},
                             {QStringLiteral("Cierre Caja"), false},
                             {QStringLiteral("Moneda"), t.Moneda}};
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        cab.setValue(it.key(), it.value());
    cab.Update();
    cab.Close();

    EscritorLineasGuardar escritor(bd, kLinFacturasGuardar, true, reglas.Importes.decimalesMoneda(t.Moneda));
    for (const LineaTicketAGuardar& l : t.Lineas)
        escritor.escribir(l, factura, l.Fila, false);
    escritor.terminar();

    emitirGuardar(bd, kFacturasVenta, factura, false, reglas, AccionHistorico::Creada, ticketBai, r);

    // The receipts say what the sale brought in, by the rule of ticket
    // invoicing: paid for that, pending for the rest; the tip on a ticket
    // of its own.
    const TotalesDocumento totales = CalcularTotalesDocumento(bd, qint32(factura), kFacturasVenta, reglas.Importes);
    const double importe = Redondear(totales.imp_total, reglas.Importes.NumDecimalesTotalDocumento);
    PagoTicketFacturado pago;
    pago.Aplazado = t.Aplazado;
    pago.Cuenta = t.Cuenta;
    pago.FormaPago = t.FormaPago;
    pago.Entrega = t.Entrega;
    pago.FormasPago = t.FormasPago;
    pago.Entregas = t.Entregas;
    pago.Propina = t.ImportePropina;
    const CobroFacturaTicket cobro = CobrarFacturaDeTicket(bd, reglas.Importes, qint32(factura), importe, importe, pago,
                                                           t.Cliente, t.Caja, t.Moneda, t.Momento,
                                                           QStringLiteral("de la venta"));
    r.Recibo = cobro.Recibo;
    r.ReciboPendiente = cobro.ReciboPendiente;
    r.TicketPropina = cobro.TicketPropina;

    // The ticket stored before (parked) is the same sale: linked to the
    // invoice and marked invoiced, so it is neither recalled nor invoiced again.
    if (!t.Nuevo && leerCabeceraGuardar(bd, t.Numero).existe) {
        EnlazarTicketFactura(bd, t.Numero, factura);
        r.Numero = t.Numero;
    }
    if (!t.Lineas.empty())
        r.UltimoEmpleado = t.Lineas.back().Empleado;
}

} // namespace

void EnlazarTicketFactura(dao::Database& bd, qint64 ticket, qint64 factura)
{
    bd.Execute(QStringLiteral("UPDATE [") + kCabTicketsGuardar
                   + QStringLiteral("] SET [Facturado]=True, [Documento]=? WHERE [Numero]=?"),
               {QStringLiteral("En Factura nº %1").arg(factura), ticket});
    bd.Execute(QStringLiteral("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura], [Numero Ticket], "
                              "[Clase Documento]) VALUES (?, ?, ?)"),
               {factura, ticket, kClaseFacturaDefecto});
}

CaminoTicket CaminoDelTicket(const TicketAGuardar& ticket, const ReglasGuardarTicket& reglas)
{
    return reglas.LimiteFactura && ticket.Total >= reglas.ImporteMinimoFactura ? CaminoTicket::Factura
                                                                               : CaminoTicket::Ticket;
}

double CantidadTicketMostrada(double cantidad, int decimales) { return Redondear(cantidad, decimales); }

void MoverStockLineaTicket(dao::Database& bd, const QString& articulo, double cantidad, const QString& talla,
                           const QString& color, bool devolver)
{
    StockLineasTicket stock(bd);
    stock.Mover(articulo, cantidad, talla, color, devolver);
    stock.Aplicar();
}

void StockLineasTicket::Mover(const QString& articulo, double cantidad, const QString& talla, const QString& color,
                              bool devolver)
{
    const double signo = devolver ? 1.0 : -1.0;
    const int mas = articulo.indexOf(QLatin1Char('+'));
    if (mas >= 0) {
        // Each part of an "A+B" code moves its own stock, never a size row.
        for (const QString& parte : {articulo.left(mas), articulo.mid(mas + 1)})
            if (!parte.isEmpty())
                moverArticulo(parte, signo * cantidad, consultar(parte, QString(), QString()));
        return;
    }
    if (articulo.isEmpty())
        return;
    const Movimiento m = consultar(articulo, talla, color);
    moverArticulo(articulo, signo * cantidad, m);
    if (m.mueve && m.conFila)
        filas_[{articulo, m.fila}] += signo * cantidad;
}

// An article that moves (it exists and keeps its stock) adds the quantity to
// its sum; any other code keeps its stock.
void StockLineasTicket::moverArticulo(const QString& codigo, double cantidad, const Movimiento& m)
{
    if (!m.mueve)
        return;
    Suma& suma = articulos_[codigo];
    suma.cantidad += cantidad;
    suma.compuesto = m.compuesto;
}

void StockLineasTicket::Aplicar()
{
    // A sum of nothing is written too: the stock reads as a number (0 for
    // an empty one) after a save that moved it, whatever the balance.
    for (const auto& [codigo, suma] : articulos_) {
        bd_.Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=Nz([Stock],0)+? WHERE [Referencia]=?"),
                    {suma.cantidad, codigo});
        if (suma.compuesto)
            MoverStockCompuesto(bd_, codigo, std::abs(suma.cantidad),
                                suma.cantidad >= 0 ? QStringLiteral("mas") : QStringLiteral("menos"));
    }
    for (const auto& [fila, cantidad] : filas_)
        bd_.Execute(QStringLiteral("UPDATE [Articulos por Tallas] SET [Cantidad]=Nz([Cantidad],0)+? "
                                   "WHERE [Articulo]=? AND [Linea]=?"),
                    {cantidad, fila.first, fila.second});
    articulos_.clear();
    filas_.clear();
}

namespace {

// The columns that tell how an article code moves, read with the article
// joined as `a` only when it moves (it exists and keeps its stock): its code
// (Null when it does not move), whether it is composite, and its first row
// of the size and colour given by the two SQL expressions, in line order.
QString columnasMovimientoStock(const QString& talla, const QString& color)
{
    return QStringLiteral("a.[Referencia], a.[Compuesto], (SELECT TOP 1 t.[Linea] FROM [Articulos por Tallas] AS t "
                          "WHERE t.[Articulo]=a.[Referencia] AND Nz(t.[Talla],'')=")
           + talla + QStringLiteral(" AND Nz(t.[Color],'')=") + color + QStringLiteral(" ORDER BY t.[Linea])");
}

// The condition on the joined article `a` that its stock is kept.
const QString kArticuloMueveStock = QStringLiteral("Nz(a.[No Actualizar Stock],0)=0");

} // namespace

// Those columns, from `primera` on, as the move they tell.
StockLineasTicket::Movimiento StockLineasTicket::movimientoDe(const dao::Recordset& rs, int primera)
{
    Movimiento m;
    m.mueve = !rs.value(primera).isNull();
    if (m.mueve) {
        m.compuesto = rs.value(primera + 1).toBool();
        const QVariant fila = rs.value(primera + 2);
        m.conFila = !fila.isNull();
        m.fila = fila.toLongLong();
    }
    return m;
}

std::map<qint32, StockLineasTicket::LineaGuardada> StockLineasTicket::LineasGuardadas(qint64 numero)
{
    // Each line with what consultar() would read for its code, size and colour.
    static const QString sql =
        QStringLiteral("SELECT l.[Linea], l.[Articulo], l.[Talla], l.[Color], l.[Cantidad], ")
        + columnasMovimientoStock(QStringLiteral("Nz(l.[Talla],'')"), QStringLiteral("Nz(l.[Color],'')"))
        + QStringLiteral(" FROM [Lineas Tickets de Venta] AS l LEFT JOIN [Articulos] AS a ON a.[Referencia]=l.[Articulo] "
                         "AND ")
        + kArticuloMueveStock + QStringLiteral(" WHERE l.[Numero]=? ORDER BY l.[Linea]");
    dao::Recordset rs = bd_.OpenRecordset(sql, {numero}, dao::dbOpenForwardOnly);
    std::map<qint32, LineaGuardada> lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaGuardada l{rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString(),
                        rs.value(4).toDouble()};
        // An "A+B" code joins no article: its parts are read when they move.
        if (!l.Articulo.isEmpty() && !l.Articulo.contains(QLatin1Char('+')))
            leidos_.insert_or_assign({l.Articulo, l.Talla, l.Color}, movimientoDe(rs, 5));
        lineas[rs.value(0).toInt()] = std::move(l);
    }
    rs.Close();
    return lineas;
}

StockLineasTicket::Movimiento StockLineasTicket::consultar(const QString& articulo, const QString& talla,
                                                           const QString& color)
{
    std::array<QString, 3> clave{articulo, talla, color};
    const auto it = leidos_.find(clave);
    if (it != leidos_.end())
        return it->second;
    // No row when the code is no article.
    static const QString sql = QStringLiteral("SELECT ")
                               + columnasMovimientoStock(QStringLiteral("?"), QStringLiteral("?"))
                               + QStringLiteral(" FROM [Articulos] AS a WHERE a.[Referencia]=? AND ") + kArticuloMueveStock;
    dao::Recordset rs = bd_.OpenRecordset(sql, {talla, color, articulo}, dao::dbOpenForwardOnly);
    const Movimiento m = rs.Eof() ? Movimiento() : movimientoDe(rs, 0);
    rs.Close();
    leidos_.emplace(std::move(clave), m);
    return m;
}

std::optional<qint64> TicketAplazadoDelPuesto(dao::Database& bd, qint32 puesto)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TOP 1 [Numero] FROM [") + kCabTicketsGuardar
                                             + QStringLiteral("] WHERE [Aplazado]=True AND Nz([Facturado],0)=0 "
                                                              "AND [Puesto]=? ORDER BY [Fecha] DESC, [Hora] DESC, "
                                                              "[Numero] DESC"),
                                         {puesto}, dao::dbOpenSnapshot);
    std::optional<qint64> numero;
    if (!rs.Eof())
        numero = rs.value(0).toLongLong();
    rs.Close();
    return numero;
}

ResultadoGuardarTicket GuardarTicket(dao::Database& bd, const TicketAGuardar& ticket, const ReglasGuardarTicket& reglas,
                                     ServicioTicketBai& ticketBai)
{
    return bd.Transaccion([&]() -> ResultadoGuardarTicket {
        ResultadoGuardarTicket r;
        r.Numero = ticket.Numero;
        r.rechazo = comprobarGuardar(ticket, reglas, leerCabeceraGuardar(bd, ticket.Numero));
        if (!r.guardado())
            return r;
        // What is no sale is refused before anything is written.
        if (const std::optional<QString> motivo = MotivoTicketNoValido(bd, ticket)) {
            r.rechazo = RechazoTicket::DatoNoValido;
            r.Motivo = *motivo;
            return r;
        }
        r.camino = CaminoDelTicket(ticket, reglas);
        const bool enFactura = r.camino == CaminoTicket::Factura;
        if (enFactura)
            guardarComoFactura(bd, ticket, reglas, ticketBai, r);
        else
            guardarComoTicket(bd, ticket, reglas, ticketBai, r);
        // The tickets taken in change now that their goods are stored on this sale.
        for (const TicketAIncluir& incluido : ticket.Incluidos)
            ReducirTicketIncluido(bd, incluido, enFactura ? r.Factura : r.Numero, enFactura,
                                  reglas.DecimalesCantidadTicket);
        return r;
    });
}

} // namespace brv
