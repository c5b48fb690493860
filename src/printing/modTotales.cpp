#include "printing/modTotales.h"
#include "printing/ImportesLinea.h"

#include "core/modFormatos.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace brv {

int AjustesImportes::decimalesMoneda(int moneda) const
{
    if (moneda == 1)
        return NumDecimalesPesetas;
    if (moneda == 2)
        return NumDecimalesEuros;
    return 0;
}

namespace {

bool MismoTipo(double a, double b) { return std::fabs(a - b) < 1e-6; }

TramoIVA& TramoIVAde(DesgloseImpuestos& d, double tipo)
{
    for (TramoIVA& t : d.iva)
        if (MismoTipo(t.tipo, tipo))
            return t;
    d.iva.push_back({tipo, 0, 0});
    return d.iva.back();
}

TramoRecargo& TramoRecargoDe(DesgloseImpuestos& d, double tipo)
{
    for (TramoRecargo& t : d.recargo)
        if (MismoTipo(t.tipo, tipo))
            return t;
    d.recargo.push_back({tipo, 0, 0, 0});
    return d.recargo.back();
}

using Cadena = std::set<std::pair<QString, qint32>>;

// The delivery-note kind whose notes a document of kind `cadena` can
// reference, or the empty text when it references none: a ticket is never
// made from delivery notes, so a ticket line whose reference happens to
// begin like a note reference is an ordinary sale.
QString ClaseAlbaranReferenciable(const QString& cadena)
{
    // Asked for every document totalled, mostly of one kind after another:
    // the answer for the last kind is kept.
    thread_local QString ultimaCadena;
    thread_local QString ultimaClase;
    thread_local bool hay = false;
    if (!hay || cadena != ultimaCadena) {
        ultimaClase = cadena == kTicketsVenta ? QString() : ClaseAlbaranDelLado(cadena);
        ultimaCadena = cadena;
        hay = true;
    }
    return ultimaClase;
}

// Adds one ordinary line to the totals being built: its gross, its line
// discount and its base in the slot of its VAT rate (and of its surcharge).
// Adds the line's gross and line discount to the totals; gives its net.
double SumarImportesLinea(const LineaTotales& l, int decDoc, const AjustesImportes& aj, const OpcionesTotales& op,
                          TotalesDocumento& r)
{
    LineaTotales redondeada;
    if (op.redondearCantidades) {
        redondeada = l;
        redondeada.Cantidad = Redondear(l.Cantidad, aj.NumDecimalesCantidades);
    }
    const ImportesLinea importes = CalcularImportesLinea(op.redondearCantidades ? redondeada : l, decDoc, aj);
    r.imp_bruto += importes.bruto;
    r.imp_dtoslin += importes.descuento;
    return importes.neto;
}

void SumarLinea(const LineaTotales& l, bool ticket, int decDoc, const AjustesImportes& aj,
                const OpcionesTotales& op, TotalesDocumento& r)
{
    DesgloseImpuestos& d = r.desglose;
    const double neto = SumarImportesLinea(l, decDoc, aj, op, r);

    const bool conIVA = !MismoTipo(l.IVA, op.MarcaTipoVacio) && (op.tiposCeroOcupanTramo || l.IVA != 0);
    const bool conRE = l.RE != 0;
    double base = neto;
    if (ticket) {
        // Ticket prices include VAT and, where the line carries it, the
        // surcharge: both come out of the same base.
        const double tipos = (conIVA ? l.IVA : 0) + (conRE ? l.RE : 0);
        base = neto / (tipos / 100 + 1);
    }
    if (conIVA) {
        TramoIVA& t = TramoIVAde(d, l.IVA);
        t.base += base;
        if (ticket)
            t.importe += neto;
    }
    if (conRE) {
        TramoRecargo& t = TramoRecargoDe(d, l.RE);
        t.base += base;
        if (!conIVA)
            t.baseSinIVA += base;
        // The VAT slot its lines share, while they share one.
        if (t.ivaComun) {
            if (conIVA && !t.tipoIVA)
                t.tipoIVA = l.IVA;
            else if (!conIVA || !MismoTipo(*t.tipoIVA, l.IVA)) {
                t.ivaComun = false;
                t.tipoIVA.reset();
            }
        }
    }
}

// Adds a document's lines to the totals being built: gross, line discounts
// and the tax bases before any prompt-payment discount. A delivery-note
// reference line adds the note's own lines the same way, so the document
// that references it applies its prompt-payment discount once, to every
// base, exactly as if the note's lines had been typed into it.
void AcumularLineas(const DocumentoTotales& doc, const QString& cadena, const AjustesImportes& aj,
                    const OpcionesTotales& op, const FuenteAlbaranes& albaranes, Cadena& enCurso,
                    TotalesDocumento& r)
{
    const bool ticket = cadena == kTicketsVenta;
    const int decDoc = aj.decimalesMoneda(doc.cabecera.Moneda);

    const QString clase = ClaseAlbaranReferenciable(cadena);
    int cuenta = 0;
    for (const LineaTotales& l : doc.lineas) {
        ++cuenta;
        // Only a document that can reference delivery notes looks at the
        // line's reference; a ticket line is priced without reading it.
        const QString articulo = clase.isEmpty() || l.Articulo.isNull() ? QString() : l.Articulo.toString();
        if (!clase.isEmpty() && TipoLineaDocumento(articulo) == QLatin1String("albaran")) {
            // The referenced delivery note counts in place of this line. A note
            // already being totalled further up (a note that names itself)
            // adds nothing instead of recursing without end.
            const auto clave = std::make_pair(clase, NumeroAlbaranReferenciado(articulo));
            if (!albaranes || enCurso.count(clave))
                continue;
            const std::optional<DocumentoTotales> nota = albaranes(clase, clave.second);
            if (!nota)
                continue;
            OpcionesTotales opNota = op;
            opNota.ticket_destacado = false;
            enCurso.insert(clave);
            AcumularLineas(*nota, clase, aj, opNota, albaranes, enCurso, r);
            enCurso.erase(clave);
            continue;
        }
        if (op.ticket_destacado && cuenta == 1)
            continue;
        SumarLinea(l, ticket, decDoc, aj, op, r);
    }
}

// An amount less the document's prompt-payment discount, rounded to its currency.
double descontadoPP(const TotalesDocumento& r, double v, int decDoc)
{
    return Redondear(v - v * r.por_dtopp / 100, decDoc);
}

// Takes the prompt-payment discount off `campo` of every VAT slot (the
// lines' amount in it), each rounded to the document currency, and gives
// the cents those roundings leave between the slots (with the amount of the
// lines that take no VAT slot, discounted the same way) and "Suma Neto" to
// the largest slot: largest by its amount before the discount, of two alike
// the first. When the lines without a slot are the largest part, the cents
// stay with them (they are in no VAT row).
void RepartirDescuentoPP(TotalesDocumento& r, int decDoc, double TramoIVA::*campo)
{
    const auto descontado = [&](double v) { return descontadoPP(r, v, decDoc); };
    double conTramo = 0, repartido = 0, mayor = -1;
    std::optional<size_t> masGrande;
    for (size_t j = 0; j < r.desglose.iva.size(); ++j) {
        double& v = r.desglose.iva[j].*campo;
        conTramo += v;
        if (std::fabs(v) > mayor) {
            mayor = std::fabs(v);
            masGrande = j;
        }
        v = descontado(v);
        repartido += v;
    }
    const double sinTramo = r.imp_bruto - r.imp_dtoslin - conTramo;
    repartido += descontado(sinTramo);
    if (std::fabs(sinTramo) > mayor + 1e-9)
        masGrande.reset();
    const double resto = Redondear(r.imp_neto - repartido, decDoc);
    if (masGrande && resto != 0) {
        double& v = r.desglose.iva[*masGrande].*campo;
        v = Redondear(v + resto, decDoc);
    }
}

// Ticket prices include VAT, so what the customer pays is the sum of the
// prices and the breakdown is worked back from it, in amounts of the
// ticket's currency. Each VAT slot's share is its lines' amount less the
// prompt-payment discount, rounded; the cents those roundings leave between
// the shares (with the amount of the lines that take no VAT slot, discounted
// the same way) and the net go to the largest share, as on an invoice. Each
// base is its slot's base scaled to the share and rounded; each surcharge
// its base by its rate, rounded; and the VAT is what is left of the share,
// so that every row's base, VAT and surcharge make its share and the rows
// make the total. A surcharge whose lines are not all in one VAT slot
// belongs to no row: then every VAT amount is worked from its base.
void CerrarTramosTicket(TotalesDocumento& r, int decDoc)
{
    DesgloseImpuestos& d = r.desglose;
    const auto descontado = [&](double v) { return descontadoPP(r, v, decDoc); };
    std::vector<double> importes(d.iva.size()), bases(d.iva.size());
    for (size_t j = 0; j < d.iva.size(); ++j) {
        importes[j] = d.iva[j].importe;
        bases[j] = d.iva[j].base;
    }
    RepartirDescuentoPP(r, decDoc, &TramoIVA::importe);

    // A slot's base follows its share; one without an amount is discounted as it stands.
    const auto aSuParte = [&](double base, size_t j) {
        return importes[j] != 0 ? Redondear(base * d.iva[j].importe / importes[j], decDoc) : descontado(base);
    };
    for (size_t j = 0; j < d.iva.size(); ++j)
        d.iva[j].base = aSuParte(bases[j], j);

    bool filasExactas = true;
    std::vector<double> recargos(d.iva.size(), 0.0);
    for (TramoRecargo& t : d.recargo) {
        std::optional<size_t> tramo;
        if (t.tipoIVA)
            for (size_t j = 0; j < d.iva.size(); ++j)
                if (MismoTipo(d.iva[j].tipo, *t.tipoIVA))
                    tramo = j;
        const bool conLineasEnTramos = std::fabs(t.base - t.baseSinIVA) > 1e-9;
        if (!tramo && conLineasEnTramos)
            filasExactas = false;
        // The same lines as its slot share its base cent for cent.
        if (tramo && std::fabs(t.base - bases[*tramo]) <= 1e-9 * std::max(1.0, std::fabs(t.base)))
            t.base = d.iva[*tramo].base;
        else
            t.base = tramo ? aSuParte(t.base, *tramo) : descontado(t.base);
        t.baseSinIVA = descontado(t.baseSinIVA);
        t.cuota = Redondear(t.base * t.tipo / 100, decDoc);
        if (tramo)
            recargos[*tramo] += t.cuota;
        r.imp_re += t.cuota;
        // Only the base of lines without a VAT slot adds to the taxable base;
        // the rest is already there through its VAT slot.
        r.imp_baseim += t.baseSinIVA;
    }
    for (size_t j = 0; j < d.iva.size(); ++j) {
        TramoIVA& t = d.iva[j];
        t.cuota = filasExactas ? Redondear(t.importe - t.base - recargos[j], decDoc)
                               : Redondear(t.base * t.tipo / 100, decDoc);
        r.imp_baseim += t.base;
        r.imp_iva += t.cuota;
    }
    r.imp_baseim = Redondear(r.imp_baseim, decDoc);
    r.imp_iva = Redondear(r.imp_iva, decDoc);
    r.imp_re = Redondear(r.imp_re, decDoc);
}

// The bases of any other document are amounts in the document currency, so
// that every printed row adds up. The prompt-payment discount is shared over
// the rates: each base is rounded after it, and the cents those roundings
// leave between the bases (with the net of the lines that take no VAT slot,
// rounded as a base is) and "Suma Neto" go to the largest of them. Each VAT and surcharge amount is
// worked from its rounded base and rounded in turn, and the VAT and surcharge
// sums are the sums of those amounts. A base's size is that of its lines'
// net before the prompt-payment discount; of two alike, the first slot's.
void CerrarTramosDocumento(TotalesDocumento& r, int decDoc)
{
    DesgloseImpuestos& d = r.desglose;
    const auto descontado = [&](double base) { return descontadoPP(r, base, decDoc); };
    // A surcharge whose lines are exactly one VAT slot's lines takes that
    // slot's base as it ends, cent for cent: the two are one base.
    std::vector<std::optional<size_t>> pareja(d.recargo.size());
    for (size_t k = 0; k < d.recargo.size(); ++k) {
        const TramoRecargo& t = d.recargo[k];
        if (!t.tipoIVA)
            continue;
        for (size_t j = 0; j < d.iva.size(); ++j)
            if (MismoTipo(d.iva[j].tipo, *t.tipoIVA)
                && std::fabs(d.iva[j].base - t.base) <= 1e-9 * std::max(1.0, std::fabs(t.base))) {
                pareja[k] = j;
                break;
            }
    }

    RepartirDescuentoPP(r, decDoc, &TramoIVA::base);

    for (TramoIVA& t : d.iva) {
        t.cuota = Redondear(t.base * t.tipo / 100, decDoc);
        r.imp_baseim += t.base;
        r.imp_iva += t.cuota;
    }
    for (size_t k = 0; k < d.recargo.size(); ++k) {
        TramoRecargo& t = d.recargo[k];
        t.base = pareja[k] ? d.iva[*pareja[k]].base : descontado(t.base);
        t.baseSinIVA = descontado(t.baseSinIVA);
        t.cuota = Redondear(t.base * t.tipo / 100, decDoc);
        r.imp_re += t.cuota;
        // Only the base of lines without a VAT slot adds to the taxable base;
        // the rest is already there through its VAT slot.
        r.imp_baseim += t.baseSinIVA;
    }
    r.imp_baseim = Redondear(r.imp_baseim, decDoc);
    r.imp_iva = Redondear(r.imp_iva, decDoc);
    r.imp_re = Redondear(r.imp_re, decDoc);
}

// Finishes totals whose lines are all added: the prompt-payment discount of
// the header on every base, the VAT and surcharge amounts, expenses,
// carriage, the total and the agent's commission.
void CerrarTotales(TotalesDocumento& r, const CabeceraTotales& cab, bool ticket, const AjustesImportes& aj,
                   const OpcionesTotales& op)
{
    r.existe = true;
    const int decDoc = aj.decimalesMoneda(cab.Moneda);

    // The lines' amounts are amounts of the currency: so are their sums.
    r.imp_bruto = Redondear(r.imp_bruto, decDoc);
    r.imp_dtoslin = Redondear(r.imp_dtoslin, decDoc);
    r.por_dtopp = Redondear(cab.DescuentoPP, aj.NumDecimalesDescuento);
    r.imp_dtopp = Redondear((r.imp_bruto - r.imp_dtoslin) * r.por_dtopp / 100, decDoc);
    r.imp_neto = Redondear(r.imp_bruto - r.imp_dtoslin - r.imp_dtopp, decDoc);
    r.imp_gastos = Redondear(cab.Gastos, decDoc);
    r.imp_portes = Redondear(cab.Portes, decDoc);
    double total = r.imp_neto + r.imp_gastos + r.imp_portes;

    if (ticket) {
        CerrarTramosTicket(r, decDoc);
    } else {
        CerrarTramosDocumento(r, decDoc);
        // The net, every VAT and surcharge row, expenses and carriage.
        total += r.imp_iva + r.imp_re;
    }
    r.imp_total = op.redondearTotal ? Redondear(total, decDoc) : total;
    r.moneda_documento = cab.Moneda;
    const double baseComision = cab.AplicarComision == QLatin1String("Total") ? r.imp_total : r.imp_baseim;
    r.imp_comision = Redondear(cab.Comision * baseComision / 100, decDoc);
}

TotalesDocumento Calcular(const DocumentoTotales& doc, const QString& cadena, const AjustesImportes& aj,
                          const OpcionesTotales& op, const FuenteAlbaranes& albaranes, Cadena& enCurso)
{
    TotalesDocumento r;
    AcumularLineas(doc, cadena, aj, op, albaranes, enCurso, r);
    CerrarTotales(r, doc.cabecera, cadena == kTicketsVenta, aj, op);
    return r;
}

} // namespace

