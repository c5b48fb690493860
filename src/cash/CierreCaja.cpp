#include "cash/CierreCaja.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/LimitesValores.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>

namespace brv {

// ---- Document totals of the closing -----------------------------------------

OpcionesTotales OpcionesTotalesCierreCaja(bool ticket_destacado)
{
    OpcionesTotales o;
    o.redondearCantidades = true;
    o.ticket_destacado = ticket_destacado;
    return o;
}

TotalesDocumento calcula_documento_cierre_caja(dao::Database& bd, qint32 numero, const QString& cadena,
                                               const AjustesImportes& ajustes, const QString& fichero_mdb,
                                               bool ticket_destacado)
{
    return CalcularTotalesDocumento(bd, numero, cadena, ajustes, OpcionesTotalesCierreCaja(ticket_destacado),
                                    fichero_mdb);
}

QString dime_total_documento_cierre_caja(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                         const QString& cadena, const QString& fichero_mdb, const QString& dato)
{
    const TotalesDocumento t = calcula_documento_cierre_caja(bd, numero, cadena, ajustes, fichero_mdb,
                                                             dato == QLatin1String("Total Destacado"));
    return FormatearImporte(TotalNombrado(t, dato, ajustes));
}

// ---- Set-up -----------------------------------------------------------------

PreparacionCierreCaja prepara_cierre_caja(dao::Database& bd, qint32 CajaActual, const AjustesImportes& ajustes)
{
    PreparacionCierreCaja p;
    p.caja = LeerCampoTabla(QStringLiteral("Cajas"), CajaActual, QStringLiteral("Nombre"), true, true);
    p.dia = Hoy();
    p.fecha = FormatearValor(p.dia);
    const QString principal = ajustes.TextoMonedaPrincipal.isEmpty() ? QStringLiteral("Euros")
                                                                      : ajustes.TextoMonedaPrincipal;
    const QString secundaria = ajustes.TextoMonedaSecundaria.isEmpty() ? QStringLiteral("Pts.")
                                                                        : ajustes.TextoMonedaSecundaria;
    p.dualVisible = ajustes.MonedaDual;
    p.textoDual = ajustes.MonedaPrincipal == 1 ? QStringLiteral("Importes en ") + secundaria + QStringLiteral(" y ") + principal
                                               : QStringLiteral("Importes en ") + principal + QStringLiteral(" y ") + secundaria;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Numero] FROM [Cabecera Facturas de Venta] "
                                                        "WHERE [Fecha]>=? AND [Fecha]<? AND [Cierre Caja]<>0 "
                                                        "ORDER BY [Numero]"),
                                         {p.dia.startOfDay(), p.dia.addDays(1).startOfDay()}, dao::dbOpenSnapshot);
    QVariant ultima;
    for (; !rs.Eof(); rs.MoveNext())
        ultima = rs.value(0);
    if (ultima.isValid())
        p.avisoFacturaCierre = QStringLiteral("Ya existe un cierre de caja con fecha ") + p.fecha +
                               QLatin1Char('\n') + QStringLiteral("en la factura de venta nº ") + FormatearValor(ultima);
    return p;
}

// ---- Inputs -----------------------------------------------------------------

ModoCierreCaja EntradaCierreCaja::modo() const
{
    if (ResultadoSeleccion >= 0)
        return ModoCierreCaja::Historico;
    if (!chkFacturado)
        return ModoCierreCaja::Pendientes;
    if (chkFac)
        return ModoCierreCaja::Factura;
    if (chkFranjaFecha)
        return ModoCierreCaja::FranjaFechas;
    return ModoCierreCaja::Dia;
}

void EntradaCierreCaja::leerAjustes()
{
    const QString mostrar = LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("MostrarDatosCierre"));
    figurasOcultas = mostrar == QLatin1String("No") && !ComprobarPermiso(UsuarioActual, QStringLiteral("C151"));
    obligaCuadre = LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ObligaCuadreCaja")) ==
                   QLatin1String("Si");
    impedirAplazados = LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ImpedirCierresAplazados")) ==
                       QLatin1String("Si");
    turno = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoTurno"));
}

QString FilaCierreCaja::documento() const
{
    switch (clase) {
    case ClaseFilaCierre::Ticket: return QStringLiteral("Ticket de Venta");
    case ClaseFilaCierre::ReciboCliente: return QStringLiteral("Recibo de Cliente");
    case ClaseFilaCierre::Ingreso: return QStringLiteral("Ingreso");
    case ClaseFilaCierre::PagoProveedor: return QStringLiteral("Pago a Proveedor");
    case ClaseFilaCierre::PagoRepresentante: return QStringLiteral("Pago a Representante");
    case ClaseFilaCierre::PagoEmpleado: return QStringLiteral("Pago a Empleado");
    case ClaseFilaCierre::Gasto: return QStringLiteral("Gasto");
    case ClaseFilaCierre::CobroNotaVenta: return QStringLiteral("Cobro de Nota de Venta");
    case ClaseFilaCierre::PagoNotaCompra: return QStringLiteral("Pago de Nota de Compra");
    }
    return {};
}

