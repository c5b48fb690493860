/*
 * Turns a cashier's keys and clicks into the payment of one ticket. Each row holds its amount as
 * text and as number, and FijarImporte writes both together. The keys build a candidate text and
 * pass it to teclaEnFila, which checks it, stores it and calls RecalcularImportes; that derives
 * the amount given and the change, which the decisions on customer, acceptance and cash machines
 * then read. The shown change also depends on EntregaCuenta, so RecalcularImportes has to run
 * again after that flag is changed.
 */
#include "pos/PagoTicket.h"

#include "core/LimitesValores.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/modCantidadPrecio.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"

#include <cmath>

namespace brv {

QStringList FormasPagoTpv(dao::Database& bd)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Nombre] FROM [Formas de Pago] WHERE [Mostrar en TPV]=True ORDER BY [Codigo]"),
        dao::dbOpenDynaset);
    QStringList nombres;
    for (; !rs.Eof(); rs.MoveNext())
        nombres << FormatearValor(rs(QStringLiteral("Nombre")));
    return nombres;
}

// A main currency of 1 takes the peseta decimals, any other value the euro ones. Rounding and the
// key check both use this figure, so they agree.
int DecimalesMonedaPrincipal()
{
    return MonedaPrincipal == 1 ? NumDecimalesPesetas : NumDecimalesEuros;
}

QString TextoCentimos(qint64 centimos, QChar separador)
{
    const bool negativo = centimos < 0;
    const qint64 absoluto = negativo ? -centimos : centimos;
    QString texto = QString::number(absoluto / 100);
    const qint64 resto = absoluto % 100;
    if (resto != 0) {
        QString decimales = QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0'));
        // One chop is enough: the remainder is not zero here, so its two digits cannot both be
        // "0".
        if (decimales.endsWith(QLatin1Char('0')))
            decimales.chop(1);
        texto += separador + decimales;
    }
    return negativo ? QLatin1Char('-') + texto : texto;
}

namespace {

// An amount of the main currency as the list and the labels show it.
QString textoImporte(double valor)
{
    return FormatearValor(valor, MonedaPrincipal);
}

// nearbyint follows the current rounding mode, by default halves to even: 0.125 becomes 12.5 and
// then 12 cents.
qint64 aCentimos(double valor)
{
    return qint64(std::nearbyint(valor * 100.0));
}

} // namespace

PagoTicket::PagoTicket(const QString& totalTicket, const QStringList& otrasFormas)
    : totalTexto_(totalTicket), total_(ConvertirTextoASingle(totalTicket))
{
    filas_.push_back({FilaEfectivo, QString(), 0});
    filas_.push_back({FilaTarjeta, QString(), 0});
    for (const QString& nombre : otrasFormas)
        filas_.push_back({nombre, QString(), 0});
    RecalcularImportes();
}

// An index outside the list is ignored, so seleccionada_ stays a valid row, which actual() relies
// on.
void PagoTicket::Seleccionar(int fila)
{
    if (fila >= 0 && fila < int(filas_.size()))
        seleccionada_ = fila;
}

// The index is not checked here, and the totals are not touched: follow it with RecalcularImportes
// once the rows are set.
void PagoTicket::FijarImporte(int fila, const QString& texto)
{
    FilaPago& f = filas_[size_t(fila)];
    f.importe = texto;
    f.valor = ConvertirTextoADouble(texto);
}

// Zero when the sale is on account or short, so the result is never negative: 12 given for 10
// leaves 2.
double PagoTicket::Cambio() const
{
    if (EntregaCuenta || total_ > entrega_)
        return 0;
    return entrega_ - total_;
}

// Writes to the selected row, which is the cash row only until another one is selected, so it
// belongs right after construction.
void PagoTicket::AsignarTotalAlCargar()
{
    FijarImporte(seleccionada_, totalTexto_);
    RecalcularImportes();
}

