/*
 * Turns one document into double-entry rows, appended to a journal table and a subaccount table
 * that the caller owns. The public calls go through efecto or factura with a flag that swaps debit
 * and credit, and both fill an Apunte that anadir spreads over the journal's columns. Rows are
 * appended as they are built, so an invoice refused for not balancing has already left rows in the
 * tables, and the caller must then discard them. Balancing rewrites the journal's last row, so
 * nothing else may append to the journal while an invoice is being booked.
 */
#include "accounting/contaplus/AsientosContaplus.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <algorithm>
#include <cmath>

namespace brv::contaplus {
namespace {

// A subaccount that does not fit its level (an overflow, as the number says).
constexpr int kErrorSubcuenta = 6;
// An entry whose debit and credit differ.
constexpr int kErrorDescuadre = 5;

// A rate as the tax tables keep it (single precision) read as its decimal
// value: 5.2 and not 5.19999980926514.
double tasa(double v) { return Redondear(v, 4); }

// The tolerance lets a single precision rate match its decimal value: 5.2 and 5.19999980926514
// differ by about 2e-7 and count as equal, while 5.2 and 5.21 do not.
bool mismaTasa(double a, double b) { return std::fabs(a - b) < 1e-6; }

} // namespace

QString FormarSubcuenta(const QString& raiz, const QString& nivel, const QString& codigo)
{
    // An empty or blank level fails the conversion as well, so it is refused instead of being read
    // as 0 digits.
    bool esNumero = false;
    const int digitos = nivel.trimmed().toInt(&esNumero);
    if (!esNumero)
        throw ErrorNumerado(kErrorSubcuenta,
                            QStringLiteral("El nivel de subcuenta «%1» no es un número de dígitos").arg(nivel));
    // The zeros fill what the root and the code leave free. With root 430, level 7 and code 12
    // that is 7 - 3 - 2 = 2, giving 4300012; code 1234 leaves 0 and gives 4301234; code 12345
    // leaves -1 and is refused, since cutting it would point to another account.
    const qsizetype ceros = digitos - raiz.size() - codigo.size();
    if (ceros < 0)
        throw ErrorNumerado(kErrorSubcuenta, QStringLiteral("La subcuenta de la cuenta %1 con el código %2 no cabe en "
                                                            "los %3 dígitos del nivel de subcuenta")
                                                 .arg(raiz, codigo)
                                                 .arg(digitos));
    return raiz + QString(ceros, QLatin1Char('0')) + codigo;
}

double Pesetas(double importe, const AjustesImportes& ajustes)
{
    // With a rate of 166.386 and no peseta decimals, 100 euros are 16638.6 and come out as 16639.
    // Callers pass euros that are already rounded, so both currencies start from the same figure.
    return Redondear(importe * ajustes.CambioMonedaSecundaria, ajustes.NumDecimalesPesetas);
}

QStringList CamposDiario(bool facturas)
{
    QStringList c{QStringLiteral("ASIEN"),     QStringLiteral("FECHA"),     QStringLiteral("SUBCTA"),
                  QStringLiteral("CONTRA"),    QStringLiteral("PTADEBE"),   QStringLiteral("CONCEPTO"),
                  QStringLiteral("PTAHABER"),  QStringLiteral("DOCUMENTO"), QStringLiteral("MONEDAUSO"),
                  QStringLiteral("EURODEBE"),  QStringLiteral("EUROHABER")};
    // These columns are asked for only when invoices are booked, because anadir leaves them
    // untouched on the rows of receipts and payments.
    if (facturas)
        c << QStringLiteral("FACTURA") << QStringLiteral("BASEIMPO") << QStringLiteral("IVA")
          << QStringLiteral("RECEQUIV") << QStringLiteral("BASEEURO");
    return c;
}

QStringList CamposSubcuentas()
{
    return {QStringLiteral("COD"),       QStringLiteral("TITULO"),    QStringLiteral("NIF"),
            QStringLiteral("DOMICILIO"), QStringLiteral("POBLACION"), QStringLiteral("PROVINCIA"),
            QStringLiteral("CODPOSTAL")};
}

// One journal row: its amount on one side, the other side 0.
struct AsientosContaplus::Apunte {
    int asiento = 0;
    QDate fecha;
    QString subcta, contra, concepto, documento;
    // True puts the amounts in the debit columns, false in the credit columns.
    bool debe = true;
    double euros = 0;
    double pesetas = 0;
    // The columns only invoice rows write (0 on their party and account rows).
    bool deFactura = false;
    qint32 factura = 0;
    double baseImpo = 0, iva = 0, recEquiv = 0, baseEuro = 0;
};

AsientosContaplus::AsientosContaplus(dbase::TablaDbase& diario, dbase::TablaDbase& subcuentas, CuentasEnlace cuentas,
                                     const AjustesImportes& ajustes, BuscarPersona buscar,
                                     std::vector<TipoImpuestoEnlace> tipos)
    : diario_(diario), subcuentas_(subcuentas), cuentas_(std::move(cuentas)), ajustes_(ajustes),
      buscar_(std::move(buscar)), tipos_(std::move(tipos))
{
}

// Amounts pass through here before they are booked or compared, so the balance is worked out on
// the same rounded figures that the journal receives.
double AsientosContaplus::euros(double importe) const { return Redondear(importe, ajustes_.NumDecimalesEuros); }

void AsientosContaplus::anadir(const Apunte& a)
{
    dbase::RegistroDbase r = diario_.nuevo();
    r.poner(QStringLiteral("ASIEN"), a.asiento);
    // A document without a valid date gets a null value in the column.
    r.poner(QStringLiteral("FECHA"), a.fecha.isValid() ? QVariant(a.fecha) : QVariant());
    r.poner(QStringLiteral("SUBCTA"), a.subcta);
    r.poner(QStringLiteral("CONTRA"), a.contra);
    r.poner(QStringLiteral("PTADEBE"), a.debe ? a.pesetas : 0.0);
    r.poner(QStringLiteral("CONCEPTO"), a.concepto);
    r.poner(QStringLiteral("PTAHABER"), a.debe ? 0.0 : a.pesetas);
    // Receipts and payments skip these columns, since a journal checked with CamposDiario(false)
    // need not have them.
    if (a.deFactura) {
        r.poner(QStringLiteral("FACTURA"), a.factura);
        r.poner(QStringLiteral("BASEIMPO"), a.baseImpo);
        r.poner(QStringLiteral("IVA"), a.iva);
        r.poner(QStringLiteral("RECEQUIV"), a.recEquiv);
    }
    r.poner(QStringLiteral("DOCUMENTO"), a.documento);
    r.poner(QStringLiteral("MONEDAUSO"), QStringLiteral("2"));
    r.poner(QStringLiteral("EURODEBE"), a.debe ? a.euros : 0.0);
    r.poner(QStringLiteral("EUROHABER"), a.debe ? 0.0 : a.euros);
    if (a.deFactura)
        r.poner(QStringLiteral("BASEEURO"), a.baseEuro);
    diario_.anadir(r);
}

void AsientosContaplus::subcuentaPersona(bool proveedor, const QString& subcuenta, const QVariant& codigo)
{
    // The row is added even when the person is not found, with the code alone, so that the
    // subaccount named in the journal still has its row.
    dbase::RegistroDbase r = subcuentas_.nuevo();
    r.poner(QStringLiteral("COD"), subcuenta);
    if (const std::optional<PersonaEnlace> p = buscar_(proveedor, codigo)) {
        // Texts are cut to a fixed number of characters before they are stored, here the first 30
        // of the company name.
        r.poner(QStringLiteral("TITULO"), FormatearValor(p->razonSocial).left(30));
        r.poner(QStringLiteral("NIF"), FormatearValor(p->nif));
        r.poner(QStringLiteral("DOMICILIO"), FormatearValor(p->domicilio).left(35));
        r.poner(QStringLiteral("POBLACION"), FormatearValor(p->poblacion).left(25));
        r.poner(QStringLiteral("PROVINCIA"), FormatearValor(p->provincia).left(20));
        r.poner(QStringLiteral("CODPOSTAL"), FormatearValor(p->codigoPostal, 99));
    }
    subcuentas_.anadir(r);
}

void AsientosContaplus::subcuentaFija(const QString& subcuenta, const QString& titulo)
{
    dbase::RegistroDbase r = subcuentas_.nuevo();
    r.poner(QStringLiteral("COD"), subcuenta);
    r.poner(QStringLiteral("TITULO"), titulo);
    subcuentas_.anadir(r);
}

// ---- Receipts and payments -----------------------------------------------------

void AsientosContaplus::recibo(const EfectoEnlace& e, int asiento) { efecto(e, asiento, false); }
void AsientosContaplus::pago(const EfectoEnlace& e, int asiento) { efecto(e, asiento, true); }

// Books a receipt or a payment as two mirrored rows with the same amount, which therefore balance
// without any correction. A receipt of 100 from a customer with code 12 credits 4300012 and debits
// 5700001 under the default accounts; a payment of 100 to a supplier with that code debits 4000012
// and credits 5700001.
void AsientosContaplus::efecto(const EfectoEnlace& e, int asiento, bool pago)
{
    const QString numero = FormatearValor(e.numero);
    const QString persona = FormarSubcuenta(pago ? cuentas_.proveedores : cuentas_.clientes, cuentas_.nivel,
                                            FormatearValor(e.persona));
    // A receipt may name the bank subaccount it was collected in; blanks alone name none.
    QString tesoreria = cuentas_.tesoreria;
    // The clause is looked at only for receipts, so a payment uses the configured treasury
    // subaccount whatever its clause field holds.
    if (!pago && !e.clausulas.isNull() && !e.clausulas.toString().trimmed().isEmpty())
        tesoreria = e.clausulas.toString().trimmed();

    Apunte a;
    a.asiento = asiento;
    a.fecha = e.vencimiento;
    a.concepto = (pago ? QStringLiteral("Mi Pago n. ") : QStringLiteral("Mi Recibo n. ")) + numero;
    a.documento = (pago ? QStringLiteral("Pago") : QStringLiteral("Rec.")) + numero;
    a.euros = euros(e.importe);
    // Worked out from the rounded euros, and shared by both rows, so the peseta columns balance
    // too.
    a.pesetas = Pesetas(a.euros, ajustes_);

    // The person's side: a receipt credits the customer, a payment debits the supplier.
    a.subcta = persona;
    a.contra = tesoreria;
    a.debe = pago;
    anadir(a);
    subcuentaPersona(pago, persona, e.persona);

    // The same Apunte is reused for the second row: entry number, date, texts and amounts stay,
    // and only the accounts and the side change places.
    a.subcta = tesoreria;
    a.contra = persona;
    a.debe = !pago;
    anadir(a);
    // Only a payment adds a subaccount row for the treasury; a receipt adds just the customer's.
    if (pago)
        subcuentaFija(tesoreria, QStringLiteral("TESORERIA"));
}

// ---- Invoices --------------------------------------------------------------------

void AsientosContaplus::facturaVenta(const FacturaEnlace& f, int asiento) { factura(f, asiento, false); }
void AsientosContaplus::facturaCompra(const FacturaEnlace& f, int asiento) { factura(f, asiento, true); }

// Books the party for the total, the sales or purchase account for the taxable base, then the tax
// rows, and finally squares or refuses the entry. A sale of 100 with 21 of VAT debits the customer
// 121 and credits 100 to sales and 21 to VAT.
void AsientosContaplus::factura(const FacturaEnlace& f, int asiento, bool compra)
{
    const TotalesDocumento& t = f.totales;
    const QString numero = FormatearValor(f.numero);
    const QString parte =
        FormarSubcuenta(compra ? cuentas_.proveedores : cuentas_.clientes, cuentas_.nivel, FormatearValor(f.persona));
    const QString contrapartida = compra ? cuentas_.compras : cuentas_.ventas;
    const QString raizIva = compra ? cuentas_.ivaSoportado : cuentas_.ivaRepercutido;
    const QString tituloIva = compra ? QStringLiteral("IVA SOPORTADO AL ") : QStringLiteral("IVA REPERCUTIDO AL ");
    // A sale debits the customer and credits the rest; a purchase the other way round.
    const bool debeParte = !compra;
    const double total = euros(t.imp_total);
    const double base = euros(t.imp_baseim);

    // A copy of each row written, in the same order as in the journal, from which the balance is
    // worked out at the end.
    std::vector<Apunte> apuntes;
    Apunte a;
    a.asiento = asiento;
    a.fecha = f.fecha;
    a.concepto = (compra ? QStringLiteral("Entrada n. ") : QStringLiteral("Mi Factura n. ")) + numero;
    a.documento = (compra ? QStringLiteral("Ent.") : QStringLiteral("Fac.")) + numero;
    a.deFactura = true;
    // Pesetas are filled in here from the row's euros, so a row copied from another cannot keep
    // stale ones. Writing and remembering go together: the balancing step relies on the last
    // element of apuntes being the journal's last row.
    auto apuntar = [&](Apunte fila) {
        fila.pesetas = Pesetas(fila.euros, ajustes_);
        anadir(fila);
        apuntes.push_back(fila);
    };

    Apunte p = a;
    p.subcta = parte;
    p.contra = contrapartida;
    p.debe = debeParte;
    p.euros = total;
    apuntar(p);
    subcuentaPersona(compra, parte, f.persona);

    Apunte c = a;
    c.subcta = contrapartida;
    c.contra = parte;
    c.debe = !debeParte;
    c.euros = base;
    apuntar(c);
    subcuentaFija(contrapartida, compra ? QStringLiteral("COMPRAS") : QStringLiteral("VENTAS"));

    // The tax rows: each rate of the breakdown once, under the first tax
    // type that carries it (and its surcharge, when it has one), in the
    // order of the tax types and then of the breakdown.
    struct Tramo {
        // Positions in tipos_ and in the breakdown rows, kept as sort keys; tipo also finds the
        // tax type again when its rows are written.
        size_t tipo;
        size_t orden;
        double base, cuota, baseRecargo, cuotaRecargo;
    };
    std::vector<Tramo> tramos;
    QStringList sinAsiento; // what the rows could not book, for the refusal
    const std::vector<FilaDesglose> filas = FilasDesglose(t.desglose, false);
    for (size_t k = 0; k < filas.size(); ++k) {
        const FilaDesglose& fila = filas[k];
        // Stays 0 when the row has no surcharge, so a non-zero value also proves that fila.recargo
        // can be read further down.
        const double cuotaRecargo = fila.recargo ? euros(fila.recargo->cuota) : 0;
        // A surcharge without a VAT rate of its own has no tax type to be booked under. It is only
        // noted, and the amount left out shows up as a difference in the balance.
        if (!fila.iva) {
            if (cuotaRecargo != 0)
                sinAsiento << QStringLiteral("el recargo del %1 % no va con un solo tipo de IVA")
                                  .arg(FormatearValor(tasa(fila.recargo->tipo)));
            continue;
        }
        const double cuota = euros(fila.iva->cuota);
        // Compared with zero and not by sign, so negative amounts, as on a credit note, still get
        // their rows.
        if (cuota == 0 && cuotaRecargo == 0)
            continue;
        std::optional<size_t> elegido;
        // The first type with the VAT rate is taken provisionally, and a later one replaces it
        // only if its surcharge matches too. With types 21/0 and 21/5.2 in that order, a row at 21
        // without surcharge stops at the first, and one with a 5.2 surcharge moves on to the
        // second. If no surcharge matches, the first VAT match stands.
        for (size_t i = 0; i < tipos_.size(); ++i) {
            if (!mismaTasa(tipos_[i].iva, fila.iva->tipo))
                continue;
            if (!elegido)
                elegido = i;
            if (cuotaRecargo != 0 && mismaTasa(tipos_[i].recargo, fila.recargo->tipo)) {
                elegido = i;
                break;
            }
            if (cuotaRecargo == 0)
                break;
        }
        if (!elegido) {
            sinAsiento << QStringLiteral("el IVA del %1 % no es de ningún tipo de impuesto")
                              .arg(FormatearValor(tasa(fila.iva->tipo)));
            continue;
        }
        tramos.push_back({*elegido, k, euros(fila.iva->base), cuota,
                          fila.recargo ? euros(fila.recargo->base) : 0, cuotaRecargo});
    }
    // The type comes before the breakdown position, so rows found as (type 2, position 0) and
    // (type 0, position 1) are written with type 0 first.
    std::stable_sort(tramos.begin(), tramos.end(),
                     [](const Tramo& x, const Tramo& y) { return std::tie(x.tipo, x.orden) < std::tie(y.tipo, y.orden); });
    for (const Tramo& tr : tramos) {
        const TipoImpuestoEnlace& tipo = tipos_[tr.tipo];
        const QString titulo = tituloIva + FormatearValor(tasa(tipo.iva)) + QStringLiteral(" %");
        const bool conRecargo = tr.cuotaRecargo != 0;
        Apunte v = a;
        // With a surcharge the subaccount ends in the tax type's code, otherwise in the rate
        // itself. Under root 477 and level 7, a rate written as 21 gives 4770021, and a surcharged
        // type with code 3 gives 4770003.
        v.subcta = FormarSubcuenta(raizIva, cuentas_.nivel,
                                   conRecargo ? FormatearValor(tipo.codigo) : FormatearValor(tasa(tipo.iva)));
        v.contra = parte;
        v.debe = !debeParte;
        v.euros = tr.cuota;
        // Only tax rows carry the invoice number and the bases; the party and account rows keep
        // the zeros of the template.
        v.factura = f.numero;
        v.baseImpo = Pesetas(tr.base, ajustes_);
        v.iva = tasa(tipo.iva);
        v.recEquiv = conRecargo ? tasa(tipo.recargo) : 0;
        v.baseEuro = tr.base;
        apuntar(v);
        subcuentaFija(v.subcta, titulo);
        if (!conRecargo)
            continue;
        // The surcharge's own base: that of the lines that carry it.
        Apunte r = v;
        r.subcta = FormarSubcuenta(cuentas_.recargo, cuentas_.nivel, FormatearValor(tipo.codigo));
        r.euros = tr.cuotaRecargo;
        r.baseImpo = Pesetas(tr.baseRecargo, ajustes_);
        // The VAT rate is cleared because this row stands for the surcharge alone; side, contra
        // account and invoice number come over from the VAT row.
        r.iva = 0;
        r.recEquiv = tasa(tipo.recargo);
        r.baseEuro = tr.baseRecargo;
        apuntar(r);
        subcuentaFija(r.subcta, titulo);
    }

    // Balancing. Each figure was rounded to the cent on its own, so the
    // entry may be off by up to half a cent for each: that much is squared
    // on the last row. Anything more is a figure no row carries.
    auto saldo = [&apuntes](auto importe) {
        // Debits count as positive and credits as negative, so a result above zero means that the
        // debit side is too large. The caller chooses euros or pesetas through the function it
        // passes.
        double s = 0;
        for (const Apunte& x : apuntes)
            s += x.debe ? importe(x) : -importe(x);
        return s;
    };
    const int decimales = ajustes_.NumDecimalesEuros;
    // Rounded again to drop the floating point residue of the sum, so a balanced entry gives
    // exactly 0.
    const double diferencia = Redondear(saldo([](const Apunte& x) { return x.euros; }), decimales);
    // With 2 decimals and 3 rows the margin is 0.005 * 2 = 0.01, so one cent is squared and two
    // are refused. The 1e-9 keeps a difference equal to the margin from failing on its binary
    // form. An entry has at least two rows, so the factor is 1 or more.
    const double margen = 0.5 * std::pow(10.0, -decimales) * double(apuntes.size() - 1) + 1e-9;
    if (std::fabs(diferencia) > margen) {
        // Looked up only to explain the refusal; charges have no row of their own in the entry.
        const double gastos = euros(t.imp_gastos + t.imp_portes);
        if (gastos != 0)
            sinAsiento << QStringLiteral("los gastos y portes (%1) no llevan impuesto").arg(FormatearDecimales(gastos, decimales));
        double debe = 0, haber = 0;
        for (const Apunte& x : apuntes)
            (x.debe ? debe : haber) += x.euros;
        throw ErrorNumerado(kErrorDescuadre,
                            QStringLiteral("El asiento de la factura %1 no cuadra: el debe suma %2 y el haber %3")
                                    .arg(numero, FormatearDecimales(debe, decimales), FormatearDecimales(haber, decimales)) +
                                (sinAsiento.isEmpty() ? QString() : QStringLiteral(" (") + sinAsiento.join(QStringLiteral("; ")) +
                                                                        QLatin1Char(')')));
    }
    Apunte& ultimo = apuntes.back();
    const Apunte antes = ultimo;
    if (diferencia != 0) {
        // The sign depends on the last row's side. With 121.01 in debit against credits of 100.00
        // and 21.00, the difference is 0.01 and the last credit becomes 21.01.
        ultimo.euros = Redondear(ultimo.euros + (ultimo.debe ? -diferencia : diferencia), decimales);
        ultimo.pesetas = Pesetas(ultimo.euros, ajustes_);
    }
    // Pesetas are squared after the euros, on the recomputed last row and with no margin test. At
    // 166.386 and no decimals, 121.01 gives 20134 against 16639 + 3496 = 20135, so the last credit
    // drops by 1 to 3495.
    const double diferenciaPesetas =
        Redondear(saldo([](const Apunte& x) { return x.pesetas; }), ajustes_.NumDecimalesPesetas);
    if (diferenciaPesetas != 0)
        ultimo.pesetas = Redondear(ultimo.pesetas + (ultimo.debe ? -diferenciaPesetas : diferenciaPesetas),
                                   ajustes_.NumDecimalesPesetas);
    if (ultimo.euros != antes.euros || ultimo.pesetas != antes.pesetas) {
        // Only the amounts on the row's own side are replaced; its zero side and its tax bases
        // stay as they were written.
        dbase::RegistroDbase r = diario_.ultimo();
        r.poner(ultimo.debe ? QStringLiteral("PTADEBE") : QStringLiteral("PTAHABER"), ultimo.pesetas);
        r.poner(ultimo.debe ? QStringLiteral("EURODEBE") : QStringLiteral("EUROHABER"), ultimo.euros);
        diario_.reescribirUltimo(r);
    }
}

} // namespace brv::contaplus