// ---- What a ticket brings in -----------------------------------------------

std::vector<PagoTicketCierre> PartesPagoTicket(const QString& forma, double entrega,
                                               const std::array<QString, 3>& formas,
                                               const std::array<double, 3>& entregas)
{
    std::vector<PagoTicketCierre> partes;
    if (formas[1].isEmpty() && formas[2].isEmpty())
        return {{forma, entrega}};
    for (size_t i = 0; i < 3; ++i)
        if (i == 0 || !formas[i].isEmpty())
            partes.push_back({formas[i], entregas[i]});
    return partes;
}

RepartoTicketCierre RepartirTicketCierre(double debido, double entrega, bool cuenta,
                                         const std::vector<PagoTicketCierre>& partes, int decimales)
{
    const auto redondo = [decimales](double v) { return Redondear(v, decimales); };
    RepartoTicketCierre r;
    r.importes.assign(partes.size(), 0.0);
    double dado = 0;
    bool hayPartes = false;
    for (const PagoTicketCierre& p : partes) {
        dado += p.entrega;
        hayPartes = hayPartes || p.entrega != 0;
    }
    if (!hayPartes)
        dado = entrega;
    dado = redondo(dado);
    if (cuenta)
        r.cobrado = dado;
    else if (dado > 0 && dado < debido)
        r.cobrado = dado;
    else
        r.cobrado = redondo(debido);
    if (partes.empty())
        return r;
    if (!hayPartes || partes.size() == 1) {
        r.importes[0] = r.cobrado;
        return r;
    }
    for (size_t s = 0; s < partes.size(); ++s)
        r.importes[s] = partes[s].entrega;
    // The change, out of the cash splits first, then out of the others.
    double cambio = redondo(dado - r.cobrado);
    for (const bool efectivo : {true, false})
        for (size_t s = partes.size(); s-- > 0 && cambio > 0;) {
            if ((partes[s].forma == QLatin1String("Efectivo")) != efectivo || r.importes[s] <= 0)
                continue;
            const double quitado = std::min(r.importes[s], cambio);
            r.importes[s] = redondo(r.importes[s] - quitado);
            cambio = redondo(cambio - quitado);
        }
    // Whatever the amounts given cannot explain stays on the first split,
    // so the splits always add up to what the ticket brought in.
    double suma = 0;
    for (double v : r.importes)
        suma += v;
    r.importes[0] = redondo(r.importes[0] + r.cobrado - suma);
    return r;
}

// ---- Stored closings --------------------------------------------------------

namespace {

// A ticket number stored as text in a closing's range: nothing when empty.
std::optional<qint32> NumeroDeRango(const QVariant& v, const char* campo, qint32 cierre)
{
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint32 n = t.toInt(&ok);
    if (!ok)
        throw ErrorNumerado(13, QStringLiteral("El cierre de caja nº %1 guarda en «%2» el texto «%3», que no es un "
                                               "número de ticket.")
                                    .arg(cierre)
                                    .arg(QString::fromUtf8(campo), t));
    return n;
}

// The stored closing the row `rs` of "Histórico Cierres Caja" stands on.
CierreGuardado CierreDeFila(const dao::Recordset& rs)
{
    const qint32 numero = rs(QStringLiteral("Numero")).toInt();
    CierreGuardado c;
    c.numero = numero;
    c.caja = rs(QStringLiteral("Caja")).toInt();
    c.fecha = rs(QStringLiteral("Fecha")).toDate();
    c.saldoInicial = rs(QStringLiteral("Saldo Inicial Caja")).toDouble();
    c.total = rs(QStringLiteral("Total")).toDouble();
    c.importeCaja = rs(QStringLiteral("Importe caja")).toDouble();
    c.empleado = rs(QStringLiteral("Empleado")).toString();
    c.primerEfectivo = NumeroDeRango(rs(QStringLiteral("Ticket Inicial Efectivo")), "Ticket Inicial Efectivo", numero);
    c.ultimoEfectivo = NumeroDeRango(rs(QStringLiteral("Ticket Final Efectivo")), "Ticket Final Efectivo", numero);
    c.primerTarjeta = NumeroDeRango(rs(QStringLiteral("Ticket Inicial Tarjeta")), "Ticket Inicial Tarjeta", numero);
    c.ultimoTarjeta = NumeroDeRango(rs(QStringLiteral("Ticket Final Tarjeta")), "Ticket Final Tarjeta", numero);
    return c;
}

} // namespace

std::optional<CierreGuardado> LeerCierreGuardado(dao::Database& bd, qint32 numero)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Histórico Cierres Caja] WHERE [Numero]=?"),
                                         {numero}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    return CierreDeFila(rs);
}

// ---- The closing list -------------------------------------------------------