void PagoTicket::RecalcularImportes()
{
    double suma = 0;
    int conImporte = 0;
    for (const FilaPago& f : filas_) {
        suma += f.valor;
        if (f.valor != 0)
            ++conImporte;
    }
    // At most three methods carry an amount: the first other row that holds
    // one gives it up. Amounts change one row at a time, so one is enough.
    if (conImporte > 3) {
        // The search starts at the cash row and skips the selected one. With 5 on each of four
        // rows and the fourth selected, cash drops to 0 and the sum goes from 20 to 15.
        for (int i = 0; i < int(filas_.size()); ++i) {
            if (i == seleccionada_ || filas_[size_t(i)].valor == 0)
                continue;
            // Subtract before FijarImporte, which overwrites the number being taken out.
            suma -= filas_[size_t(i)].valor;
            FijarImporte(i, QStringLiteral("0"));
            break;
        }
    }
    // The amount given is what its text shows: the sum at the currency's decimals.
    entrega_ = Redondear(suma, DecimalesMonedaPrincipal());
    entregaTexto_ = textoImporte(suma);
    // The same condition as in Cambio(); change both together or the label and the number will
    // disagree.
    if (EntregaCuenta || total_ > entrega_)
        cambioTexto_ = FormatearValor(0);
    else
        cambioTexto_ = FormatearValor(entrega_ - total_, 5);
}

// Resets some rows, then adds what is still owed to the selected one. With a total of 20 and cash
// at 5, a click on the card row gives it 15. An index out of range leaves the selection as it was,
// and the rest lands on that row.
void PagoTicket::ClicFila(int fila)
{
    Seleccionar(fila);
    double suma = 0;
    for (FilaPago& f : filas_) {
        const auto numero = LeerNumeroRegional(f.importe);
        // A row holding exactly the total is emptied as well, so a click moves the whole payment:
        // cash at 20 of 20 goes to 0 and the clicked row takes 20.
        if (f.importe.isEmpty() || !numero || *numero == total_)
            f.importe = QStringLiteral("0");
        // The text may just have been reset, so the number is resolved again before it is summed.
        f.valor = ConvertirTextoADouble(f.importe);
        suma += f.valor;
    }
    // What is still owed, at the currency's decimals, so that rows that
    // cover the total exactly leave nothing behind.
    const double resto = Redondear(total_ - suma, DecimalesMonedaPrincipal());
    if (resto > 0) {
        FilaPago& f = actual();
        FijarImporte(seleccionada_, textoImporte(f.valor + resto));
    }
    RecalcularImportes();
}

// Every key and the CashGuard amount end here. The checks come before FijarImporte, so a refused
// text never reaches the row.
bool PagoTicket::teclaEnFila(const QString& texto)
{
    // A lone "-" is the start of a negative amount, on its way.
    if (texto != QLatin1String("-") && !LeerCifraTecleada(texto, ClaseCifra::Importe))
        return false;
    // No more decimals than the currency has: the amount given is kept at
    // the currency's decimals, and a row holding more would be stored as a
    // method's amount that no longer adds up to it.
    const qsizetype separador = texto.lastIndexOf(TecladoSeparadorDecimal());
    // With two decimals, "12,345" has its separator at 2 and size 6, so 3 decimals, and is
    // refused. Without a separator the index is -1 and the check is skipped.
    if (separador >= 0 && texto.size() - separador - 1 > DecimalesMonedaPrincipal())
        return false;
    FijarImporte(seleccionada_, texto);
    RecalcularImportes();
    return true;
}

bool PagoTicket::PulsarDigito(int digito)
{
    // The row was filled with the total at load, so the first digit or decimal key starts from "0"
    // instead of adding to that total. Whichever of the two keys comes first uses up the flag.
    if (AsignarImporteEntrega && PrimeraVez) {
        actual().importe = QStringLiteral("0");
        PrimeraVez = false;
    }
    return teclaEnFila(TecladoPulsarDigito(actual().importe, digito));
}

bool PagoTicket::PulsarDecimal(QChar separador)
{
    if (AsignarImporteEntrega && PrimeraVez) {
        actual().importe = QStringLiteral("0");
        PrimeraVez = false;
    }
    return teclaEnFila(TecladoPulsarDecimal(actual().importe, separador));
}

