// The footer names of the print-format catalogue (CamposDocumento.h): sums,
// the tax breakdown, the amount given and the change, the payment method,
// the customer and the agent, and the footer's zero rule.

#include "printing/CamposDocumento.h"

#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

namespace brv {
namespace {

// "Numero Lineas", "Numero Articulos" and the receipts' names: "Numero",
// "Importe", "Importe Letra" or "Vencimiento", then " nº Recibo" for n
// from 1 to 6.
bool esContadorORecibo(const QString& c)
{
    // The list is built on the first call and kept for later ones. The match is exact, so "Importe
    // Letra 3º Recibo" passes while "Importe 7º Recibo" or a name in other letter case does not.
    static const QStringList nombres = [] {
        QStringList n = {QStringLiteral("Numero Lineas"), QStringLiteral("Numero Articulos")};
        for (int k = 1; k <= 6; ++k)
            for (const char* raiz : {"Numero", "Importe", "Importe Letra", "Vencimiento"})
                n << QStringLiteral("%1 %2º Recibo").arg(QString::fromUtf8(raiz)).arg(k);
        return n;
    }();
    return nombres.contains(c);
}

// The conversion starts from an already formatted text, which is parsed back to a number. With
// main currency 1 the amount is divided by the secondary rate and formatted as currency 2;
// otherwise it is multiplied and formatted as currency 1. At a rate of 2, "10" becomes 5 in the
// first case and 20 in the second.
QString aOtraMoneda(const QString& texto)
{
    const double x = ConvertirTextoADouble(texto);
    if (MonedaPrincipal == 1)
        return FormatearValor(QVariant(x / CambioMonedaSecundaria), 2);
    return FormatearValor(QVariant(x * CambioMonedaSecundaria), 1);
}

} // namespace

// The company's figure settings are read once here, so every total this object works out uses the
// same ones, even if they change while it is alive.
CatalogoPie::CatalogoPie(const RegistrosCabecera& registros, QString clase, const OpcionesCatalogo& opciones)
    : r_(registros), clase_(std::move(clase)), o_(opciones), ajustes_(AjustesCifrasEmpresa())
{
}

const TotalesDocumento& CatalogoPie::Totales()
{
    // The totals are computed when a name first needs them and then kept, so a layout without
    // totals never pays for them. A document changed after that point still prints its earlier
    // figures from this object.
    if (!totales_)
        totales_ = CalcularTotalesDocumento(AbrirBaseDatosEmpresaAbierta(), r_.numeroDocumento, clase_, ajustes_);
    return *totales_;
}

// The text TotalDocumento gives for that name, from the totals computed once.
QString CatalogoPie::total(const QString& nombre)
{
    return FormatearImporte(TotalNombrado(Totales(), nombre, ajustes_));
}

// The sum of the amounts of a work part's lines of one type ('Trabajo' or
// 'Material') after their discounts, through the totals engine.
QString CatalogoPie::sumaPartes(const QString& tipo)
{
    const std::optional<DocumentoTotales> doc =
        LeerDocumentoTotales(BaseDatosEmpresaAbierta, r_.numeroDocumento, clase_);
    // A document that can't be read gives an empty text, not a zero amount.
    if (!doc)
        return QString();
    // The partial document keeps the number and header of the real one, so the engine works under
    // the same header data, but its lines start empty and are filled below with those of one type.
    DocumentoTotales parte;
    parte.Numero = doc->Numero;
    parte.cabecera = doc->cabecera;
    // The loop below reads the columns by position, so this list and the indexes 0 to 5 must
    // change together. Only the table name is pasted into the SQL; number and type are bound as
    // parameters.
    dao::Recordset rs = BaseDatosEmpresaAbierta.OpenRecordset(
        QStringLiteral("SELECT [Articulo],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [%1] "
                       "WHERE [Numero]=? AND [Tipo]=? ORDER BY [Linea]")
            .arg(LineaDocumento(clase_)),
        {r_.numeroDocumento, tipo}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaTotales l;
        l.Articulo = rs.value(0);
        l.Cantidad = rs.doble(1);
        l.Precio = rs.doble(2);
        l.Descuento = rs.doble(3);
        l.IVA = rs.doble(4);
        l.RE = rs.doble(5);
        parte.lineas.push_back(l);
    }
    // Gross less line discounts is taken before any header discount or tax: lines worth 100 with
    // 10 of line discount give 90. The result is then brought from the document's currency to the
    // main one.
    const TotalesDocumento t = CalcularTotales(parte, clase_, ajustes_);
    return FormatearImporte(EnMonedaPrincipal(ajustes_, t.imp_bruto - t.imp_dtoslin, t.moneda_documento));
}

// "Base Imponible n", "IVA n", "Importe IVA n", "RE n" and "Importe RE n":
// row n of the breakdown, each surcharge beside the VAT slot its lines took.
// An empty slot shows 0 (the zero rule then prints nothing).
std::optional<QString> CatalogoPie::tramoConSuRecargo(const QString& c, int moneda)
{
    static const QStringList raices = {QStringLiteral("Base Imponible"), QStringLiteral("IVA"),
                                       QStringLiteral("Importe IVA"), QStringLiteral("RE"), QStringLiteral("Importe RE")};
    // The name must end in a blank and a single digit from 1 to 5. For "Importe IVA 3" the last
    // blank is at 11 and the size is 13, so it passes; "Importe IVA" and "IVA 6" return nullopt
    // and Texto goes on to its later names. The size is tested first, so that the digit is never
    // read past the end.
    const qsizetype blanco = c.lastIndexOf(QLatin1Char(' '));
    if (blanco < 0 || c.size() != blanco + 2 || c.at(blanco + 1) < QLatin1Char('1') || c.at(blanco + 1) > QLatin1Char('5'))
        return std::nullopt;
    const QString raiz = c.left(blanco);
    if (!raices.contains(raiz))
        return std::nullopt;
    const size_t n = size_t(c.at(blanco + 1).unicode() - '1');
    const std::vector<FilaDesglose> filas = FilasDesglose(Totales().desglose, false);
    // A slot beyond the last row takes a default row, which lets the tests below treat a missing
    // slot like a row with no VAT or surcharge part.
    const FilaDesglose fila = n < filas.size() ? filas[n] : FilaDesglose{};
    const QVariant cero(0.0);
    if (raiz == QLatin1String("Base Imponible"))
        return FormatearValor(n < filas.size() ? QVariant(fila.base) : cero, moneda);
    // A missing VAT rate gives an empty text, unlike the other four figures, which fall back to 0.
    // Rates are formatted without a currency.
    if (raiz == QLatin1String("IVA"))
        return fila.iva ? FormatearValor(QVariant(fila.iva->tipo)) : QString();
    if (raiz == QLatin1String("Importe IVA"))
        return FormatearValor(fila.iva ? QVariant(fila.iva->cuota) : cero, moneda);
    if (raiz == QLatin1String("RE"))
        return FormatearValor(fila.recargo ? QVariant(fila.recargo->tipo) : cero);
    return FormatearValor(fila.recargo ? QVariant(fila.recargo->cuota) : cero, moneda);
}

// The change is the amount given less the document's Total, never below 0. Giving 50 for a total
// of 42 leaves 8; giving 40 leaves 0. The two branches differ in precision, in currency handling
// and in how they take a null "Cuenta".
QString CatalogoPie::cambio(std::optional<int> tipo)
{
    const double entrega = r_.campo(QStringLiteral("Entrega")).toDouble();
    const QVariant cuenta = r_.campo(QStringLiteral("Cuenta"));
    if (o_.pie.cobroEnDoble) {
        // Both amounts in the main currency; a sale on account gives no change.
        const int m = r_.moneda();
        // Only currency codes 1 and 2 are converted; with any other code the amount is taken as it
        // stands.
        const double dada = (m == 1 || m == 2) ? ImporteAMonedaPrincipal(ajustes_, entrega, m) : entrega;
        const double cambio = dada - TotalNombrado(Totales(), QStringLiteral("Total"), ajustes_).valor;
        // A null "Cuenta" converts to false, so here it still allows change, whereas the
        // single-precision branch below treats null as a sale on account and gives 0.
        if (cambio <= 0 || cuenta.toBool())
            return FormatearValor(QVariant(qint32(0)));
        return FormatearValor(QVariant(cambio), tipo);
    }
    // Here the subtraction is done in single precision, on the Total as its formatted text reads.
    // The sign is then tested on the formatted difference, so the test sees the same figure that
    // would be printed.
    const QString t = FormatearValor(
        QVariant(double(float(entrega) - float(ConvertirTextoASingle(total(QStringLiteral("Total")))))), tipo);
    if (ConvertirTextoASingle(t) < 0 || cuenta.isNull() || cuenta.toBool())
        return FormatearValor(QVariant(qint32(0)));
    return t;
}

// The cash names of a header: the amount given and the change, each also in
// the other currency.
std::optional<QString> CatalogoPie::cobro(const QString& c)
{
    // The result is nullopt for a name that isn't one of the cash names, which tells Texto to keep
    // looking.
    const int m = r_.moneda();
    // An amount of the main currency (or, as the printers take it, of the
    // document's own) in the other currency.
    auto enOtra = [&](const QString& texto) {
        if (!o_.pie.cobroEnDoble)
            return aOtraMoneda(texto);
        const double v = ConvertirTextoADouble(texto);
        return MonedaPrincipal == 1 ? FormatearValor(QVariant(v / CambioMonedaSecundaria), 2)
                                    : FormatearValor(QVariant(v * CambioMonedaSecundaria), 1);
    };
    if (c == QLatin1String("Entrega"))
        return FormatearValor(r_.campo(QStringLiteral("Entrega")), 5);
    if (o_.pie.ticket && (c == QLatin1String("Entrega1") || c == QLatin1String("Entrega2") || c == QLatin1String("Entrega3"))) {
        // A split that names no method was not used: it prints nothing, so
        // a receipt lists the methods the ticket was paid with and no 0,00
        // beside an empty one.
        const QString forma = QStringLiteral("FormaPago") + c.back();
        // The method's field shares the digit of the amount: "Entrega2" looks at "FormaPago2". If
        // the header has no such field, the amount prints without this check.
        if (r_.cabeceraEncontrada() && r_.cabecera->hasField(forma) && r_.campo(forma).toString().trimmed().isEmpty())
            return QString();
        return FormatearValor(r_.campo(c), MonedaPrincipal);
    }
    if (c == QLatin1String("Entrega Euros")) {
        const QVariant entrega = r_.campo(QStringLiteral("Entrega"));
        if (!o_.pie.cobroEnDoble)
            return aOtraMoneda(FormatearValor(entrega, m));
        // An amount that was never entered stays blank here instead of being converted as 0.
        if (entrega.isNull())
            return QString();
        // The amount passes through the main currency first, because enOtra converts from the main
        // currency to the other one.
        const double principal = (m == 1 || m == 2) ? ImporteAMonedaPrincipal(ajustes_, entrega.toDouble(), m)
                                                    : entrega.toDouble();
        return enOtra(FormatearValor(QVariant(principal), MonedaPrincipal));
    }
    if (c == QLatin1String("Cambio"))
        return cambio(5);
    if (c == QLatin1String("Cambio Euros"))
        return enOtra(cambio(o_.pie.cobroEnDoble ? MonedaPrincipal : m));
    return std::nullopt;
}

// The names are tested in order and the first match wins, so moving a block can change what a name
// prints. A name whose option is off isn't rejected: it goes on to the later tests and, at the
// end, to a header field of the same name.
TextoCampo CatalogoPie::Texto(const ElementoImpresion& e)
{
    const QString& c = e.campo;
    const int m = r_.moneda();
    const OpcionesPie& o = o_.pie;
    auto texto = [](const QString& t) { return TextoCampo{t, false}; };
    if (c == QLatin1String("Texto Fijo"))
        return texto(e.texto);
    if (o.sumasPartes && (c == QLatin1String("Suma Trabajos") || c == QLatin1String("Suma Materiales")))
        return texto(sumaPartes(c == QLatin1String("Suma Trabajos") ? QStringLiteral("Trabajo") : QStringLiteral("Material")));
    // Left is the name used in the print format, right the one the totals know. They aren't
    // interchangeable: "Importe Dto. PP." loses its final dot, and "Total RE" asks for "Importe
    // RE".
    static const std::vector<std::pair<QString, QString>> directos = {
        {QStringLiteral("Suma Bruto"), QStringLiteral("Suma Bruto")},
        {QStringLiteral("Dtos. Lineales"), QStringLiteral("Dtos. Lineales")},
        {QStringLiteral("Importe Dto. PP."), QStringLiteral("Importe Dto. PP")},
        {QStringLiteral("Suma Neto"), QStringLiteral("Suma Neto")},
        {QStringLiteral("Total RE"), QStringLiteral("Importe RE")},
        {QStringLiteral("Gastos"), QStringLiteral("Gastos")},
        {QStringLiteral("Portes"), QStringLiteral("Portes")},
    };
    for (const auto& [nombre, totalNombre] : directos)
        if (c == nombre)
            return texto(total(totalNombre));
    if (o.brutoMenosDtoLin && c == QLatin1String("Bruto menos Dto.Lin."))
        return texto(FormatearImporte(
            EnMonedaPrincipal(ajustes_, Totales().imp_bruto - Totales().imp_dtoslin, Totales().moneda_documento)));
    // These three are kept apart from the names above because a ticket formats them again in the
    // main currency.
    static const std::vector<std::pair<QString, QString>> principales = {
        {QStringLiteral("Total IVA"), QStringLiteral("Importe IVA")},
        {QStringLiteral("Total"), QStringLiteral("Total")},
        {QStringLiteral("Total Base Imponible"), QStringLiteral("Base Imponible")},
    };
    for (const auto& [nombre, totalNombre] : principales)
        if (c == nombre) {
            QString t = total(totalNombre);
            // With this setting on, a sales ticket's Total of "-12,50" prints as "12,50". Only
            // this local text loses its sign; the kept totals, and so the change and "Total
            // Euros", still see the negative amount.
            if (o.totalValeSinSigno && c == QLatin1String("Total") && clase_ == kTicketsVenta
                && LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("chkvale")) == QLatin1String("Si"))
                t.remove(QLatin1Char('-'));
            return texto(o.ticket ? FormatearValor(QVariant(ConvertirTextoASingle(t)), MonedaPrincipal) : t);
        }
    if (c == QLatin1String("% Dto. PP."))
        return texto(FormatearValor(r_.campo(QStringLiteral("Descuento PP")), 4));
    if (o.cobro && c == QLatin1String("Total con Propina")) {
        // The tip is looked up in the header table by document number, then added to the Total in
        // single precision: 20 and a tip of 1,50 give 21,50.
        const QString propina = LeerCampoTabla(CabeceraDocumento(clase_), r_.numeroDocumento,
                                               QStringLiteral("Importe Propina"), false, false);
        return texto(FormatearValor(QVariant(double(float(ConvertirTextoASingle(total(QStringLiteral("Total"))))
                                                    + float(ConvertirTextoASingle(propina)))),
                                    5));
    }
    if (c == QLatin1String("Total Euros"))
        return texto(aOtraMoneda(total(QStringLiteral("Total"))));
    if (c == QLatin1String("Total Cantidad"))
        return texto(CalcularCampoCalculado(AbrirBaseDatosEmpresaAbierta(), ajustes_, CabeceraDocumento(clase_),
                                            r_.numeroDocumento, QStringLiteral("Total Cantidad")));
    if (o.dtoPPCalculado && c == QLatin1String("Dto. PP. Calculado"))
        return texto(total(QStringLiteral("Importe Dto. PP")));
    // With the irpf option the percentage is read from the header field "Gastos" and the amount
    // from "Portes". The names "Gastos" and "Portes" themselves were answered further up from the
    // totals.
    if (o.irpf && c == QLatin1String("% IRPF"))
        return texto(FormatearValor(r_.campo(QStringLiteral("Gastos"))));
    if (o.irpf && (c == QLatin1String("Importe IRPF") || (o.importeRetencion && c == QLatin1String("Importe Retencion"))))
        return texto(FormatearValor(r_.campo(QStringLiteral("Portes")), m));
    if (o.contadoresYRecibos && esContadorORecibo(c))
        return texto(CalcularCampoCalculado(AbrirBaseDatosEmpresaAbierta(), ajustes_, CabeceraDocumento(clase_),
                                            r_.numeroDocumento, c));
    if (!o.ticket && o.tramosConSuRecargo) {
        if (const std::optional<QString> t = tramoConSuRecargo(c, m))
            return texto(*t);
    } else if (!o.ticket) {
        // VAT and surcharge slots are counted separately here: "RE 2" is the second surcharge
        // entry, whatever rate stands in the second VAT slot. A name such as "Campo Libre 2"
        // matches the suffix but none of the roots, so it leaves the loop and meets the later
        // tests.
        for (int n = 1; n <= 5; ++n) {
            const QString sufijo = QStringLiteral(" %1").arg(n);
            if (!c.endsWith(sufijo))
                continue;
            const QString raiz = c.chopped(sufijo.size());
            const DesgloseImpuestos& d = Totales().desglose;
            const bool hayIva = size_t(n) <= d.iva.size();
            const TramoIVA iva = hayIva ? d.iva[size_t(n - 1)] : TramoIVA{888, 0, 0};
            const TramoRecargo re = size_t(n) <= d.recargo.size() ? d.recargo[size_t(n - 1)] : TramoRecargo{};
            if (raiz == QLatin1String("Base Imponible"))
                return texto(iva.tipo == 0 ? QString() : FormatearValor(QVariant(iva.base), m));
            if (raiz == QLatin1String("IVA"))
                return texto(hayIva ? FormatearValor(QVariant(iva.tipo)) : QString());
            if (raiz == QLatin1String("Importe IVA"))
                return texto(FormatearValor(QVariant(iva.cuota), m));
            if (raiz == QLatin1String("RE"))
                return texto(FormatearValor(QVariant(re.tipo)));
            if (raiz == QLatin1String("Importe RE"))
                return texto(FormatearValor(QVariant(re.cuota), m));
        }
    }
    if (o.cobro)
        if (const std::optional<QString> t = cobro(c))
            return texto(*t);
    // The formatted payment method code of the header serves as the key to look up the name.
    if (c == QLatin1String("Nombre Forma de Pago"))
        return texto(LeerCampoTabla(QStringLiteral("Formas de Pago"), FormatearValor(r_.campo(QStringLiteral("Forma de Pago"))),
                                    QStringLiteral("Nombre"), false, false));
    if (o.partesComoCabecera) {
        if (c == QLatin1String("Nombre Dependiente")) {
            // Purchase credit invoices leave the agent's name blank, without trying the header.
            if (clase_ == QLatin1String("Facturas Rectificativas de Compra"))
                return {};
            return TextoCampoCabecera(r_, c, o_.cabecera);
        }
        if (c == QLatin1String("Saldo Fidelizacion") || c.startsWith(QLatin1String("Campo Libre ")))
            return TextoCampoCabecera(r_, c, o_.cabecera);
    }
    // The options are copied so that the postal code setting is switched off for this name alone.
    // "Observaciones Empresa" is left out and ends up at the header field lookup.
    if (o.empresa && c.endsWith(QLatin1String(" Empresa")) && c != QLatin1String("Observaciones Empresa")) {
        OpcionesCabecera comoEsta = o_.cabecera;
        comoEsta.codigoPostalEmpresaCinco = false;
        return TextoCampoCabecera(r_, c, comoEsta);
    }
    // This name lacks the final "a", so the suffix test above doesn't catch it and it needs its
    // own. It takes the header options unchanged.
    if (o.empresa && c == QLatin1String("Registro Mercantil Empres"))
        return TextoCampoCabecera(r_, c, o_.cabecera);
    static const QStringList clienteTicket = {
        QStringLiteral("Razon Social Cliente"), QStringLiteral("Domicilio Cliente"), QStringLiteral("Poblacion Cliente"),
        QStringLiteral("Telefono 1 Cliente"), QStringLiteral("NIF Cliente"), QStringLiteral("Zona Cliente")};
    // A ticket accepts only the six customer names listed; any other goes on to the header field
    // lookup. Other documents accept every name with this ending.
    if (c.endsWith(QLatin1String(" Cliente")) && (!o.ticket || clienteTicket.contains(c))) {
        OpcionesCabecera cliente = o_.cabecera;
        if (o.razonSocialEntera)
            cliente.razonSocialCortada = false;
        return TextoCampoCabecera(r_, c, cliente);
    }
    if (o.nombreRepresentante && c == QLatin1String("Nombre Representante"))
        return TextoCampoCabecera(r_, c, o_.cabecera);
    if (o.numeroInterno && c == QLatin1String("Numero")) {
        if (!r_.cabeceraEncontrada())
            return {};
        // The TicketBAI number takes precedence when there is one; otherwise the header's own
        // number is printed in its internal form.
        return texto(NumeroTicketBai(r_).value_or(NumeroInterno(r_.campo(QStringLiteral("Numero")))));
    }
    if (o.tipoPortes && c == QLatin1String("Tipo Portes")) {
        if (!r_.cabeceraEncontrada())
            return {};
        // Anything other than exactly "P", a null or blank value included, prints as "DEBIDOS".
        return texto(r_.campo(QStringLiteral("Tipo Portes")).toString() == QLatin1String("P") ? QStringLiteral("PAGADOS")
                                                                                             : QStringLiteral("DEBIDOS"));
    }
    TextoCampo t;
    // The last resort is a header field with the very name of the element. The field is checked
    // before it is read, so an unknown name or a missing header gives an empty text. Memo fields
    // are flagged for the caller.
    if (r_.cabeceraEncontrada() && r_.cabecera->hasField(c)) {
        t.texto = FormatearValor(r_.campo(c));
        t.memo = r_.cabecera->FieldInfo(c).Type == dao::dbMemo;
    }
    return t;
}