namespace {

const QString kEfectivo = QStringLiteral("Efectivo");

// The master tables whose names the list shows.
enum MaestroCierre { mClientes, mEmpleados, mProveedores, mRepresentantes, mEmpleadosConCodigo, kMaestrosCierre };
struct DefinicionMaestro {
    const char* tabla;
    const char* campo;
    bool conCodigo;
};
constexpr DefinicionMaestro kMaestros[kMaestrosCierre] = {{"Clientes", "Razon Social", true},
                                                          {"Empleados", "Nombre", false},
                                                          {"Proveedores", "Razon Social", true},
                                                          {"Representantes", "Nombre", true},
                                                          {"Empleados", "Nombre", true}};

// Names looked up once per code during one computation: a closing lists
// many tickets of few customers.
class NombresCierre {
public:
    QString nombre(MaestroCierre m, const QVariant& codigo)
    {
        const DefinicionMaestro& d = kMaestros[m];
        const auto leer = [&d, &codigo] {
            return LeerCampoTabla(QString::fromUtf8(d.tabla), codigo, QString::fromUtf8(d.campo), d.conCodigo,
                                  d.conCodigo);
        };
        bool entero = false;
        const qint64 clave = codigo.isNull() ? 0 : codigo.toLongLong(&entero);
        if (!entero)
            return leer();
        auto& hechos = hechos_[m];
        auto it = hechos.constFind(clave);
        if (it == hechos.cend())
            it = hechos.insert(clave, leer());
        return *it;
    }

private:
    std::array<QHash<qint64, QString>, kMaestrosCierre> hechos_;
};

struct ClaseRegistroCierre;

// A company rate that repeats an earlier slot's rate gets no base, so no
// base is counted twice: true for the slots that count.
std::array<bool, 5> PrimeraVezTipos(const AjustesImportes& aj)
{
    std::array<bool, 5> primeraVez{};
    for (size_t k = 0; k < 5; ++k) {
        primeraVez[k] = true;
        for (size_t j = 0; j < k; ++j)
            if (std::fabs(aj.TiposIVA[j] - aj.TiposIVA[k]) < 1e-6)
                primeraVez[k] = false;
    }
    return primeraVez;
}

// The computation of one closing list. Its tickets and money records are
// handed to it one by one (`ticket`, `registro`), in the order of their
// numbers, then each kind is closed; so the list of one closing and the
// figures of many closings computed in one walk (the closing history) come
// from the same steps.
struct Calculo {
    dao::Database& bd;
    const EntradaCierreCaja& e;
    const AjustesImportes& aj;
    ResultadoCierreCaja& r;
    // False: the figures alone, for many closings at once: no row is kept
    // and no description made (the master names are not looked up).
    bool conFilas = true;
    int decP = aj.decimalesMoneda(aj.MonedaPrincipal);
    std::array<bool, 5> primeraVez = PrimeraVezTipos(aj);
    NombresCierre nombres{};
    // The selection gave a ticket (without one the list is empty and no
    // money record is read).
    bool hayTickets = false;

    double redondo(double v) const { return Redondear(v, decP); }
    // An amount held in `moneda`, in the main currency, rounded.
    double enPrincipal(double importe, int moneda) const
    {
        return redondo(ImporteAMonedaPrincipal(aj, Redondear(importe, aj.decimalesMoneda(moneda)), moneda));
    }

    void anotarTicket(FilaCierreCaja&& f)
    {
        hayTickets = true;
        CifrasCierreCaja& c = r.cifras;
        // A parked ticket is listed and in no figure.
        if (f.aplazado) {
            c.HayTicketsAplazados = true;
            if (conFilas)
                r.filas.push_back(std::move(f));
            return;
        }
        if (f.efectivo) {
            c.SumaTicketsEfectivo += f.importe;
            ++c.NumTicketsEfectivo;
            if (!c.PrimerTicketEfectivo)
                c.PrimerTicketEfectivo = f.numero;
            c.UltimoTicketEfectivo = std::max(c.UltimoTicketEfectivo.value_or(f.numero), f.numero);
        } else {
            c.SumaTicketsTarjeta += f.importe;
            ++c.NumTicketsTarjeta;
            if (!c.PrimerTicketTarjeta)
                c.PrimerTicketTarjeta = f.numero;
            c.UltimoTicketTarjeta = std::max(c.UltimoTicketTarjeta.value_or(f.numero), f.numero);
        }
        std::array<double, 5>& bases = f.efectivo ? c.BasesEfectivo : c.BasesTarjeta;
        for (size_t k = 0; k < bases.size(); ++k)
            bases[k] += f.bases[k];
        if (conFilas)
            r.filas.push_back(std::move(f));
    }

    void ticket(const TotalesSeleccionado& t);
    void cerrarTickets();
    // One money record of kind `k`, from a row of SentenciaRegistros.
    void registro(const ClaseRegistroCierre& k, const dao::Recordset& rs, bool conForma);
    void cerrarClaseRegistros(const ClaseRegistroCierre& k);
    void cerrarRegistros();

    void tickets();
    void registros();
    void totalesFinales();
    void comprobaciones();
};

// Columns of the ticket headers that the rows read, in this order.
enum ColTicket {
    tFecha, tHora, tForma, tFP1, tFP2, tFP3, tEntrega, tE1, tE2, tE3, tCuenta, tCliente, tPersonas, tAplazado,
    tEmpleado, tPropina
};
const QStringList& ColumnasTicket()
{
    static const QStringList c{"Fecha",    "Hora",     "Forma de Pago", "FormaPago1", "FormaPago2",
                               "FormaPago3", "Entrega", "Entrega1",     "Entrega2",   "Entrega3",
                               "Cuenta",   "Cliente",  "Personas",      "Aplazado",   "Empleado",
                               "Importe Propina"};
    return c;
}

} // namespace