std::optional<QString> PagoTicket::MotivoNoAceptable() const
{
    for (const FilaPago& f : filas_)
        if (!CifraValida(f.valor, ClaseCifra::Importe))
            return TextoCifraNoValida(QStringLiteral("El importe de ") + f.nombre, false);
    // Rows that are each within bounds can still add up to a sum beyond them, so the sum is
    // checked on its own.
    if (!CifraValida(entrega_, ClaseCifra::Importe))
        return TextoCifraNoValida(QStringLiteral("La entrega"), true);
    return std::nullopt;
}

void PagoTicket::Limpiar()
{
    teclaEnFila(QStringLiteral("0"));
}

void PagoTicket::Borrar()
{
    teclaEnFila(TecladoBorrarUltimo(actual().importe));
}

// A text that already has a minus stays as it is, so a second press does not undo the first. A
// text under two characters, such as "0", is replaced by "-"; "12" becomes "-12".
void PagoTicket::Menos()
{
    const QString texto = actual().importe;
    if (texto.contains(QLatin1Char('-'))) {
        teclaEnFila(texto);
        return;
    }
    teclaEnFila(texto.size() < 2 ? QStringLiteral("-") : QLatin1Char('-') + texto);
}

bool PagoTicket::Corto() const
{
    return total_ > entrega_;
}

bool PagoTicket::EsClienteGenerico(qint32 cliente)
{
    return cliente == 0 || cliente == CodigoClienteTickets || cliente == CodigoClienteTarjeta;
}

// A sale paid in full and not on account goes on with any customer, a generic one being replaced
// by the code for cash or card. A short or on-account sale needs a customer who is not generic.
DecisionCliente PagoTicket::DecidirCliente(qint32 cliente) const
{
    DecisionCliente d;
    d.cliente = cliente;
    const bool corto = Corto();
    if (!corto && !EntregaCuenta) {
        // The selected row decides, not the amounts: with the card row selected the card code is
        // used even if cash carries part of the payment.
        if (EsClienteGenerico(cliente))
            d.cliente = filas_[size_t(seleccionada_)].nombre == FilaEfectivo ? CodigoClienteTickets
                                                                              : CodigoClienteTarjeta;
        return d;
    }
    if (!EsClienteGenerico(cliente))
        return d;
    d.necesitaCliente = true;
    d.mensaje = (corto ? QStringLiteral("La cantidad entregada es menor que el total.") : QString()) +
                QLatin1Char('\n') + QStringLiteral("Tiene que asignar un cliente para este ticket.");
    return d;
}

std::array<RepartoPago, 3> PagoTicket::Repartos() const
{
    std::array<RepartoPago, 3> r;
    size_t libre = 0;
    for (const FilaPago& f : filas_) {
        // Stops before writing past the array; entries left over keep empty texts.
        if (libre == r.size())
            break;
        if (ConvertirTextoASingle(f.importe) != 0)
            r[libre++] = {f.nombre, f.importe};
    }
    return r;
}

qint64 PagoTicket::CentimosEfectivo() const
{
    // The constructor puts the cash row first and no method reorders the rows.
    return aCentimos(filas_.front().valor);
}

bool PagoTicket::AplicarImporteCashGuard(qint64 centimos)
{
    // The text is built with the separator teclaEnFila searches for, so its decimals are counted
    // properly.
    return teclaEnFila(TextoCentimos(centimos, TecladoSeparadorDecimal()));
}

bool PagoTicket::AceptarPermitidoCashGuard() const
{
    // On account Cambio() is 0, so there only an exact match passes.
    return Cambio() > 0 || total_ == entrega_;
}

// With 5 in cash and 15 by card for a total of 20, the machine is asked for 500 cents; with 50 in
// cash for 20 there is change, and it is asked for 2000.
qint64 PagoTicket::DeudaCashGuard() const
{
    return Cambio() == 0 ? CentimosEfectivo() : aCentimos(total_);
}

} // namespace brv
