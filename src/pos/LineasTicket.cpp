#include "pos/LineasTicket.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "printing/ImportesLinea.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <array>
#include <optional>

namespace brv {
namespace {

// The sums of a ticket's lines after all its rows but the last, kept from
// one working to the next with each row's version: an entry adds or
// changes the last line, so the next working goes on from these sums and
// reads and prices only the rows after them. They are used again only while
// the rows they cover keep their versions (their amounts, written before the
// versions were taken, are still in place) and under the same rules,
// decimals and number separators (the rows' numbers are read with them).
struct SumaTicketGuardada {
    std::vector<quint64> versiones; // of grid rows 1 to n
    std::optional<SumaLineasTotales> suma; // knows the rules and decimals it was begun with
    char16_t decimal = 0, miles = 0;

    bool vale(const ModeloRejillaTicket& lineas, const AjustesImportes& ajustes) const
    {
        const AjustesFormatoEmpresa& a = AjustesFormato();
        if (!suma || !suma->MismasReglas(kTicketsVenta, ajustes.MonedaPrincipal, ajustes) ||
            decimal != a.separadorDecimal.unicode() || miles != a.separadorMiles.unicode() ||
            int(versiones.size()) > lineas.Rows() - 1)
            return false;
        for (size_t i = 0; i < versiones.size(); ++i)
            if (lineas.VersionFila(int(i) + 1) != versiones[i])
                return false;
        return true;
    }
};

SumaTicketGuardada& SumaTicketReciente()
{
    thread_local SumaTicketGuardada guardada;
    return guardada;
}

} // namespace

Qt::Alignment AlineacionColumnaTicket(int columna)
{
    const bool texto = columna == ColArticulo || columna == ColDescripcion || columna == ColNombre;
    return (texto ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

bool ColumnaLineaOculta(int columna)
{
    return columna == ColCoste || columna == ColDescuento || columna == ColIva;
}

QStringList TitulosLineasTicket()
{
    return {QStringLiteral("Ref."),  QStringLiteral("Descripción"), QStringLiteral(" "),       QStringLiteral("Empl."),
            QStringLiteral("Nombre"), QStringLiteral("Cant."),       QStringLiteral("Precio"), QStringLiteral(" "),
            QStringLiteral("Importe"), QStringLiteral(" ")};
}

QStringList TitulosBasesTicket(const QString& impuesto1, const QString& impuesto2)
{
    const QString i1 = impuesto1.isEmpty() ? QStringLiteral("IVA") : impuesto1;
    const QString i2 = impuesto2.isEmpty() ? QStringLiteral("RE") : impuesto2;
    return {QStringLiteral("B. Imponible"), QStringLiteral("%") + i1, QStringLiteral("Importe"), QStringLiteral("%") + i2,
            QStringLiteral("Importe")};
}

std::array<int, kColumnasLineaTicket> AnchosColumnasTicket(const std::function<QString(const QString&)>& ajuste)
{
    // The reference and description defaults are shared out so that the usual
    // references ("PEINADO", a six-digit code) show whole at 1024 × 768.
    std::array<int, kColumnasLineaTicket> anchos{kAnchoReferenciaTicket, 2200, 2, 700, 1300, 600, 900, 2, 900, 2};
    for (int c : {0, 1, 3, 4, 5, 6, 8}) {
        const QString texto = ajuste(QStringLiteral("AnchoCol%1Ticket").arg(c));
        if (texto.isEmpty())
            continue;
        const qint32 valor = ConvertirTextoALong(texto);
        if (c == ColArticulo)
            anchos[size_t(c)] = valor < 10 ? kAnchoReferenciaTicket : valor;
        else
            anchos[size_t(c)] = std::max(0, valor);
    }
    return anchos;
}

bool EsLineaTicket(const ModeloRejillaTicket& lineas, int fila)
{
    return !lineas.Celda(fila, ColArticulo).isEmpty() || !lineas.Celda(fila, ColDescripcion).isEmpty();
}

int AbrirLineaDebajo(ModeloRejillaTicket& lineas, int fila)
{
    fila = std::clamp(fila, 1, lineas.Rows() - 1);
    if (lineas.Celda(fila, ColDescripcion).isEmpty())
        return fila;
    lineas.InsertarFila(fila + 1);
    return fila + 1;
}

int QuitarLineaTicket(ModeloRejillaTicket& lineas, int fila)
{
    if (lineas.Rows() <= 2) {
        lineas.QuitarFila(1);
        lineas.InsertarFila(1);
    } else {
        lineas.QuitarFila(std::clamp(fila, 1, lineas.Rows() - 1));
    }
    return lineas.Rows() - 1;
}

bool SePuedeTerminarTicket(const ModeloRejillaTicket& lineas)
{
    if (lineas.Rows() < 2)
        return false;
    return lineas.Rows() > 2 || !lineas.Celda(1, ColArticulo).isEmpty();
}

LineaTotales LineaTotalesDeFila(const ModeloRejillaTicket& lineas, int fila)
{
    LineaTotales l;
    // The reference is not handed on: a ticket line is always an article,
    // never a delivery-note reference to be replaced by the note's lines.
    l.Cantidad = ConvertirTextoASingle(lineas.Celda(fila, ColCantidad));
    l.Precio = ConvertirTextoASingle(lineas.Celda(fila, ColPrecio));
    l.Descuento = ConvertirTextoASingle(lineas.Celda(fila, ColDescuento));
    l.IVA = ConvertirTextoASingle(lineas.Celda(fila, ColIva));
    return l;
}

TotalesTicketPantalla CalcularTotalesPantallaTicket(ModeloRejillaTicket& lineas, double porcentajeDto,
                                                    double porcentajePropina, const AjustesImportes& ajustes)
{
    const int dec = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    const int decTotal = ajustes.NumDecimalesTotalDocumento;
    const auto texto = [dec](double v) { return FormatearDecimales(v, dec); };

    TotalesTicketPantalla r;
    const int filas = std::max(0, lineas.Rows() - 1);
    // The rows the kept sums cover are neither read nor priced again.
    SumaTicketGuardada& guardada = SumaTicketReciente();
    const bool seguir = guardada.vale(lineas, ajustes);
    SumaLineasTotales suma = seguir ? *guardada.suma : SumaLineasTotales(kTicketsVenta, ajustes.MonedaPrincipal, ajustes);
    const int desde = seguir ? int(guardada.versiones.size()) + 1 : 1;
    for (int fila = desde; fila <= filas; ++fila) {
        const LineaTotales l = LineaTotalesDeFila(lineas, fila);
        suma.Sumar(l, ajustes);
        lineas.setCelda(fila, ColImporte, texto(CalcularImportesLinea(l, dec, ajustes).neto));
        if (fila == filas - 1) {
            // The rows before the last, with their amounts in place.
            const AjustesFormatoEmpresa& a = AjustesFormato();
            guardada.versiones.resize(size_t(fila));
            for (int f = 1; f <= fila; ++f)
                guardada.versiones[size_t(f - 1)] = lineas.VersionFila(f);
            guardada.suma = suma;
            guardada.decimal = a.separadorDecimal.unicode();
            guardada.miles = a.separadorMiles.unicode();
        }
    }
    CabeceraTotales cabecera;
    cabecera.DescuentoPP = porcentajeDto;
    const TotalesDocumento t = std::move(suma).Cerrar(cabecera, ajustes);

    r.bruto = texto(t.imp_bruto);
    r.dtosLineales = texto(t.imp_dtoslin);
    r.importeDto = texto(t.imp_dtopp);
    // The engine's net: the gross less the discounts as they are shown
    // (30,25 less 10 % is 30,25 − 3,03 = 27,22), what the ticket stores.
    r.neto = texto(t.imp_neto);
    // The figures add up as shown: each base and VAT amount rounded, and
    // the sums and the total made of the rounded values.
    double sumaBases = 0, sumaCuotas = 0;
    for (const TramoIVA& tramo : t.desglose.iva) {
        const double base = Redondear(tramo.base, dec);
        const double cuota = Redondear(tramo.cuota, dec);
        sumaBases += base;
        sumaCuotas += cuota;
        r.bases.push_back({texto(base), FormatearValor(tramo.tipo), texto(cuota)});
    }
    r.sumaBases = texto(sumaBases);
    r.sumaCuotas = texto(sumaCuotas);
    const double total = Redondear(Redondear(sumaBases, dec) + Redondear(sumaCuotas, dec), decTotal);
    const double propina = Redondear(total * porcentajePropina / 100, dec);
    r.importePropina = texto(propina);
    r.total = FormatearDecimales(Redondear(total + propina, decTotal), decTotal);
    return r;
}

} // namespace brv