SeleccionDocumentos SeleccionTicketsCierre(const EntradaCierreCaja& e, const std::optional<CierreGuardado>& cierre)
{
    SeleccionDocumentos s;
    s.columnas = ColumnasTicket();
    // The split columns are read only for the tickets paid in splits.
    s.columnasAlPedirlas = true;
    const QString aplazados = e.chkAplazados ? QStringLiteral(" AND M.[Aplazado]=0") : QString();
    switch (e.modo()) {
    case ModoCierreCaja::Pendientes:
        s.donde = QStringLiteral("M.[Caja]=? AND M.[Facturado]=0") + aplazados;
        s.parametros = {e.CajaActual};
        break;
    case ModoCierreCaja::Factura:
        s.donde = QStringLiteral("M.[Caja]=? AND M.[Documento]=?") + aplazados;
        s.parametros = {e.CajaActual, QString(QStringLiteral("En Factura nº ") + e.txtNumFac)};
        break;
    case ModoCierreCaja::FranjaFechas: {
        const std::optional<QDateTime> desde = LeerFechaRegional(e.txtFecha1);
        const std::optional<QDateTime> hasta = LeerFechaRegional(e.txtFecha2);
        if (!desde || !hasta)
            throw ErrorNumerado(13, QStringLiteral("La franja de fechas «%1» a «%2» no es válida: escriba dos fechas "
                                                   "(día-mes-año).")
                                        .arg(e.txtFecha1, e.txtFecha2));
        s.donde = QStringLiteral("M.[Caja]=? AND M.[Fecha]>=? AND M.[Fecha]<?") + aplazados;
        s.parametros = {e.CajaActual, desde->date().startOfDay(), hasta->date().addDays(1).startOfDay()};
        break;
    }
    case ModoCierreCaja::Dia:
        s.donde = QStringLiteral("M.[Caja]=? AND M.[Fecha]>=? AND M.[Fecha]<?") + aplazados;
        s.parametros = {e.CajaActual, e.dia.startOfDay(), e.dia.addDays(1).startOfDay()};
        break;
    case ModoCierreCaja::Historico:
        // The tickets the closing took: those it stamped with its number.
        // Its number ranges do not tell them: a ticket parked before the
        // closing and paid after it lies in its range and was not taken.
        s.donde = QStringLiteral("M.[Historico]=?");
        s.parametros = {cierre->numero};
        break;
    }
    return s;
}

