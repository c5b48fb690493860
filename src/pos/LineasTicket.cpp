#include "pos/LineasTicket.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "printing/ImportesLinea.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <array>
#include <bit>

namespace brv {
namespace {

// The totals are worked out again after every entry, and between two of them
// only the line entered changes: the other line amounts and the VAT rates
// come out as the same numbers. The texts formatted last are kept by all
// they depend on (the value's bits, the decimals, the number separators) and
// given again for the same key, so an unchanged line is not formatted anew.
class TextosTotalesTicket {
public:
    // FormatearDecimales(valor, decimales); decimales kSinDecimalesFijos is
    // FormatearValor(valor), the shortest form.
    static constexpr int kSinDecimalesFijos = -1;
    const QString& texto(double valor, int decimales)
    {
        const AjustesFormatoEmpresa& a = AjustesFormato();
        const quint64 bits = std::bit_cast<quint64>(valor);
        const char16_t decimal = a.separadorDecimal.unicode(), miles = a.separadorMiles.unicode();
        Entrada& e = entradas_[size_t((bits ^ (bits >> 31) ^ (bits >> 47) ^ quint64(decimales + 1) * 0x9E3779B1u)
                                      % entradas_.size())];
        if (!e.usada || e.bits != bits || e.decimales != decimales || e.decimal != decimal || e.miles != miles) {
            e.texto = decimales == kSinDecimalesFijos ? FormatearValor(valor) : FormatearDecimales(valor, decimales);
            e.bits = bits;
            e.decimales = decimales;
            e.decimal = decimal;
            e.miles = miles;
            e.usada = true;
        }
        return e.texto;
    }

private:
    struct Entrada {
        quint64 bits = 0;
        int decimales = 0;
        char16_t decimal = 0, miles = 0;
        bool usada = false;
        QString texto;
    };
    std::array<Entrada, 128> entradas_{};
};

TextosTotalesTicket& TextosTotalesRecientes()
{
    thread_local TextosTotalesTicket textos;
    return textos;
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
    l.Cantidad = lineas.Numero(fila, ColCantidad);
    l.Precio = lineas.Numero(fila, ColPrecio);
    l.Descuento = lineas.Numero(fila, ColDescuento);
    l.IVA = lineas.Numero(fila, ColIva);
    return l;
}

TotalesTicketPantalla CalcularTotalesPantallaTicket(const ModeloRejillaTicket& lineas, double porcentajeDto,
                                                    double porcentajePropina, const AjustesImportes& ajustes)
{
    const int dec = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    const int decTotal = ajustes.NumDecimalesTotalDocumento;
    TextosTotalesTicket& textos = TextosTotalesRecientes();
    const auto texto = [dec, &textos](double v) { return textos.texto(v, dec); };

    DocumentoTotales doc;
    doc.cabecera.Moneda = ajustes.MonedaPrincipal;
    doc.cabecera.DescuentoPP = porcentajeDto;
    TotalesTicketPantalla r;
    const size_t filas = size_t(std::max(0, lineas.Rows() - 1));
    doc.lineas.reserve(filas);
    r.importes.reserve(filas);
    for (int fila = 1; fila < lineas.Rows(); ++fila) {
        doc.lineas.push_back(LineaTotalesDeFila(lineas, fila));
        r.importes.push_back(texto(CalcularImportesLinea(doc.lineas.back(), dec, ajustes).neto));
    }
    const TotalesDocumento t = CalcularTotales(doc, kTicketsVenta, ajustes);

    r.bruto = texto(t.imp_bruto);
    r.dtosLineales = texto(t.imp_dtoslin);
    r.importeDto = texto(t.imp_dtopp);
    r.neto = texto(t.imp_neto);
    // The figures add up as shown: each base and VAT amount rounded, and
    // the sums and the total made of the rounded values.
    double sumaBases = 0, sumaCuotas = 0;
    for (const TramoIVA& tramo : t.desglose.iva) {
        const double base = Redondear(tramo.base, dec);
        const double cuota = Redondear(tramo.cuota, dec);
        sumaBases += base;
        sumaCuotas += cuota;
        r.bases.push_back({texto(base), textos.texto(tramo.tipo, TextosTotalesTicket::kSinDecimalesFijos), texto(cuota)});
    }
    r.sumaBases = texto(sumaBases);
    r.sumaCuotas = texto(sumaCuotas);
    const double total = Redondear(Redondear(sumaBases, dec) + Redondear(sumaCuotas, dec), decTotal);
    const double propina = Redondear(total * porcentajePropina / 100, dec);
    r.importePropina = texto(propina);
    r.total = textos.texto(Redondear(total + propina, decTotal), decTotal);
    return r;
}

} // namespace brv