qint32 NumeroAlbaranReferenciado(const QString& articulo)
{
    bool ok = false;
    const qint32 n = articulo.mid(7).trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString TipoLineaDocumento(const QString& articulo)
{
    if (articulo.size() >= 7 && (articulo.startsWith(QLatin1String("Albaran"), Qt::CaseSensitive) ||
                                 articulo.startsWith(QLatin1String("ALBARAN"), Qt::CaseSensitive)))
        return QStringLiteral("albaran");
    return QStringLiteral("normal");
}

ImportesLinea CalcularImportesLinea(const LineaTotales& l, int decimales, const AjustesImportes& aj)
{
    ImportesLinea r;
    const double precio = Redondear(l.Precio, decimales);
    const double bruto = l.Cantidad * precio;
    r.bruto = Redondear(bruto, decimales);
    // No discount rounds to no discount: the usual line skips the rounding.
    const double dto = l.Descuento == 0 ? 0.0 : Redondear(l.Descuento, aj.NumDecimalesDescuento);
    r.neto = dto == 0 ? r.bruto : Redondear(bruto - bruto * dto / 100, decimales);
    r.descuento = Redondear(r.bruto - r.neto, decimales);
    return r;
}

TotalesDocumento CalcularTotales(const DocumentoTotales& documento, const QString& cadena,
                                 const AjustesImportes& ajustes, const OpcionesTotales& opciones,
                                 const FuenteAlbaranes& albaranes)
{
    Cadena enCurso{{cadena, documento.Numero}};
    return Calcular(documento, cadena, ajustes, opciones, albaranes, enCurso);
}

SumaLineasTotales::SumaLineasTotales(const QString& cadena, int moneda, const AjustesImportes& ajustes,
                                     const OpcionesTotales& opciones)
    : ticket_(cadena == kTicketsVenta), moneda_(moneda), decimales_(ajustes.decimalesMoneda(moneda)),
      decimalesDescuento_(ajustes.NumDecimalesDescuento), decimalesCantidades_(ajustes.NumDecimalesCantidades),
      opciones_(opciones)
{
}

bool SumaLineasTotales::MismasReglas(const QString& cadena, int moneda, const AjustesImportes& ajustes,
                                     const OpcionesTotales& opciones) const
{
    return ticket_ == (cadena == kTicketsVenta) && moneda_ == moneda &&
           decimales_ == ajustes.decimalesMoneda(moneda) && decimalesDescuento_ == ajustes.NumDecimalesDescuento &&
           decimalesCantidades_ == ajustes.NumDecimalesCantidades &&
           std::bit_cast<quint64>(opciones_.MarcaTipoVacio) == std::bit_cast<quint64>(opciones.MarcaTipoVacio) &&
           opciones_.tiposCeroOcupanTramo == opciones.tiposCeroOcupanTramo &&
           opciones_.ticket_destacado == opciones.ticket_destacado &&
           opciones_.redondearCantidades == opciones.redondearCantidades;
}

void SumaLineasTotales::Sumar(const LineaTotales& linea, const AjustesImportes& ajustes)
{
    ++lineas_;
    if (opciones_.ticket_destacado && lineas_ == 1)
        return;
    SumarLinea(linea, ticket_, decimales_, ajustes, opciones_, suma_);
}

void SumaLineasTotales::SumarImportes(const LineaTotales& linea, const AjustesImportes& ajustes)
{
    // Any other document's total adds the VAT of its slots.
    if (!ticket_) {
        Sumar(linea, ajustes);
        return;
    }
    ++lineas_;
    if (opciones_.ticket_destacado && lineas_ == 1)
        return;
    SumarImportesLinea(linea, decimales_, ajustes, opciones_, suma_);
}

TotalesDocumento SumaLineasTotales::Cerrar(const CabeceraTotales& cabecera, const AjustesImportes& ajustes) const&
{
    return SumaLineasTotales(*this).Cerrar(cabecera, ajustes);
}

TotalesDocumento SumaLineasTotales::Cerrar(const CabeceraTotales& cabecera, const AjustesImportes& ajustes) &&
{
    TotalesDocumento r = std::move(suma_);
    CabeceraTotales cab = cabecera;
    cab.Moneda = moneda_;
    CerrarTotales(r, cab, ticket_, ajustes, opciones_);
    return r;
}

const TramoIVA* DesgloseImpuestos::TramoDeIVA(double tipo) const
{
    for (const TramoIVA& t : iva)
        if (MismoTipo(t.tipo, tipo))
            return &t;
    return nullptr;
}

const TramoRecargo* DesgloseImpuestos::TramoDeRecargo(double tipo) const
{
    for (const TramoRecargo& t : recargo)
        if (MismoTipo(t.tipo, tipo))
            return &t;
    return nullptr;
}

std::vector<FilaDesglose> FilasDesglose(const DesgloseImpuestos& d, bool mismaBase)
{
    std::vector<FilaDesglose> filas;
    filas.reserve(d.iva.size() + d.recargo.size());
    for (const TramoIVA& t : d.iva)
        filas.push_back({t.base, &t, nullptr});
    for (const TramoRecargo& t : d.recargo) {
        FilaDesglose* destino = nullptr;
        if (t.tipoIVA)
            for (FilaDesglose& f : filas)
                if (f.iva && !f.recargo && MismoTipo(f.iva->tipo, *t.tipoIVA)
                    && (!mismaBase || std::fabs(f.iva->base - t.base) <= 1e-9 * std::max(1.0, std::fabs(t.base)))) {
                    destino = &f;
                    break;
                }
        if (destino)
            destino->recargo = &t;
        else
            filas.push_back({t.base, nullptr, &t});
    }
    return filas;
}

QString ComprobarTramosImpuestos(const TotalesDocumento& totales, int tramos)
{
    const auto iva = static_cast<int>(totales.desglose.iva.size());
    const auto recargo = static_cast<int>(totales.desglose.recargo.size());
    if (iva > tramos)
        return QStringLiteral("El documento tiene %1 tipos de IVA distintos y solo se pueden guardar %2. "
                              "Reparta las líneas en varios documentos.")
            .arg(iva)
            .arg(tramos);
    if (recargo > tramos)
        return QStringLiteral("El documento tiene %1 tipos de recargo de equivalencia distintos y solo se "
                              "pueden guardar %2. Reparta las líneas en varios documentos.")
            .arg(recargo)
            .arg(tramos);
    return {};
}

} // namespace brv