namespace {

// "HH:mm:ss" of a time of day, written directly: a closing writes one per ticket.
QString TextoHora(const QVariant& hora)
{
    if (hora.isNull())
        return {};
    const QTime t = hora.toDateTime().time();
    const int partes[3] = {t.hour(), t.minute(), t.second()};
    char texto[8];
    for (int i = 0; i < 3; ++i) {
        texto[i * 3] = char('0' + partes[i] / 10);
        texto[i * 3 + 1] = char('0' + partes[i] % 10);
        if (i < 2)
            texto[i * 3 + 2] = ':';
    }
    return QString::fromLatin1(texto, 8);
}

void Calculo::ticket(const TotalesSeleccionado& t)
{
    // The header's columns read in place where the selection reads them on
    // demand (an empty one reads as nothing, 0 or No).
    const auto texto = [&t](int i) {
        if (t.origen)
            return t.origen->texto(t.posiciones[size_t(i)]);
        const QVariant v = t.columna(i);
        return v.isNull() ? QString() : v.toString();
    };
    const auto numero = [&t](int i) {
        if (t.origen)
            return t.origen->doble(t.posiciones[size_t(i)]);
        const QVariant v = t.columna(i);
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const auto sino = [&t](int i) {
        if (t.origen)
            return t.origen->entero(t.posiciones[size_t(i)]) != 0;
        const QVariant v = t.columna(i);
        return !v.isNull() && v.toInt() != 0;
    };
    const int moneda = t.totales.moneda_documento;

    // What the ticket asks for: its total and its tip (the tip is
    // paid with the ticket and enters the drawer or the card charge,
    // but no base).
    const double total = redondo(TotalNombrado(t.totales, QStringLiteral("Total"), aj).valor);
    const double propina = enPrincipal(numero(tPropina), moneda);
    const double debido = redondo(total + propina);
    const double entrega = enPrincipal(numero(tEntrega), moneda);
    const bool cuenta = sino(tCuenta);

    FilaCierreCaja f;
    f.clase = ClaseFilaCierre::Ticket;
    f.numero = t.numero;
    f.fecha = t.columna(tFecha).toDate();
    f.aplazado = sino(tAplazado);
    // The row's texts, when the rows are kept.
    const QString hora = conFilas ? TextoHora(t.columna(tHora)) : QString();
    const QString descripcion =
        conFilas ? (f.aplazado ? QStringLiteral("APLAZADO. ") : QString()) % u"Hora: " % hora % u". Cliente: " %
                       nombres.nombre(mClientes, t.columna(tCliente))
                 : QString();
    const std::vector<PagoTicketCierre> partes = PartesPagoTicket(
        texto(tForma), entrega, {texto(tFP1), texto(tFP2), texto(tFP3)},
        {enPrincipal(numero(tE1), moneda), enPrincipal(numero(tE2), moneda), enPrincipal(numero(tE3), moneda)});

    // A parked ticket has not been paid: whatever method and amount
    // the screen filled in, it brings in nothing yet. One row, in
    // no figure; the closing in which it is paid counts it.
    if (f.aplazado) {
        f.formaPago = partes.front().forma;
        f.efectivo = f.formaPago == kEfectivo;
        f.descripcion = descripcion;
        f.sinCobrar = debido;
        anotarTicket(std::move(f));
        return;
    }

    std::array<double, 5> bases{};
    CifrasCierreCaja& c = r.cifras;
    // What the ticket sold at each of its rates, VAT included: the
    // rate's base with its VAT, the last rate taking what is left of
    // the ticket's total, so that the rates add up to what it sold.
    const std::vector<TramoIVA>& tramos = t.totales.desglose.iva;
    std::vector<double> ventas(tramos.size());
    double resto = total;
    for (size_t i = 0; i < tramos.size(); ++i) {
        ventas[i] = i + 1 < tramos.size()
                        ? redondo(ImporteAMonedaPrincipal(aj, tramos[i].base + tramos[i].cuota, moneda))
                        : resto;
        resto = redondo(resto - ventas[i]);
    }
    for (size_t k = 0; k < 5; ++k) {
        const TramoIVA* tramo = primeraVez[k] ? t.totales.desglose.TramoDeIVA(aj.TiposIVA[k]) : nullptr;
        if (!tramo)
            continue;
        bases[k] = redondo(ImporteAMonedaPrincipal(aj, tramo->base, moneda));
        c.VentasTipo[k] += ventas[size_t(tramo - tramos.data())];
    }
    c.TotalPersonas += static_cast<qint32>(numero(tPersonas));

    const RepartoTicketCierre reparto = RepartirTicketCierre(debido, entrega, cuenta, partes, decP);
    c.DescuentosTickets += redondo(ImporteAMonedaPrincipal(aj, t.totales.imp_dtopp, moneda));
    c.Propinas += propina;
    c.PendienteCuenta += redondo(debido - reparto.cobrado);

    // Each split's bases follow its share of what the ticket brought
    // in; the last split takes what is left, so the ticket's bases
    // are counted once. With nothing brought in, the ticket's own row
    // keeps them.
    std::array<double, 5> repartido{};
    const QString horaPersonas =
        conFilas ? u"Hora: " % hora % u". Personas: " % FormatearValor(static_cast<qint32>(numero(tPersonas)))
                 : QString();
    for (size_t s = 0; s < partes.size(); ++s) {
        FilaCierreCaja p = f;
        p.formaPago = partes[s].forma;
        p.efectivo = p.formaPago == kEfectivo;
        p.importe = reparto.importes[s];
        const bool ultima = s + 1 == partes.size();
        for (size_t k = 0; k < 5; ++k) {
            if (reparto.cobrado == 0)
                p.bases[k] = s == 0 ? bases[k] : 0;
            else if (ultima)
                p.bases[k] = redondo(bases[k] - repartido[k]);
            else
                p.bases[k] = redondo(bases[k] * reparto.importes[s] / reparto.cobrado);
            repartido[k] += p.bases[k];
        }
        if (s == 0)
            p.descripcion = descripcion;
        else if (s == 1)
            p.descripcion = horaPersonas;
        else if (conFilas)
            p.descripcion = horaPersonas + QStringLiteral(". Empleado: ") +
                            nombres.nombre(mEmpleados, t.columna(tEmpleado));
        anotarTicket(std::move(p));
    }
}

void Calculo::cerrarTickets()
{
    r.cifras.SumaTicketsEfectivo = redondo(r.cifras.SumaTicketsEfectivo);
    r.cifras.SumaTicketsTarjeta = redondo(r.cifras.SumaTicketsTarjeta);
    r.cifras.DescuentosTickets = redondo(r.cifras.DescuentosTickets);
    r.cifras.Propinas = redondo(r.cifras.Propinas);
    r.cifras.PendienteCuenta = redondo(r.cifras.PendienteCuenta);
    for (size_t k = 0; k < 5; ++k) {
        r.cifras.BasesEfectivo[k] = redondo(r.cifras.BasesEfectivo[k]);
        r.cifras.BasesTarjeta[k] = redondo(r.cifras.BasesTarjeta[k]);
        r.cifras.VentasTipo[k] = redondo(r.cifras.VentasTipo[k]);
    }
}


void Calculo::tickets()
{
    CalcularTotalesDocumentos(
        bd, kTicketsVenta, aj, SeleccionTicketsCierre(e, r.cierre), [this](const TotalesSeleccionado& t) { ticket(t); },
        OpcionesTotalesCierreCaja());
    cerrarTickets();
}

// One kind of money record.
struct ClaseRegistroCierre {
    ClaseFilaCierre clase;
    const char* tabla;
    const char* clave;
    const char* fecha;
    bool pagado;         // only paid records
    bool sinTickets;     // receipts of tickets are counted with the tickets
    const char* forma;   // the column of the method a record was taken with (none: always cash)
    const char* parte;   // the party's code, or the free text
    std::optional<MaestroCierre> maestro; // the party's table; none for a free text
    const char* prefijo;
    int signo;
};
// In the order they are listed: money in, then money out.
const ClaseRegistroCierre kRegistrosCierre[kClasesRegistroCierre] = {
    {ClaseFilaCierre::ReciboCliente, "Recibos de Clientes", "Numero Recibo", "Vencimiento", true, true,
     "Forma de Cobro", "Cliente", mClientes, "Cliente: ", +1},
    {ClaseFilaCierre::Ingreso, "Ingresos", "Numero Ingreso", "Fecha", false, false, nullptr, "Causante", std::nullopt,
     "Causante: ", +1},
    {ClaseFilaCierre::CobroNotaVenta, "Cobros de Notas de Venta", "Numero Cobro", "Vencimiento", true, false, nullptr,
     "Cliente", mClientes, "Cliente: ", +1},
    {ClaseFilaCierre::PagoProveedor, "Pagos a Proveedores", "Numero Pago", "Vencimiento", true, false, nullptr,
     "Proveedor", mProveedores, "Prov.: ", -1},
    {ClaseFilaCierre::PagoRepresentante, "Pagos a Representantes", "Numero Pago", "Vencimiento", true, false, nullptr,
     "Representante", mRepresentantes, "Repr.: ", -1},
    {ClaseFilaCierre::PagoEmpleado, "Pagos a Empleados", "Numero Pago", "Vencimiento", true, false, nullptr,
     "Empleado", mEmpleadosConCodigo, "Cam.: ", -1},
    {ClaseFilaCierre::Gasto, "Gastos", "Numero Gasto", "Fecha", false, false, nullptr, "Causante", std::nullopt,
     "Causante: ", -1},
    {ClaseFilaCierre::PagoNotaCompra, "Pagos de Notas de Compra", "Numero Pago", "Vencimiento", true, false, nullptr,
     "Proveedor", mProveedores, "Prov.: ", -1},
};

// The statement that reads the money records of kind `k` that `donde`
// picks (a condition with ? placeholders), in the order of their keys:
// key, date, amount, currency, party, till, closing, and the method where
// the table keeps it (conForma). `pendientes`: the till's open records,
// leaving out those invoiced elsewhere, which are not cash of the till (a
// table that has no such mark has none of them); a past closing shows every
// record it stamped, as the closing marked them itself.
QString SentenciaRegistros(const ClaseRegistroCierre& k, const dao::TableDef& definicion, bool conForma,
                           const QString& donde, bool pendientes)
{
    QString sql = QStringLiteral("SELECT [%1],[%2],[Importe],[Moneda],[%3],[Caja],[Historico]%4 FROM [%5] WHERE ")
                      .arg(QString::fromUtf8(k.clave), QString::fromUtf8(k.fecha), QString::fromUtf8(k.parte),
                           conForma ? QStringLiteral(",[%1]").arg(QString::fromUtf8(k.forma)) : QString(),
                           QString::fromUtf8(k.tabla)) +
                  donde;
    if (pendientes && definicion.campo(QStringLiteral("Facturado")))
        sql += QStringLiteral(" AND ([Facturado]=0 OR [Facturado] IS NULL)");
    if (k.pagado)
        sql += QStringLiteral(" AND [Estado]='Pagado'");
    if (k.sinTickets)
        sql += QStringLiteral(" AND ([Descripcion] IS NULL OR [Descripcion] NOT LIKE 'Tickets*')");
    return sql + QStringLiteral(" ORDER BY [%1]").arg(QString::fromUtf8(k.clave));
}

// Whether the table of kind `k` keeps the method a record was taken with.
bool ConFormaRegistro(const ClaseRegistroCierre& k, const dao::TableDef& definicion)
{
    return k.forma && definicion.campo(QString::fromUtf8(k.forma));
}

void Calculo::registro(const ClaseRegistroCierre& k, const dao::Recordset& rs, bool conForma)
{
    CifraRegistrosCierre& cifra = r.cifras.registros[RegistroDeClase(k.clase)];
    FilaCierreCaja f;
    f.clase = k.clase;
    f.numero = rs.value(0).toInt();
    f.fecha = rs.value(1).toDate();
    f.importe = enPrincipal(rs.value(2).toDouble(), rs.value(3).toInt());
    if (conFilas) {
        const QVariant parte = rs.value(4);
        f.descripcion = QString::fromUtf8(k.prefijo) +
                        (k.maestro ? nombres.nombre(*k.maestro, parte) : FormatearValor(parte));
    }
    f.formaPago = conForma && !rs.value(7).isNull() ? rs.value(7).toString().trimmed() : QString();
    // A record taken with a method other than cash (a receipt the
    // till collected by card) is a card row: counted with the card
    // takings, never in the drawer. One that names no method is cash,
    // as every record was before the method was kept.
    f.efectivo = f.formaPago.isEmpty() || f.formaPago == kEfectivo;
    if (f.efectivo) {
        cifra.suma += f.importe;
        ++cifra.cuenta;
    } else {
        r.cifras.SumaTicketsTarjeta += f.importe;
        ++r.cifras.NumTicketsTarjeta;
        r.cifras.RegistrosTarjeta += f.importe;
    }
    if (conFilas)
        r.filas.push_back(std::move(f));
}

void Calculo::cerrarClaseRegistros(const ClaseRegistroCierre& k)
{
    CifraRegistrosCierre& cifra = r.cifras.registros[RegistroDeClase(k.clase)];
    cifra.suma = redondo(cifra.suma);
}

void Calculo::cerrarRegistros()
{
    r.cifras.SumaTicketsTarjeta = redondo(r.cifras.SumaTicketsTarjeta);
    r.cifras.RegistrosTarjeta = redondo(r.cifras.RegistrosTarjeta);
    r.hayRegistros = true;
}

void Calculo::registros()
{
    // A past closing shows the records it took, of its own till.
    const qint32 caja = r.cierre ? r.cierre->caja : e.CajaActual;
    const qint32 historico = r.cierre ? r.cierre->numero : -1;
    for (const ClaseRegistroCierre& k : kRegistrosCierre) {
        const dao::TableDef definicion = bd.TableDefinition(QString::fromUtf8(k.tabla));
        const bool conForma = ConFormaRegistro(k, definicion);
        dao::Recordset rs = bd.OpenRecordset(
            SentenciaRegistros(k, definicion, conForma, QStringLiteral("[Historico]=? AND [Caja]=?"), !r.cierre),
            {historico, caja}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            registro(k, rs, conForma);
        cerrarClaseRegistros(k);
    }
    cerrarRegistros();
}

void Calculo::totalesFinales()
{
    CifrasCierreCaja& c = r.cifras;
    if (r.cierre) {
        c.SaldoInicial = r.cierre->saldoInicial;
        c.Total = r.cierre->total;
    } else {
        double saldo = 0;
        const qint32 turno = ConvertirTextoALong(e.turno);
        if (!e.turno.trimmed().isEmpty()) {
            dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Saldo inicial] FROM [Turnos] WHERE [Codigo]=?"),
                                                 {turno}, dao::dbOpenSnapshot);
            if (!rs.Eof())
                saldo = rs.value(0).toDouble();
        }
        c.SaldoInicial = redondo(saldo);
        r.totalesFinales = true;
    }
    // The drawer: cash tickets and the money records with the starting cash;
    // card tickets are not in the drawer.
    double total = c.SumaTicketsEfectivo + c.SaldoInicial;
    for (const ClaseRegistroCierre& k : kRegistrosCierre)
        total += k.signo * c.registros[RegistroDeClase(k.clase)].suma;
    if (!r.cierre)
        c.Total = redondo(total);
    c.DineroContabilizado = redondo(total + c.SumaTicketsTarjeta);
}

bool MismoImporte(double a, double b, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    return std::llround(Redondear(a, decimales) * escala) == std::llround(Redondear(b, decimales) * escala);
}

void Calculo::comprobaciones()
{
    r.cerrable = false;
    // While the figures are hidden the user may be made to count the drawer:
    // the counted cash must then be the cash the drawer should hold.
    const bool cuadre = e.figurasOcultas && e.obligaCuadre;
    if (cuadre) {
        if (const std::optional<QString> motivo = MotivoImporteContadoNoValido(e.txtImporteCaja)) {
            r.avisos << *motivo;
            return;
        }
        const std::optional<double> contado =
            e.txtImporteCaja.trimmed().isEmpty() ? std::nullopt : LeerCifraTecleada(e.txtImporteCaja, ClaseCifra::Importe);
        if (!contado || !MismoImporte(*contado, r.cifras.Total, decP)) {
            r.avisos << QStringLiteral("Dinero en caja distinto al contabilizado revisar cierre o caja!!!");
            return;
        }
    }
    if (e.impedirAplazados && r.cifras.HayTicketsAplazados) {
        r.avisos << QStringLiteral("Imposible Cerrar Caja con Tickets Aplazados");
        return;
    }
    r.cerrable = true;
    r.mostrarTotal = cuadre;
}

} // namespace