// Dots are dropped as thousands separators and the comma becomes the decimal point, so "1.234,50"
// is read as 1234.50. "0,00" and "-0,00" count as zero; an empty text or one with letters doesn't
// parse and so isn't zero.
bool EsTextoCero(const QString& texto)
{
    bool ok = false;
    QString limpio = texto;
    limpio.remove(QLatin1Char('.'));
    limpio.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = limpio.toDouble(&ok);
    return ok && float(v) == 0.0f;
}

// Texto doesn't apply this rule itself, so its caller has to pass the result through here. It goes
// by the text and not by the kind of field, so a number or code reading "0" is blanked too. The
// option spares a literal "0" typed into the layout.
QString ConReglaCero(const ElementoImpresion& e, const QString& texto, const OpcionesPie& o)
{
    if (o.ceroEnTextoFijo && e.campo == QLatin1String("Texto Fijo"))
        return texto;
    return EsTextoCero(texto) ? QString() : texto;
}

QStringList NombresCamposTotales()
{
    // These are the print-format names, as Texto expects them, not the names the totals use; a
    // total renamed there must be renamed here as well.
    QStringList n = {QStringLiteral("Suma Bruto"), QStringLiteral("Dtos. Lineales"), QStringLiteral("% Dto. PP."),
                     QStringLiteral("Importe Dto. PP."), QStringLiteral("Suma Neto"), QStringLiteral("Total IVA"),
                     QStringLiteral("Total RE"), QStringLiteral("Gastos"), QStringLiteral("Portes"),
                     QStringLiteral("Total")};
    // The tax breakdown's five slots, one run of names per figure.
    for (const char* raiz : {"Base Imponible", "IVA", "Importe IVA", "RE", "Importe RE"})
        for (int slot = 1; slot <= 5; ++slot)
            n << QStringLiteral("%1 %2").arg(QString::fromUtf8(raiz)).arg(slot);
    // "Qr" and "Qr Tbai" have no branch of their own in Texto, which would look for header fields
    // with those names.
    n << QStringLiteral("Total Base Imponible") << QStringLiteral("Total Euros") << QStringLiteral("Total Cantidad")
      << QStringLiteral("Nombre Forma de Pago") << QStringLiteral("Cambio") << QStringLiteral("Entrega Euros")
      << QStringLiteral("Cambio Euros") << QStringLiteral("Qr") << QStringLiteral("Qr Tbai");
    return n;
}

} // namespace brv
