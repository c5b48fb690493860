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
// come out of the same numbers. The texts made last are kept by all they
// depend on (the numbers' bits, the decimals, the number separators) and
// given again for the same key, so an unchanged line is neither priced nor
// formatted anew.
class TextosTotalesTicket {
public:
    // FormatearDecimales(valor, decimales); decimales kSinDecimalesFijos is
    // FormatearValor(valor), the shortest form.
    static constexpr int kSinDecimalesFijos = -1;
    const QString& texto(double valor, int decimales)
    {
        Entrada& e = buscar({bits(valor), 0, 0}, decimales, 0, Clase::Valor);
        if (!e.usada)
            guardar(e, decimales == kSinDecimalesFijos ? FormatearValor(valor) : FormatearDecimales(valor, decimales));
        return e.texto;
    }
    // The net amount of the line (CalcularImportesLinea) as `decimales` show it.
    const QString& importeLinea(const LineaTotales& l, int decimales, const AjustesImportes& ajustes)
    {
        Entrada& e = buscar({bits(l.Cantidad), bits(l.Precio), bits(l.Descuento)}, decimales,
                            ajustes.NumDecimalesDescuento, Clase::ImporteLinea);
        if (!e.usada)
            guardar(e, FormatearDecimales(CalcularImportesLinea(l, decimales, ajustes).neto, decimales));
        return e.texto;
    }

private:
    enum class Clase : unsigned char { Valor, ImporteLinea };
    struct Entrada {
        std::array<quint64, 3> bits{};
        int decimales = 0, decimalesDescuento = 0;
        Clase clase = Clase::Valor;
        char16_t decimal = 0, miles = 0;
        bool usada = false;
        QString texto;
    };
    static quint64 bits(double v) { return std::bit_cast<quint64>(v); }
    // The entry of that key, marked unused when it held another one.
    Entrada& buscar(const std::array<quint64, 3>& clave, int decimales, int decimalesDescuento, Clase clase)
    {
        const AjustesFormatoEmpresa& a = AjustesFormato();
        const char16_t decimal = a.separadorDecimal.unicode(), miles = a.separadorMiles.unicode();
        quint64 h = quint64(decimales + 1) * 0x9E3779B97F4A7C15ull ^ quint64(clase);
        for (quint64 b : clave)
            h = (h ^ b ^ (b >> 31)) * 0x9E3779B97F4A7C15ull;
        Entrada& e = entradas_[size_t((h >> 40) % entradas_.size())];
        if (e.bits != clave || e.decimales != decimales || e.decimalesDescuento != decimalesDescuento ||
            e.clase != clase || e.decimal != decimal || e.miles != miles) {
            e.bits = clave;
            e.decimales = decimales;
            e.decimalesDescuento = decimalesDescuento;
            e.clase = clase;
            e.decimal = decimal;
            e.miles = miles;
            e.usada = false;
        }
        return e;
    }
    static void guardar(Entrada& e, QString texto)
    {
        e.texto = std::move(texto);
        e.usada = true;
    }
    std::array<Entrada, 256> entradas_{};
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
        const LineaTotales& l = doc.lineas.emplace_back(LineaTotalesDeFila(lineas, fila));
        r.importes.push_back(textos.importeLinea(l, dec, ajustes));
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