std::optional<QString> MotivoImporteContadoNoValido(const QString& texto)
{
    if (LeerCifraTecleada(texto, ClaseCifra::Importe)
        || std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return TextoCifraNoValida(QStringLiteral("El importe contado en caja"), false);
}

ResultadoCierreCaja calcula_cierre_caja(dao::Database& bd, const EntradaCierreCaja& entrada,
                                        const AjustesImportes& ajustes)
{
    ResultadoCierreCaja r;
    r.modo = entrada.modo();
    r.caja = entrada.CajaActual;
    r.fecha = r.modo == ModoCierreCaja::Pendientes ? Hoy() : entrada.dia;
    if (r.modo == ModoCierreCaja::Historico) {
        r.cierre = LeerCierreGuardado(bd, entrada.ResultadoSeleccion);
        if (!r.cierre)
            throw ErrorNumerado(3021, QStringLiteral("No existe el cierre de caja nº %1.").arg(entrada.ResultadoSeleccion));
        r.cajaCierre = LeerCampoTabla(QStringLiteral("Cajas"), r.cierre->caja, QStringLiteral("Nombre"), true, true);
        r.caja = r.cierre->caja;
        r.fecha = r.cierre->fecha;
        r.TxtFecha = FormatearValor(r.cierre->fecha);
    } else if (r.modo == ModoCierreCaja::Pendientes) {
        r.TxtFecha = FormatearValor(r.fecha);
    } else if (r.modo == ModoCierreCaja::FranjaFechas) {
        r.TxtFecha = entrada.txtFecha1 + QStringLiteral(" / ") + entrada.txtFecha2;
    } else {
        r.TxtFecha = FormatearValor(entrada.dia);
    }

    Calculo calculo{bd, entrada, ajustes, r};
    calculo.tickets();
    if (r.filas.empty()) {
        r.MensajeCierre = QStringLiteral("No existe ningún ticket pendiente.\nImposible hacer cierre de caja.");
        return r;
    }
    calculo.registros();
    calculo.totalesFinales();
    if (r.modo == ModoCierreCaja::Pendientes)
        calculo.comprobaciones();
    return r;
}

QString SentenciaRegistrosCierre(dao::Database& bd, ClaseFilaCierre clase, const QString& donde, bool pendientes)
{
    for (const ClaseRegistroCierre& k : kRegistrosCierre)
        if (k.clase == clase) {
            const dao::TableDef definicion = bd.TableDefinition(QString::fromUtf8(k.tabla));
            return SentenciaRegistros(k, definicion, ConFormaRegistro(k, definicion), donde, pendientes);
        }
    return {};
}

std::vector<CierreCalculado> CalcularCierresGuardados(dao::Database& bd, const QString& donde,
                                                      const QVariantList& parametros, const AjustesImportes& ajustes)
{
    std::vector<CierreCalculado> cierres;
    {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [Histórico Cierres Caja] AS H WHERE %1 ORDER BY H.[Numero]").arg(donde),
            parametros, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            cierres.push_back({CierreDeFila(rs), {}});
    }
    if (cierres.empty())
        return cierres;
    // Each closing computed as calcula_cierre_caja computes it, its figures
    // alone: its tickets through the index of their stamp, in number order,
    // and the money records of all of them in one walk of each table in the
    // order of their keys, each handed to its closing, which so gets its own
    // in the order its own list takes them.
    EntradaCierreCaja entrada;
    entrada.ResultadoSeleccion = cierres.front().cierre.numero;
    std::vector<ResultadoCierreCaja> resultados(cierres.size());
    std::vector<Calculo> calculos;
    calculos.reserve(cierres.size());
    QHash<qint32, size_t> posicion;
    for (size_t i = 0; i < cierres.size(); ++i) {
        ResultadoCierreCaja& r = resultados[i];
        r.modo = ModoCierreCaja::Historico;
        r.cierre = cierres[i].cierre;
        r.caja = r.cierre->caja;
        r.fecha = r.cierre->fecha;
        calculos.push_back(Calculo{bd, entrada, ajustes, r});
        calculos.back().conFilas = false;
        posicion.insert(r.cierre->numero, i);
    }
    for (Calculo& c : calculos)
        c.tickets();
    // A closing whose selection gives no ticket has an empty list: its
    // records are not read (MensajeCierre).
    const QString tomados = QStringLiteral("[Historico] IN (SELECT H.[Numero] FROM [Histórico Cierres Caja] AS H "
                                           "WHERE %1)")
                                .arg(donde);
    for (const ClaseRegistroCierre& k : kRegistrosCierre) {
        const dao::TableDef definicion = bd.TableDefinition(QString::fromUtf8(k.tabla));
        const bool conForma = ConFormaRegistro(k, definicion);
        dao::Recordset rs = bd.OpenRecordset(SentenciaRegistros(k, definicion, conForma, tomados, false), parametros,
                                             dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto it = posicion.constFind(rs.value(6).toInt());
            if (it == posicion.cend())
                continue;
            Calculo& c = calculos[*it];
            // Of the closing's own till.
            if (c.hayTickets && rs.value(5).toInt() == c.r.cierre->caja)
                c.registro(k, rs, conForma);
        }
        for (Calculo& c : calculos)
            if (c.hayTickets)
                c.cerrarClaseRegistros(k);
    }
    for (size_t i = 0; i < calculos.size(); ++i) {
        Calculo& c = calculos[i];
        if (c.hayTickets) {
            c.cerrarRegistros();
            c.totalesFinales();
        }
        cierres[i].cifras = resultados[i].cifras;
    }
    return cierres;
}

} // namespace brv
